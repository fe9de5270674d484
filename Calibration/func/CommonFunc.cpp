/*
 * Helpers shared by the rest of the program turn the hex text of records and the codes a radio
 * reports into values and display texts. Much of the result lands in globals such as the serial
 * numbers, product type and decimal symbol, which later calls here and the file mapping read, so
 * the order of calls matters. Several functions run their body in Trapped and report a failure
 * there; the helpers that raise leave that to their caller.
 */
#include "func/CommonFunc.h"

#include "common/HTMLHelp.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/BandCodes.h"
#include "common/DataFileRead.h"
#include "common/ErrorReport.h"
#include "common/RadioModels.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/Wait.h"
#include "nls/NLS.h"

#include <QComboBox>
#include <QFile>
#include <QLocale>

#include <array>
#include <cmath>

namespace vesko {

namespace {

constexpr int kCritical = 16;

// The failures the reporter words itself.
constexpr std::array<app::ErrorWording, 3> kWordedErrors{{
    {plat::ErrNo::CommInvalidPort,
     "A communication port has been selected that does not exist on the PC, please select another port."},
    {plat::ErrNo::CommPortNotOpen,
     "A communication port has been selected that does not exist on the PC, please select another port."},
    {plat::ErrNo::CommPortAlreadyOpen, "Communication port %0:s is already in use, please select another port."},
}};

// Characters from a 1-based start.
QString midText(const QString& text, int start, int length)
{
    // QString::mid takes a length of -1 as "to the end", so a negative length has to fail here
    // first.
    if (length < 0)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    return text.mid(start - 1, length);
}

// The decimal text of a serial number read as unsigned 32 bits; more than
// eight digits is an overflow, a character that is no hex digit a type
// mismatch.
QString serialText(const QString& serialHex)
{
    uint32_t value = 0;
    if (!app::HexToUnsigned32(serialHex, value))
        plat::Raise(serialHex.size() > 8 ? plat::ErrNo::Overflow : plat::ErrNo::TypeMismatch);
    // The number is unsigned and gets no leading zeros: 0000001A gives "26" and FFFFFFFF gives
    // "4294967295".
    return QString::number(value);
}

int waitMs(double seconds)
{
    // Halves round to the even millisecond in the default rounding mode: 0.0025 s is 2.5 ms and
    // becomes 2.
    const double ms = std::nearbyint(seconds * 1000.0);
    // Written as a negated test so that NaN, which fails every comparison, also gives 0.
    if (!(ms > 0))
        return 0;
    // The limit is applied before the cast, because converting a double beyond the range of int is
    // undefined.
    return ms > 2147483647.0 ? 2147483647 : static_cast<int>(ms);
}

} // namespace

void ShowDataSourceStatus()
{
    const std::array<const char*, 5> loads{"Radio successfully read", "Error in calibration data",
                                          "DOS file successfully read - Calibration data only",
                                          "Data file successfully read", "Default data successfully read"};
    // A text's slot is its position in the list plus one, so reordering the list moves texts to
    // other statuses. The table must be filled before a data file is loaded: the loader copies
    // entries into g_DataSourceText and compares that text with them.
    for (size_t i = 0; i < loads.size(); ++i)
        g_StatusTexts[i + 1] = NLSFmt(QString::fromLatin1(loads[i]));
    g_StatusTexts[Status::NewerDatabase] =
        NLSFmt(QStringLiteral("This calibration database is newer than your application.")) +
        QStringLiteral("\r\n") + NLSFmt(QStringLiteral("Contact your authorised Dolv dealer for an update."));
    g_StatusTexts[Status::FactoryMode] = NLSFmt(QStringLiteral("Factory Mode"));
    g_StatusTexts[Status::CustomerMode] = NLSFmt(QStringLiteral("Customer Mode"));
    g_StatusTexts[Status::Version] = app::AppGetVersionString();
}

void DecideInternalMode()
{
    const QString debug = app::SettingText(app::AppGetUserSetting(0, QStringLiteral("Debug"), QStringLiteral("NO")));
    // The setting alone is not enough, so g_FactoryMode must be settled before this runs.
    g_InternalMode = debug.toUpper() == QLatin1String("INTERNAL") && g_FactoryMode;
}

void DisplayError(const QString& location)
{
    // The report is built from plat::Err() as it stands at the call; the caller passes only the
    // location.
    const QString text = app::ErrorReportText(
        plat::Err(), location, kWordedErrors,
        [](const QString& t, const QStringList& values) { return NLSFmt(t, values); }, g_CommPort);
    if (!text.isEmpty())
        NLSMsgBox(text, kCritical);
}

void ProcessRadioSerialNumber(const QString& serialHex)
{
    Trapped(QStringLiteral("ProcessRadioSerialNumber"), [&] {
        // The raw digits are appended before the conversion, so they are kept even when serialText
        // raises. In that case g_RadioSerialNumber keeps its previous value.
        if (g_Operation == 1)
            g_Record0Line += serialHex;
        g_RadioSerialNumber = serialText(serialHex);
    });
}

void ProcessCBSerialNumber(const QString& serialHex)
{
    Trapped(QStringLiteral("ProcessCBSerialNumber"), [&] {
        // Tested first, since FFFFFFFF is also valid hex and would otherwise be stored as
        // 4294967295.
        if (serialHex.compare(QLatin1String("FFFFFFFF"), Qt::CaseInsensitive) == 0)
            g_CBSerialNumber = QStringLiteral("NOT SET");
        else
            g_CBSerialNumber = serialText(serialHex);
    });
}

void ValidateRadioModel(const QString& radioTypeText)
{
    // Callers have to check this flag: for an unknown type the model, tier and product type keep
    // the values of the radio before.
    g_RadioTypeValid = true;
    const app::RadioModelEntry* model = app::FindRadioModel(radioTypeText, Qt::CaseInsensitive);
    if (!model) {
        NLSMsgBox(NLSFmt(QStringLiteral("Not a valid radio type.")), kCritical);
        g_RadioTypeValid = false;
        return;
    }
    g_AttachedRadioModel = model->id;
    g_RadioTier = model->tier;
    g_ProductType = model->productType;
}

QString ReturnRadioTypeString(int16_t kind)
{
    const QString name = app::RadioTypeName(kind);
    return name.isEmpty() ? name : NLSFmt(name);
}

QString GetFreqBandDescription(const QString& bandCode)
{
    if (const auto description = app::BandDescriptionOfCode(bandCode))
        return *description;
    return NLSFmt(QStringLiteral("Unknown"));
}

const QStringList& OfferedBandDescriptions()
{
    static const QStringList bands = {"B1 (136-174 MHz)", "C0 (174-225 MHz)", "G2 (350-400 MHz)", "H5 (400-470 MHz)",
                                      "H6 (450-530 MHz)", "K6 (806-870 MHz)", "L3 (896-941 MHz)"};
    return bands;
}

void ShowOfferedBands(QComboBox& list)
{
    list.clear();
    list.addItems(OfferedBandDescriptions());
    // The match is by the whole description. A band that is not offered, or "Unknown", gives index
    // -1 and leaves nothing selected.
    list.setCurrentIndex(list.findText(GetFreqBandDescription(g_BandCode)));
}

bool RadioUsesNewItemNumbers(int32_t productType, const QString& progDatabaseVersion)
{
    bool ok = false;
    const int version = progDatabaseVersion.trimmed().toInt(&ok);
    // The version is compared as a number, so "0101" counts as 101. Empty or non-numeric text
    // leaves the decision to the product type alone.
    return productType == 2 || (ok && version >= 101);
}

bool RadioUsesNewItemNumbers() { return RadioUsesNewItemNumbers(g_ProductType, g_ProgDatabaseVersion); }

// The size is in bytes, while item text has two hex digits per byte: version "0104" reads as 104,
// takes the default of 202 and so needs 404 digits.
int16_t GetCalibrationDatabaseSize()
{
    int64_t version = 0;
    try {
        version = plat::TextToWhole(g_CalDatabaseVersion, INT32_MIN, INT32_MAX);
    } catch (...) {
        NLSMsgBox(NLSFmt(QStringLiteral("An error occurred in the GetCalibrationDatabaseSize Sub of clsItem.")),
                  kCritical);
        return 0;
    }
    switch (version) {
    case 12: return 176;
    case 13:
    case 14: return 180;
    case 15:
    case 100:
    case 101:
    case 102:
    case 103: return 200;
    default: return 202;
    }
}

QString StripRecord(const QString& line)
{
    // The line holds two digits each for record number, counter and length, then the data. With
    // length 02, four digits are taken from the seventh on, which leaves the checksum out.
    const int n = ConHexByteToInt(midText(line, 5, 2));
    return midText(line, 7, 2 * n);
}

QString StripItemListRecord(const QString& line)
{
    // These lines have no counter, so the length and the data each start two digits earlier than
    // in StripRecord.
    const int n = ConHexByteToInt(midText(line, 3, 2));
    return midText(line, 5, 2 * n);
}

// A result of 0 can mean "00" or a reported failure; a caller that must tell them apart has to
// check the text beforehand.
int16_t ConHexByteToInt(const QString& text)
{
    return Trapped<int16_t>(QStringLiteral("ConHexByteToInt"), 0, [&]() -> int16_t {
        if (const auto value = app::HexByteValue(text, app::BadHexDigit::DigitIsZero))
            return *value;
        NLSMsgBox(NLSFmt(QStringLiteral("Data: ")) + text + QStringLiteral(" [ConHexByteToInt]"), kCritical);
        return 0;
    });
}

QString ConvertNativeNumberToDecimal(const QString& text) { return text; }

QString ConvertDecimalNumberToNative(const QString& text)
{
    // An unset symbol is taken as "." so that nothing is dropped.
    if (text.isEmpty() || g_DecimalSymbol.isEmpty() || g_DecimalSymbol == QLatin1String("."))
        return text;
    QString result = text;
    // Only the first point is replaced: with "," as the symbol, "3.5" becomes "3,5".
    const qsizetype dot = result.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        result.replace(dot, 1, g_DecimalSymbol);
    return result;
}

std::optional<double> TryNativeNumber(const QString& text)
{
    // The same fallback to "." as in ConvertDecimalNumberToNative, so text written by one is read
    // alike by the other. Text that is no number gives an empty result here, and a type mismatch
    // in NativeTextToDouble.
    const QString symbol = g_DecimalSymbol.isEmpty() ? QStringLiteral(".") : g_DecimalSymbol;
    return plat::TryLocaleNumber(text, {plat::NumberForm::Any, symbol, false});
}

double NativeTextToDouble(const QString& text)
{
    const std::optional<double> v = TryNativeNumber(text);
    if (!v)
        plat::Raise(plat::ErrNo::TypeMismatch);
    return *v;
}

QString PadString(const QString& text, bool padLeft, int16_t length, const QString& padText)
{
    return app::PadString(text, padLeft, length, padText);
}

bool FileExists(const QString& path) { return app::DataFileReadable(path); }

void SetDecimalSymbol()
{
    Trapped(QStringLiteral("Common Functions - SetDecimalSymbol"), [&] {
        // Until this has run, the number conversions work with ".".
        g_DecimalSymbol = QLocale().decimalPoint().left(1);
    });
}

// Waits of half a millisecond or less round to 0 in waitMs.
void Delay(double seconds) { plat::DelayWithEvents(waitMs(seconds), false); }

void DelayWithEvents(double seconds) { plat::DelayWithEvents(waitMs(seconds), true); }

void ShowContextHelp(QWidget* owner, int32_t helpContextId, int32_t command)
{
    app::ShowContextHelp(owner, helpContextId, command, g_HelpType, g_HelpFilePath, [] {
        NLSMsgBox(NLSFmt(QStringLiteral("Unable to display help. There is no help associated with this application.")), 64);
    });
}

} // namespace vesko
