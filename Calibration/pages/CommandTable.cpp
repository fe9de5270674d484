// The test-command table of the diagnostics console.
#include "pages/CommandTable.h"

#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace vesko {

namespace {

constexpr RowCondition A = RowCondition::Always;
constexpr RowCondition G = RowCondition::GStar;
constexpr RowCondition F = RowCondition::FactoryMode;

const ParameterKind kKinds[] = {
    {0, "", "", false, 0, 0, "", false},
    {1, "Synth Frequency", "Format", false, 0, 0, "", true},
    {2, "Channel", "(1 - 510)", true, 1, 510, "A valid channel is between %0:s and %1:s.", false},
    {3, "Prescaler", "(0 - 1)", true, 0, 1, "A valid prescaler is between %0:s and %1:s.", true},
    {4, "Display test", "(0 - 3)", true, 0, 3, "A valid display test value is between %0:s and %1:s.", true},
    {5, "Synth reference divider", "(8 - 16383)", true, 8, 16383, "A valid value is between %0:s and %1:s.", true},
    {7, "Set value", "(0 - 255)", true, 0, 255, "A valid value is between %0:s and %1:s.", true},
    {8, "Set value", "(0 - 32767)", true, 0, 32767, "A valid value is between %0:s and %1:s.", true},
    {9, "Force DTMF", "(0 - 1)", true, 0, 1, "A valid value is between %0:s and %1:s.", true},
    {10, "With De-Emphasis", "0 (True) - 1 (False)", true, 0, 1,
     "A valid de-emphasis value is either %0:s (True) and %1:s (False).", true},
};

QString boundText(double value) { return QString::number(value, 'g', 10); }

} // namespace

