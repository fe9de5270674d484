#include "WorkingDatabase.h"

#include "common/Application.h"
#include "common/NLS.h"
#include "common/ProgramState.h"

#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/System.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace app {

namespace {

const QString kSource = QStringLiteral("Application");

// The name pattern of the temporary copies beside the working copy.
QString temporaryPrefix(const QFileInfo& working) { return QLatin1Char('.') + working.fileName() + QLatin1Char('.'); }

[[noreturn]] void fail(const QString& working, const QString& why)
{
    plat::Raise(plat::ErrNo::PathFileAccessError,
                QStringLiteral("The working database '%1' could not be written: %2").arg(working, why), kSource);
}

// Temporary copies that an interrupted copy left behind.
void removeLeftovers(const QFileInfo& working)
{
    const QDir dir = working.absoluteDir();
    const QString prefix = temporaryPrefix(working);
    const QStringList names = dir.entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        QFile::remove(dir.filePath(name));
}

void copyInPlace(const QString& shipped, const QString& workingPath)
{
    const QFileInfo working(workingPath);
    removeLeftovers(working);
    QFile source(shipped);
    if (!source.open(QIODevice::ReadOnly))
        fail(workingPath, source.errorString());
    // A folder the user may not write to is named as the reason.
    const QByteArray folder = QFile::encodeName(working.absolutePath());
    if (::access(folder.constData(), W_OK) != 0)
        fail(workingPath, QStringLiteral("the folder '%1' cannot be written (%2)")
                              .arg(working.absolutePath(), QString::fromLocal8Bit(std::strerror(errno))));
    // Created readable and writable by the user alone.
    QTemporaryFile copy(working.absolutePath() + QLatin1Char('/') + temporaryPrefix(working) + QStringLiteral("XXXXXX"));
    if (!copy.open())
        fail(workingPath, copy.errorString());
    // A copy that the disk or the file-size limit cannot hold says which.
    const auto writeFailed = [&] {
        const int error = errno;
        fail(workingPath, plat::WhyFileCannotGrow(copy.fileName(), source.size(),
                                                  error == EFBIG || error == ENOSPC || error == EDQUOT ? error : 0));
    };
    constexpr qint64 kChunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray bytes = source.read(kChunk);
        if (bytes.isEmpty() && source.error() != QFileDevice::NoError)
            fail(workingPath, source.errorString());
        if (copy.write(bytes) != bytes.size())
            writeFailed();
    }
    if (!copy.flush() || ::fsync(copy.handle()) != 0)
        writeFailed();
    copy.close();
    // A journal of the previous copy must not be applied to the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(working.absoluteFilePath() + QLatin1String(suffix));
    if (::rename(QFile::encodeName(copy.fileName()).constData(), QFile::encodeName(working.absoluteFilePath()).constData()) != 0)
        fail(workingPath, QString::fromLocal8Bit(std::strerror(errno)));
    copy.setAutoRemove(false);
}

// The tables of an open database with their columns ("table.column").
QStringList tableColumns(plat::dao::Database& db)
{
    QStringList tables;
    {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"),
                                   plat::dao::Snapshot);
        for (; !rs->Eof(); rs->MoveNext())
            tables << rs->Field(0).toString();
        rs->Close();
    }
    QStringList columns;
    for (const QString& table : tables) {
        QString quoted = table;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        auto rs = db.OpenRecordset(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted), plat::dao::Snapshot);
        for (; !rs->Eof(); rs->MoveNext())
            columns << table + QLatin1Char('.') + rs->Field(QStringLiteral("name")).toString();
        rs->Close();
    }
    return columns;
}

