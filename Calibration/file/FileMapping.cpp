#include "file/FileMapping.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/DataFileRead.h"
#include "common/RecordLines.h"
#include "common/SaveFile.h"
#include "data/CalConstants.h"
#include "data/CalItem.h"
#include "data/DataFunc.h"
#include "data/ItemShapes.h"
#include "data/IdentitySnapshot.h"
#include "data/TransformFunc.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Encoding.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace vesko {

namespace {

constexpr int kCritical = 16;
constexpr int kInformation = 64;
constexpr qint64 kOldFormatBytes = 131;

bool trunked() { return g_ProductType == 2; }

int64_t calVersion() { return plat::TextToWhole(g_CalDatabaseVersion, INT32_MIN, INT32_MAX); }

void writeText(QIODevice& file, const QString& text)
{
    const QByteArray bytes = plat::ToCp1252(text) + "\r\n";
    if (file.write(bytes) != bytes.size())
        plat::Raise(plat::ErrNo::DeviceIoError);
}

// A block of the header as it was typed: each of its lines (CR LF, a lone
// CR or LF ending one) becomes a line of the file; an empty block is one
// empty line.
void writeBlock(QIODevice& file, const QString& block)
{
    QString text = block;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    for (const QString& line : text.split(QLatin1Char('\n')))
        writeText(file, line);
}

app::clsItem zeroedItem(int16_t number, bool largest)
{
    app::clsItem item;
    item.InitialiseItem(number, largest);
    item.CreateItem();
    return item;
}

// The working database's transaction of a load or a save: rolled back
// unless committed, the record sets then seeing the rows as they were again.
// A load restores the identity as well (a refused file leaves it as it
// was). A failure to read the rows again is shown under the location.
class WorkingTransaction {
public:
    WorkingTransaction(const char* location, bool restoresIdentity)
        : m_location(location), m_restoresIdentity(restoresIdentity)
    {
        if (restoresIdentity)
            m_identity = IdentitySnapshot::Now();
        if (!g_DB)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);
        m_transaction.emplace(*g_DB);
    }
    ~WorkingTransaction()
    {
        if (!m_transaction || !m_transaction->Pending())
            return;
        m_transaction->Rollback();
        Trapped(QString::fromLatin1(m_location), [&] { RequeryWorkingData(); });
        if (m_restoresIdentity)
            m_identity.Restore();
    }
    WorkingTransaction(const WorkingTransaction&) = delete;
    WorkingTransaction& operator=(const WorkingTransaction&) = delete;
    void Commit() { m_transaction->Commit(); }

private:
    const char* m_location;
    bool m_restoresIdentity;
    IdentitySnapshot m_identity;
    std::optional<plat::dao::Transaction> m_transaction;
};

// The earlier radio image, held open while the new one takes its name.
int& earlierImage()
{
    static int fd = -1;
    return fd;
}

// Puts the radio image of a program run in the place of the earlier file,
// whole or not at all as a save does, but without waiting for the disk: the
// run reads it back at once, and every run writes it anew.
void putRadioImageInPlace(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    if (!target.absoluteDir().exists())
        plat::Raise(plat::ErrNo::PathNotFound);
    if (target.exists() && (!target.isFile() || !target.isWritable()))
        plat::Raise(plat::ErrNo::PathFileAccessError);
    QTemporaryFile file(target.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!file.open())
        plat::Raise(plat::ErrNo::PathFileAccessError);
    if (target.exists())
        file.setPermissions(target.permissions());
    if (file.write(bytes) != bytes.size() || !file.flush())
        plat::Raise(plat::ErrNo::DeviceIoError);
    const QByteArray name = QFile::encodeName(target.absoluteFilePath());
    // Open, the earlier file keeps its room until it is let go.
    const int earlier = target.exists() ? ::open(name.constData(), O_RDONLY | O_CLOEXEC) : -1;
    if (::rename(QFile::encodeName(file.fileName()).constData(), name.constData()) != 0) {
        if (earlier >= 0)
            ::close(earlier);
        plat::Raise(plat::ErrNo::DeviceIoError);
    }
    file.setAutoRemove(false); // it has the target's name now
    ReleaseEarlierRadioImage();
    earlierImage() = earlier;
}

