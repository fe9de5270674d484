// mkschema: builds a program's database from SQL files at build time.
//
//   mkschema --out FILE --key-file INI --key-name NAME [--version-file V] sql-files...
//       Creates FILE afresh, encrypted with the key that INI holds under
//       NAME (for instance Conventional/DatabasePassword), and runs every
//       statement of the SQL files in order, all in one transaction. With
//       --version-file the schema version that V declares (one whole number
//       from 1 up, alone in the file) becomes the file's user_version; the
//       programs replace a user's working copy whose version differs. The
//       file is written under a temporary name and renamed over FILE only
//       once everything succeeded, so a failed run leaves the previous FILE
//       as it was.
//   mkschema --list FILE --key-file INI --key-name NAME
//       Prints "table <name> <rows>" per table and "user_version <n>".
//
// Exit status: 0 done, 1 failed, 2 wrong arguments.
#include "platform/Dao.h"
#include "platform/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

void Print(FILE* to, const QString& text)
{
    const QByteArray b = text.toLocal8Bit();
    std::fwrite(b.constData(), 1, size_t(b.size()), to);
    std::fputc('\n', to);
}

[[noreturn]] void Fail(const QString& why)
{
    throw std::runtime_error(why.toStdString());
}

struct Options {
    QString out;
    QString list;
    QString keyFile;
    QString keyName;
    QString versionFile;
    QStringList sqlFiles;
};

const char* const kUsage =
    "usage: mkschema --out FILE --key-file INI --key-name NAME [--version-file V] sql-files...\n"
    "       mkschema --list FILE --key-file INI --key-name NAME";

bool ParseArgs(const QStringList& args, Options& o, QString& why)
{
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&](QString& into) {
            if (i + 1 >= args.size() || !into.isEmpty()) {
                why = QStringLiteral("%1 needs one value").arg(a);
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == QLatin1String("--out")) {
            if (!value(o.out))
                return false;
        } else if (a == QLatin1String("--list")) {
            if (!value(o.list))
                return false;
        } else if (a == QLatin1String("--key-file")) {
            if (!value(o.keyFile))
                return false;
        } else if (a == QLatin1String("--key-name")) {
            if (!value(o.keyName))
                return false;
        } else if (a == QLatin1String("--version-file")) {
            if (!value(o.versionFile))
                return false;
        } else if (a.startsWith(QLatin1String("--"))) {
            why = QStringLiteral("unknown option %1").arg(a);
            return false;
        } else {
            o.sqlFiles << a;
        }
    }
    if (o.keyFile.isEmpty() || o.keyName.isEmpty()) {
        why = QStringLiteral("--key-file and --key-name are required");
        return false;
    }
    if (o.out.isEmpty() == o.list.isEmpty()) {
        why = QStringLiteral("give either --out or --list");
        return false;
    }
    if (!o.out.isEmpty() && o.sqlFiles.isEmpty()) {
        why = QStringLiteral("no SQL files given");
        return false;
    }
    if (!o.list.isEmpty() && (!o.sqlFiles.isEmpty() || !o.versionFile.isEmpty())) {
        why = QStringLiteral("--list takes no SQL files and no version file");
        return false;
    }
    return true;
}

