// The menu and short-menu items come from data files and radios: read any
// bytes as item 31 (first byte even) or item 32 (odd) into a working
// database built from the schema SQL.
#include "Globals.h"
#include "platform/Dao.h"
#include "platform/MessageSink.h"
#include "shell/StringTable.h"
#include "transforms/MenuItems.h"
#include "validation/FunctionKeyNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// Answers every message with OK at once, so a message raised by an input can't hold up the run.
class QuietSink : public plat::MessageSink {
public:
    int Show(const plat::MessageRequest&) override { return plat::Answer::OK; }
};

// Never deleted, so the folder and the database in it last as long as the process.
QTemporaryDir* g_folder = nullptr;
QuietSink g_sink;

// The order matters: the scripts create the tables before the recordsets on them are opened. The
// recordsets are program globals, opened once and shared by all inputs.
void OpenDatabase()
{
    using namespace mavek;
    const QString path = g_folder->filePath(QStringLiteral("CNV.xdb"));
    g_DB = plat::dao::Database::Create(path, QString());
    // A scratch database: nothing needs to survive a crash.
    g_DB->Execute(QStringLiteral("PRAGMA synchronous = OFF"));
    g_DB->Execute(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    const QDir schema(QStringLiteral(MAVEK_SCHEMA_DIR));
    // Sorted by name, so the scripts run in the same order on each start.
    for (const QString& name : schema.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(schema.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            g_DB->ExecuteScript(QString::fromUtf8(f.readAll()));
    }
    g_rsStaticData = g_DB->OpenRecordset(QStringLiteral("StaticDataTable"), plat::dao::Table);
    g_rsStaticData->SetIndex(QStringLiteral("StaticDataIndex"));
    g_rsUserDefinedMenu = g_DB->OpenRecordset(QStringLiteral("UserDefinedMenu"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    mavek::InstallMavekContext();
    // Installed before the database and the actions are loaded, so messages from the setup are
    // answered too.
    plat::InstallMessageSink(&g_sink);
    g_folder = new QTemporaryDir;
    OpenDatabase();
    mavek::LoadFunctionKeyActions();
    mavek::g_RadioModel = 16;
    mavek::g_DatabaseVersion = QStringLiteral("0104");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without this, data[0] would be read from an empty input and size - 1 would wrap around.
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    app::clsItem item;
    // The item holds its bytes as hex text, two digits each. Input 04 0A FF gives "0AFF", read as
    // item 31 since 4 is even.
    item.setStrItem(QString::fromLatin1(bytes.toHex().toUpper()));
    if (data[0] % 2 == 0)
        mavek::TransformItem31(item, false);
    else
        mavek::TransformItem32(item, false);
    return 0;
}