// The lines of a file, CR LF (or a lone CR or LF) ending each.
QStringList linesOf(const QByteArray& bytes)
{
    QString text = plat::FromCp1252(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line
    return lines;
}

struct Record {
    int16_t number;
    QString data;
};

// The length message of a calibration item shorter than its version's size;
// true when it was shown.
bool shortCalibrationItem(const QString& text)
{
    const int expected = 2 * GetCalibrationDatabaseSize();
    if (text.size() >= expected)
        return false;
    NLSMsgBox(NLSFmt(QStringLiteral("The Calibration Item is corrupt. Length ")) + QString::number(text.size()) +
                  QStringLiteral("."),
              kInformation);
    return true;
}

// What the reader says of a file whose item holds more bytes than its size
// (the path at %0:s, the item at %1:s).
constexpr char kItemTooLongText[] =
    "The data file %0:s is damaged: item %1:s is longer than its bytes. Nothing was loaded.";

// An item of a header-form file that is not of its shape (by the items'
// table, at the sizes in force) is refused with the item named as the file
// numbers it; true when it was.
bool refusedByItsShape(int16_t record, const QString& data, const QString& path)
{
    if (RecordHeldWhole(record, data))
        return false;
    app::clsItem item;
    item.InitialiseItem(ItemOfRecord(record));
    const QString named = record == kIdentityRecord
                              ? QStringLiteral("0")
                              : QStringLiteral("%1").arg(record, 2, 16, QLatin1Char('0')).toUpper();
    const bool longer = data.size() > 2 * item.intItemSize();
    NLSMsgBox(NLSFmt(QString::fromLatin1(longer ? kItemTooLongText : app::kItemCutShortText), {path, named}),
              kCritical);
    return true;
}

bool loadCalibrationItem(const QString& text)
{
    app::clsItem item = zeroedItem(kCalibrationItem, true);
    item.setStrItem(text);
    return TransformItem99(item, false);
}

// A data file carries no control-board serial number and only its band item
// the bandwidth: of another radio's file they are not known (the radio image
// of the last read is that radio's, whose serial number the read took).
void forgetWhatTheFileDoesNotCarry(const QString& path)
{
    if (QFileInfo(path).absoluteFilePath() != QFileInfo(g_TempFilePath).absoluteFilePath())
        g_CBSerialNumber.clear();
    g_BandwidthCode.clear();
}

bool loadOldFormat(const QString& path)
{
    forgetWhatTheFileDoesNotCarry(path);
    g_CalDatabaseVersion = QStringLiteral("0104");
    g_FirmwareVersion.clear();
    g_RadioSerialNumber.clear();
    g_ProductCode.clear();
    g_HardwareVersion.clear();
    g_ProgDatabaseVersion.clear();
    g_BandCode.clear();
    g_BandwidthCode.clear();
    g_OldFormatFile = true;
    QString text = ConvertOldDataFormatToNew(path);
    if (text.isEmpty())
        return false;
    // The bytes the old layout lacks count as zero, after the one message.
    if (shortCalibrationItem(text))
        text = text.leftJustified(2 * GetCalibrationDatabaseSize(), QLatin1Char('0'));
    if (!loadCalibrationItem(text))
        return false;
    if (path.compare(g_DefaultDataFile, Qt::CaseInsensitive) != 0)
        g_DataSourceText = g_StatusTexts[Status::OldDataFile];
    return true;
}

// The record numbers a calibration data file holds.
bool calibrationRecord(int16_t number)
{
    switch (number) {
    case kIdentityRecord:
    case kBandRecordBelow101:
    case kBandRecord:
    case kCalibrationRecordBelow101:
    case kCalibrationRecord: return true;
    default: return false;
    }
}

// The items of a header-form file, every record line checked first; false
// (reported with the line's number) for a damaged line.
bool recordsOf(const QStringList& lines, qsizetype from, const QString& path, std::vector<Record>& records)
{
    qsizetype last = lines.size();
    while (last > from && lines[last - 1].trimmed().isEmpty())
        --last; // blank lines at the end carry nothing
    int previousCounter = -1;
    for (qsizetype i = from; i < last; ++i) {
        const QString& line = lines[i];
        // Whole, and the counters of an item's lines run 00, 01, ...
        const auto counterFollows = [&] {
            const bool sameItem = !records.empty() && records.back().number == ConHexByteToInt(line.left(2));
            return ConHexByteToInt(line.mid(2, 2).toUpper()) ==
                   app::NextRecordCounter(sameItem ? previousCounter : -1, app::kCounterToFF);
        };
        if (!app::RecordLineIntact(line) || !counterFollows()) {
            NLSMsgBox(NLSFmt(QStringLiteral("The data file %0:s is damaged: line %1:s is no valid record line. "
                                            "Nothing was loaded."),
                             {path, QString::number(i + 1)}),
                      kCritical);
            return false;
        }
        const int16_t number = ConHexByteToInt(line.left(2));
        if (!calibrationRecord(number)) {
            // Another program's item: the file is no calibration data file.
            NLSMsgBox(NLSFmt(QStringLiteral("The file %0:s is no calibration data file: its line %1:s holds item %2:s, "
                                            "which a calibration data file never holds. Nothing was loaded."),
                             {path, QString::number(i + 1), line.left(2).toUpper()}),
                      kCritical);
            return false;
        }
        // An item comes once: a second one (the records held twice) would
        // load over the first.
        const bool sameItem = !records.empty() && records.back().number == number;
        if (!sameItem && std::any_of(records.begin(), records.end(), [&](const Record& r) { return r.number == number; })) {
            NLSMsgBox(NLSFmt(QString::fromLatin1(app::kRepeatedItemText), {path, QString::number(i + 1)}), kCritical);
            return false;
        }
        // Digits of either case are read as hex: the items hold upper case.
        previousCounter = ConHexByteToInt(line.mid(2, 2).toUpper());
        const QString data = StripRecord(line).toUpper();
        if (sameItem)
            records.back().data += data;
        else
            records.push_back({number, data});
    }
    return true;
}

bool loadHeaderForm(const QStringList& lines, const QString& path)
{
    qsizetype at = 1;
    while (at < lines.size() && lines[at] != QLatin1String("---"))
        ++at;
    std::vector<Record> records;
    if (!recordsOf(lines, at + 1, path, records))
        return false;
    // A file cut in its header, or without the calibration item, holds no
    // calibration: refused before anything held is let go.
    if (std::none_of(records.begin(), records.end(), [](const Record& r) {
            return r.number == kCalibrationRecord || r.number == kCalibrationRecordBelow101;
        })) {
        NLSMsgBox(NLSFmt(QString::fromLatin1(app::kNoConfigurationText), {path}), kCritical);
        return false;
    }
    // The identity and the band are the radio's own: a file without them
    // would keep those of the data held before, so it is refused too,
    // each lacking item named as the radio numbers it.
    const auto holds = [&records](std::initializer_list<int16_t> numbers) {
        return std::any_of(records.begin(), records.end(), [&](const Record& r) {
            return std::find(numbers.begin(), numbers.end(), r.number) != numbers.end();
        });
    };
    QStringList lacking;
    if (!holds({kIdentityRecord}))
        lacking << QStringLiteral("0");
    if (!holds({kBandRecord, kBandRecordBelow101}))
        lacking << (holds({kCalibrationRecordBelow101}) ? QStringLiteral("2A") : QStringLiteral("40"));
    if (!lacking.isEmpty()) {
        NLSMsgBox(NLSFmt(QString::fromLatin1(app::kItemsMissingText), {path, lacking.join(QStringLiteral(", "))}),
                  kCritical);
        return false;
    }
    forgetWhatTheFileDoesNotCarry(path);
    g_OldFormatFile = false;
    for (const Record& r : records) {
        bool ok = true;
        switch (r.number) {
        case kIdentityRecord: {
            if (refusedByItsShape(r.number, r.data, path))
                return false;
            app::clsItem item = zeroedItem(kIdentityItem, true);
            item.setStrItem(r.data);
            ok = TransformItem0(item, false);
            break;
        }
        case kBandRecordBelow101:
        case kBandRecord: {
            if (refusedByItsShape(r.number, r.data, path))
                return false;
            app::clsItem item = zeroedItem(kBandItem, false);
            item.setStrItem(r.data);
            ok = r.number == kBandRecord ? TransformItem64(item, false) : TransformItem42(item, false);
            break;
        }
        case kCalibrationRecordBelow101:
        case kCalibrationRecord:
            // A short item would be read past its end: refused after the
            // message; so is one longer than its version's size.
            ok = !shortCalibrationItem(r.data) && !refusedByItsShape(r.number, r.data, path) &&
                 loadCalibrationItem(r.data);
            break;
        default: break; // no item of this program
        }
        if (!ok)
            return false;
    }
    if (g_DataSourceText.compare(g_StatusTexts[Status::RadioRead], Qt::CaseInsensitive) != 0)
        g_DataSourceText = g_StatusTexts[Status::DataFile];
    return true;
}

} // namespace