// The key never appears in any message.
QString ReadKey(const Options& o)
{
    if (!QFileInfo(o.keyFile).isFile())
        Fail(QStringLiteral("key file '%1' not found").arg(o.keyFile));
    QSettings ini(o.keyFile, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        Fail(QStringLiteral("key file '%1' cannot be read").arg(o.keyFile));
    if (!ini.contains(o.keyName))
        Fail(QStringLiteral("key file '%1' has no '%2'").arg(o.keyFile, o.keyName));
    const QVariant v = ini.value(o.keyName);
    if (v.typeId() == QMetaType::QStringList)
        Fail(QStringLiteral("'%1' in '%2' holds a comma: put the value in double quotes").arg(o.keyName, o.keyFile));
    return v.toString();
}

// The schema version a version file declares: one whole number, 1 or more.
int ReadVersion(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    const QString text = QString::fromUtf8(file.readAll()).trimmed();
    bool ok = false;
    const int version = text.toInt(&ok);
    if (!ok || version < 1)
        Fail(QStringLiteral("%1: the schema version must be one whole number from 1 up, not '%2'").arg(path, text.left(40)));
    return version;
}

void Build(const Options& o)
{
    const QString key = ReadKey(o);
    const int version = o.versionFile.isEmpty() ? 0 : ReadVersion(o.versionFile);
    QStringList scripts;
    for (const auto& f : o.sqlFiles) {
        QFile file(f);
        if (!file.open(QIODevice::ReadOnly))
            Fail(QStringLiteral("%1: %2").arg(f, file.errorString()));
        scripts << QString::fromUtf8(file.readAll());
    }

    const QFileInfo out(o.out);
    if (!QDir().mkpath(out.absolutePath()))
        Fail(QStringLiteral("cannot create folder '%1'").arg(out.absolutePath()));
    const QString temp = out.absolutePath() + QStringLiteral("/.") + out.fileName() + QStringLiteral(".tmp-")
        + QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto removeTemp = [&] {
        QFile::remove(temp);
        QFile::remove(temp + QStringLiteral("-journal"));
    };
    try {
        auto db = plat::dao::Database::Create(temp, key);
        plat::dao::Transaction transaction(*db);
        for (qsizetype i = 0; i < scripts.size(); ++i) {
            try {
                db->ExecuteScript(scripts[i]);
            } catch (const plat::VbError& e) {
                Fail(QStringLiteral("%1: %2 (error %3)").arg(o.sqlFiles[i], e.description()).arg(e.number()));
            }
        }
        if (version > 0) {
            auto set = db->OpenRecordset(QStringLiteral("PRAGMA user_version"), plat::dao::Snapshot);
            const long long inSql = set->Field(0).toLongLong();
            set->Close();
            if (inSql != 0 && inSql != version)
                Fail(QStringLiteral("the SQL sets user_version %1, but %2 declares %3: the version file alone gives it")
                         .arg(inSql)
                         .arg(o.versionFile)
                         .arg(version));
            // PRAGMA takes no bound parameters; the number was checked above.
            db->Execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
        }
        transaction.Commit();
        db->Close();
    } catch (const plat::VbError& e) {
        removeTemp();
        Fail(QStringLiteral("%1: %2 (error %3)").arg(o.out, e.description()).arg(e.number()));
    } catch (...) {
        removeTemp();
        throw;
    }
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(out.absoluteFilePath()).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        removeTemp();
        Fail(QStringLiteral("cannot put '%1' in place: %2").arg(o.out, why));
    }
}

void List(const Options& o)
{
    const QString key = ReadKey(o);
    try {
        auto db = plat::dao::Database::Open(o.list, key, true);
        for (const auto& table : db->TableNames()) {
            QString quoted = table;
            quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
            auto rs = db->OpenRecordset(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(quoted), plat::dao::Snapshot);
            Print(stdout, QStringLiteral("table %1 %2").arg(table).arg(rs->Field(0).toLongLong()));
        }
        auto version = db->OpenRecordset(QStringLiteral("PRAGMA user_version"), plat::dao::Snapshot);
        Print(stdout, QStringLiteral("user_version %1").arg(version->Field(0).toLongLong()));
    } catch (const plat::VbError& e) {
        Fail(QStringLiteral("%1: %2 (error %3)").arg(o.list, e.description()).arg(e.number()));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Options o;
    QString why;
    if (!ParseArgs(app.arguments(), o, why)) {
        Print(stderr, QStringLiteral("mkschema: ") + why);
        Print(stderr, QString::fromLatin1(kUsage));
        return 2;
    }
    try {
        if (!o.out.isEmpty())
            Build(o);
        else
            List(o);
    } catch (const std::exception& e) {
        Print(stderr, QStringLiteral("mkschema: ") + QString::fromLocal8Bit(e.what()));
        return 1;
    }
    return 0;
}