// A database's schema version and its tables' columns, read in one opening
// (the key is derived once a file): nothing when it does not open with the
// key; no columns when they cannot be read.
struct Shape {
    long long version = 0;
    std::optional<QStringList> columns;
};
std::optional<Shape> shapeOf(const QString& path, const QString& key)
{
    try {
        auto db = plat::dao::Database::Open(path, key, true);
        Shape shape;
        {
            auto rs = db->OpenRecordset(QStringLiteral("PRAGMA user_version"), plat::dao::Snapshot);
            shape.version = rs->Field(0).toLongLong();
            rs->Close();
        }
        try {
            shape.columns = tableColumns(*db);
        } catch (const plat::VbError&) {
            // Not reported: tables that cannot be listed leave the columns unknown, which holds no shipped table.
        }
        db->Close();
        return shape;
    } catch (const plat::VbError&) {
        // Not reported: a file that does not open with the key has no shape,
        // which the update takes as a copy to keep or to replace (below).
        return std::nullopt;
    }
}

// Whether the working copy holds every table and column of the shipped
// file (tables of its own may come on top).
bool holdsShippedTables(const Shape& shipped, const Shape& working)
{
    if (!shipped.columns || !working.columns)
        return false;
    for (const QString& c : *shipped.columns)
        if (!working.columns->contains(c))
            return false;
    return true;
}

} // namespace

std::optional<long long> SchemaVersion(const QString& path, const QString& key)
{
    try {
        auto db = plat::dao::Database::Open(path, key, true);
        auto rs = db->OpenRecordset(QStringLiteral("PRAGMA user_version"), plat::dao::Snapshot);
        const long long version = rs->Field(0).toLongLong();
        rs->Close();
        db->Close();
        return version;
    } catch (const plat::VbError&) {
        // Not reported: a file that does not open with the key has no version to give.
        return std::nullopt;
    }
}

WorkingCopyOutcome UpdateWorkingDatabase(const QString& shipped, const QString& working, const QString& key)
{
    if (!QFileInfo(shipped).isFile())
        return WorkingCopyOutcome::NoSchema;
    if (!QFileInfo::exists(working)) {
        copyInPlace(shipped, working);
        return WorkingCopyOutcome::Created;
    }
    // A shipped file that the key does not open cannot be compared with; the
    // working copy stays, and opening it reports the key.
    const std::optional<Shape> expected = shapeOf(shipped, key);
    if (!expected)
        return WorkingCopyOutcome::Kept;
    const std::optional<Shape> found = shapeOf(working, key);
    if (!found || found->version != expected->version) {
        copyInPlace(shipped, working);
        return WorkingCopyOutcome::Replaced;
    }
    // The shipped version, but the program could not open it (a table or a
    // column gone): kept, every start would fail the same way.
    if (!holdsShippedTables(*expected, *found)) {
        copyInPlace(shipped, working);
        return WorkingCopyOutcome::Repaired;
    }
    removeLeftovers(QFileInfo(working));
    return WorkingCopyOutcome::Kept;
}

plat::dao::Database& WorkingDb()
{
    if (!Program().db)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *Program().db;
}

void AnswerRefusedRollbacks(std::function<void()> reopenSets, std::function<void(const QString& location)> displayError)
{
    plat::dao::SetRollbackFailureReporter(
        [reopenSets = std::move(reopenSets), displayError = std::move(displayError)](plat::dao::Database& db,
                                                                                     const QString& text) {
            if (&db == Program().db.get() && db.IsOpen() && reopenSets) {
                try {
                    reopenSets();
                } catch (...) {
                    // Not reported: the failure shown is the rollback's, and
                    // the next use of a set that did not open says its own.
                }
            }
            plat::Err().Set(plat::ErrNo::DbGeneral, text, QStringLiteral("DAO.Database"));
            if (displayError)
                displayError(QStringLiteral("Working Database"));
        });
}

WriteBatch::WriteBatch(const std::shared_ptr<plat::dao::Database>& db)
{
    if (!db || !db->IsOpen())
        return;
    m_db = db;
    m_transaction.emplace(*db);
}