namespace {

// A data file that cannot be read fails as the file access it is.
void raiseUnlessRead(const QString& path, app::DataFileRead result)
{
    switch (result) {
    case app::DataFileRead::Read: return;
    case app::DataFileRead::CannotOpen:
        plat::Raise(QFileInfo::exists(path) ? plat::ErrNo::PathFileAccessError : plat::ErrNo::FileNotFound);
    case app::DataFileRead::NotAFile:
    case app::DataFileRead::TooLarge: plat::Raise(plat::ErrNo::PathFileAccessError);
    case app::DataFileRead::Failed: plat::Raise(plat::ErrNo::DeviceIoError);
    }
}

} // namespace

QString GenerateCheckSum(const QString& line) { return app::RecordChecksumHex(line, ConHexByteToInt); }

void FormatDataToFile(const QString& itemText, int16_t recordNumber, QIODevice& file)
{
    for (const QString& line : app::SplitRecordLines(recordNumber, itemText, app::kCounterToFF, GenerateCheckSum))
        writeText(file, line);
}

bool MapDataToFile(const QString& path, RecordNumbering numbering)
{
    return Trapped(QStringLiteral("MapDataToFile"), false, [&] {
        app::clsItem identity = zeroedItem(kIdentityItem, true);
        app::clsItem calibration = zeroedItem(kCalibrationItem, false);
        app::clsItem band = zeroedItem(kBandItem, false);
        // The values the transforms take and the ones they derive (the
        // calibration checksum, the audio path defaults) in one transaction:
        // one commit, kept only with the file.
        WorkingTransaction transaction("MapDataToFile", false);

        const bool radioImage = numbering == RecordNumbering::OfTheRadio;
        QSaveFile saved(path);
        if (!radioImage)
            app::OpenForSaving(saved);
        QByteArray bytes;
        QBuffer file(&bytes);
        file.open(QIODevice::WriteOnly);
        writeText(file, QStringLiteral("***"));
        writeText(file, QStringLiteral("#Programming Software: ") + app::AppGetVersionString());
        writeBlock(file, g_DataFileComments);
        writeText(file, QStringLiteral("###"));
        writeBlock(file, g_DataFileInfo);
        writeText(file, QStringLiteral("---"));

        // A transform that fails has reported why; nothing is put in place.
        if (!TransformItem0(identity, true))
            return false;
        FormatDataToFile(identity.strItem(), kIdentityRecord, file);
        const bool newer =
            numbering == RecordNumbering::OfTheRadio ? RadioUsesNewItemNumbers() : trunked() || calVersion() >= 101;
        if (!(trunked() ? TransformItem64(band, true) : TransformItem42(band, true)))
            return false;
        FormatDataToFile(band.strItem(), newer ? kBandRecord : kBandRecordBelow101, file);
        if (!TransformItem99(calibration, true))
            return false;
        FormatDataToFile(calibration.strItem(), newer ? kCalibrationRecord : kCalibrationRecordBelow101, file);
        if (radioImage) {
            putRadioImageInPlace(path, bytes);
        } else {
            if (saved.write(bytes) != bytes.size()) {
                saved.cancelWriting();
                plat::Raise(plat::ErrNo::DeviceIoError);
            }
            app::CommitSaving(saved);
        }
        transaction.Commit();
        return true;
    });
}