const ParameterKind* FindParameterKind(int16_t kind)
{
    for (const ParameterKind& k : kKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

QString ParameterHint(const ParameterKind& kind)
{
    if (kind.kind == 1)
        return NLSFmt(QString::fromLatin1(kind.hint)) + QStringLiteral(" 'ttttt T rrrrr R F'");
    return QString::fromLatin1(kind.hint);
}

const std::vector<TestCommandRow>& TestCommandRows()
{
    static const std::vector<TestCommandRow> rows = {
        {"*", "Channel select", 2, A},
        {"10", "Set modem to send zeros", 0, A},
        {"11", "Set modem to send ones", 0, A},
        {"12", "Set modem to send preamble", 0, A},
        {"13", "Disable modem signalling", 0, A},
        {"14", "Read modem receive string (continuous)", 10, A},
        {"15", "Disable all signalling", 0, A},
        {"16", "Enable sub-audible signalling", 0, A},
        {"17", "Read sub-audible signalling decode status", 0, A},
        {"20", "Force receiver audio muted", 0, A},
        {"21", "Force receiver audio unmuted", 0, A},
        {"22", "Mute DSP input", 0, A},
        {"23", "Unmute DSP input", 0, A},
        {"24", "Let squelch control receiver audio", 0, A},
        {"25", "Read RX_BUSY status", 0, A},
        {"26", "Relax Rx mute control", 0, A},
        {"30", "Inhibit PA (transmit mode)", 0, A},
        {"31", "Enable PA (transmit mode)", 0, A},
        {"32", "Set radio to receive", 0, A},
        {"33", "Set radio to transmit", 0, A},
        {"34", "Set transmit to low power", 0, A},
        {"135", "Set transmit to mid power", 0, A},
        {"35", "Set transmit to high power", 0, A},
        {"36", "Set transmit to max power", 0, A},
        {"137", "Set transmit to no power", 0, A},
        {"42", "Activate economy mode", 0, A},
        {"43", "Deactivate economy mode", 0, A},
        {"46", "Read battery level", 0, A},
        {"47", "Read temperature level", 0, A},
        {"50", "Set keypad test on", 0, A},
        {"51", "Set keypad test off", 0, A},
        {"52", "Set display test on", 4, A},
        {"53", "Set display test off", 0, A},
        {"63", "Read averaged RSSI level", 0, A},
        {"64", "Read L1 threshold", 0, A},
        {"65", "Read L2 threshold", 0, A},
        {"70", "Select normal micro clock", 0, A},
        {"71", "Select birdie micro clock", 0, A},
        {"72", "Read synth lock status", 0, A},
        {"74", "Disable internal speaker", 0, A},
        {"75", "Enable internal speaker", 0, A},
        {"79", "Stop MCU clock (!)", 0, A},
        {"84", "Select wide band", 0, A},
        {"85", "Select medium band", 0, A},
        {"86", "Select narrow band", 0, A},
        {"88", "Select city squelch", 0, A},
        {"89", "Select country squelch", 0, A},
        {"131", "Read radio serial number", 0, A},
        {"132", "Read DSP firmware version number", 0, A},
        {"96", "Read radio firmware version number", 0, A},
        {"130", "Read radio type", 0, A},
        {"133", "Read radio hardware version number", 0, A},
        {"160", "Read radio database version number", 0, A},
        {"161", "Read calibration database version number", 0, A},
        {"101", "Load absolute synth frequency", 1, A},
        {"102", "Load synth reference frequency", 5, A},
        {"110", "Set volume pot", 7, A},
        {"111", "Set transistor gate bias", 7, A},
        {"112", "Set deviation", 7, A},
        {"113", "Set modulation balance", 7, A},
        {"114", "Set Tx power level", 7, A},
        {"115", "Set TCXO Tx freq", 8, A},
        {"116", "Set TCXO Rx freq", 8, A},
        {"117", "Set Rx front tuning", 7, A},
        {"118", "Set squelch threshold", 7, A},
        {"119", "Set G-Star modulation", 8, G},
        {"120", "Set CTCSS modulation", 8, A},
        {"121", "Set DCS modulation", 8, A},
        {"122", "Set FFSK modulation", 8, A},
        {"123", "Set SELCALL modulation", 8, A},
        {"124", "Set DTMF modulation", 8, A},
        {"125", "Set Tx deviation normaliser", 8, A},
        {"126", "Force DCS signalling (023 tone)", 0, A},
        {"127", "Force CTCSS signalling (67.0 Hz)", 0, A},
        {"129", "Force DTMF signalling (tone A)", 9, A},
        {"136", "Read calibrated volume setting", 0, A},
        {"138", "Select internal mic", 0, A},
        {"139", "Select external mic", 0, A},
        {"103", "Load synth prescaler", 3, A},
        {"150", "Set G-Star modem to send zeros", 0, G},
        {"151", "Set G-Star modem to send ones", 0, G},
        {"152", "Set G-Star modem to send preamble", 0, G},
        {"153", "Send G-Star message", 0, G},
        {"170", "Set low level expansion on", 0, A},
        {"171", "Set low level expansion off", 0, A},
        {"172", "Set low level expansion threshold", 8, A},
        {"204", "Read error log", 0, A},
        {"203", "Clear last error", 0, F},
    };
    return rows;
}

bool GStarCommandsOffered(const QString& firmwareVersion, int32_t productType)
{
    return QString::compare(firmwareVersion, QStringLiteral("0101"), Qt::CaseSensitive) >= 0 && productType != 2;
}

std::vector<TestCommand> BuildCommandTable(const QString& firmwareVersion, int32_t productType, bool factoryMode)
{
    const bool gStar = GStarCommandsOffered(firmwareVersion, productType);
    std::vector<TestCommand> table;
    for (const TestCommandRow& row : TestCommandRows()) {
        if ((row.condition == RowCondition::GStar && !gStar) || (row.condition == RowCondition::FactoryMode && !factoryMode))
            continue;
        table.push_back({NLSFmt(QString::fromLatin1(row.description)), QString::fromLatin1(row.number), row.kind});
    }
    return table;
}

std::optional<int> FindCommandByDescription(const std::vector<TestCommand>& table, const QString& description)
{
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&](const TestCommand& c) { return c.description == description; });
    if (it == table.end())
        return std::nullopt;
    return static_cast<int>(it - table.begin());
}

std::optional<int> FindCommandByNumber(const std::vector<TestCommand>& table, const QString& number)
{
    const auto it = std::find_if(table.begin(), table.end(), [&](const TestCommand& c) { return c.number == number; });
    if (it == table.end())
        return std::nullopt;
    return static_cast<int>(it - table.begin());
}

QString CommandLine(const TestCommand& command, const QString& parameter)
{
    const ParameterKind* kind = FindParameterKind(command.kind);
    if (!kind || command.kind == 0)
        return command.number;
    return command.number + (kind->blank ? QStringLiteral(" ") : QString()) + parameter;
}

bool ParameterAccepted(int16_t kind, const QString& text, QString* message, ParameterUse use)
{
    const ParameterKind* k = FindParameterKind(kind);
    if (!k || !k->checked || (text.isEmpty() && use == ParameterUse::Typed))
        return true;
    // A text that is no whole number is refused like a value outside the range.
    const std::optional<double> value =
        text.size() <= 9 ? plat::TryLocaleNumber(text, {plat::NumberForm::Digits, QString(), true}) : std::nullopt;
    const bool inRange = value && *value >= k->lower && *value <= k->upper;
    if (!inRange && message)
        *message = NLSFmt(QString::fromLatin1(k->message), {boundText(k->lower), boundText(k->upper)});
    return inRange;
}

} // namespace vesko