WriteBatch::~WriteBatch()
{
    if (!m_transaction || !m_db->IsOpen())
        return;
    try {
        m_transaction->Commit();
    } catch (...) {
        // Not reported: the database ended the transaction itself after a
        // failure of its own, which the run has reported.
    }
}

namespace {
LoadTransaction* g_load = nullptr; // the innermost load under way
} // namespace

LoadTransaction::LoadTransaction()
    : m_db(Program().db)
    , m_outer(g_load)
{
    if (!m_db || !m_db->IsOpen())
        return;
    m_failuresBefore = m_db->StorageFailures();
    m_transaction.emplace(*m_db);
    g_load = this;
}

LoadTransaction::~LoadTransaction()
{
    if (!m_finished && m_transaction) {
        m_transaction->Rollback();
        endRun();
    }
    if (g_load == this)
        g_load = m_outer;
}

void LoadTransaction::endRun()
{
    // A load undone: the log starts again from its beginning, so the load
    // that follows has the whole of the log's room (the log may have been
    // what the file-size limit or the full disk stopped).
    if (!m_outer && m_db && m_db->IsOpen())
        m_db->Checkpoint();
}

bool LoadTransaction::WriteFailed() const { return m_db && m_db->StorageFailures() != m_failuresBefore; }

bool LoadTransaction::Finish()
{
    if (m_finished || !m_transaction)
        return m_finished = true, !WriteFailed();
    m_finished = true;
    if (!WriteFailed() && m_db->IsOpen() && m_transaction->Pending()) {
        try {
            // With the levels the load left open (a batch that a failure passed).
            m_transaction->Commit();
            return true;
        } catch (...) {
            // Not reported here: a commit that could not be written is rolled
            // back below and answers false, which the load reports.
        }
    }
    m_transaction->Rollback();
    endRun();
    return false;
}

QString LoadTransaction::FailureText() const
{
    // A commit refused for another reason (the file locked) counts no
    // storage failure: the engine's last text would be another's.
    if (!WriteFailed())
        return QStringLiteral("the changes could not be committed");
    return m_db->LastStorageFailure();
}

bool LoadWriteFailed() { return g_load && g_load->WriteFailed(); }

void ReportStartNotStored(const QString& why)
{
    QString text = NLSFmt(QString::fromLatin1(kStartNotStoredText),
                          QStringList{Program().db ? Program().db->Path() : QString(), why});
    AppWriteLog({text});
    QString title;
    NLSMsgBox(text, 16, title);
}

void ReportWorkingCopyNotMade(const QString& what)
{
    QString text = NLSFmt(QString::fromLatin1(kWorkingCopyNotMadeText), QStringList{what});
    AppWriteLog({text});
    QString title;
    NLSMsgBox(text, 16, title);
}

struct HeldIdentity::Saved {
    ProgramState state;
};

HeldIdentity::HeldIdentity()
    : m_saved(std::make_unique<Saved>(Saved{Program()}))
{
}

HeldIdentity::~HeldIdentity() = default;

void HeldIdentity::Restore() const
{
    const ProgramState& s = m_saved->state;
    ProgramState& p = Program();
    p.productCode = s.productCode;
    p.productCodeValid = s.productCodeValid;
    p.bandCode = s.bandCode;
    p.bandIndex = s.bandIndex;
    p.bandwidth = s.bandwidth;
    p.complianceCode = s.complianceCode;
    p.radioModel = s.radioModel;
    p.selectedRadioModel = s.selectedRadioModel;
    p.radioTier = s.radioTier;
    p.productType = s.productType;
    p.radioVersion = s.radioVersion;
    p.firmwareVersion = s.firmwareVersion;
    p.qelImport = s.qelImport;
    p.qelVersion = s.qelVersion;
    p.qelUnsupported = s.qelUnsupported;
    p.currentFileName = s.currentFileName;
    p.currentFilePath = s.currentFilePath;
    p.fileRadioInfo = s.fileRadioInfo;
    p.loadingDefaultData = s.loadingDefaultData;
}

} // namespace app