void ReleaseEarlierRadioImage()
{
    int& fd = earlierImage();
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

namespace {
constinit quint64& g_workingDataLoads = g_Globals.workingDataLoads;
} // namespace

quint64 WorkingDataLoads() { return g_workingDataLoads; }

bool MapDataFromFile(const QString& path)
{
    return Trapped(QStringLiteral("MapDataFromFile"), false, [&] {
        WorkingTransaction transaction("MapDataFromFile", true);
        g_PABiasCalibrated = false;
        QByteArray bytes;
        raiseUnlessRead(path, app::ReadDataFileBytes(path, bytes));
        const QStringList lines = linesOf(bytes);
        const bool headerForm = !lines.isEmpty() && lines.first() == QLatin1String("***");
        if (!(headerForm ? loadHeaderForm(lines, path) : loadOldFormat(path)))
            return false;
        transaction.Commit();
        ++g_workingDataLoads;
        return true;
    });
}

QString ConvertOldDataFormatToNew(const QString& path)
{
    return Trapped(QStringLiteral("ConvertOldDataFormatToNew"), QString(), [&] {
        QByteArray bytes;
        raiseUnlessRead(path, app::ReadDataFileBytes(path, bytes));
        bytes.truncate(kOldFormatBytes);
        bytes.append(QByteArray(kOldFormatBytes - bytes.size(), '\0'));
        return QString::fromLatin1(bytes.toHex().toUpper());
    });
}

} // namespace vesko
