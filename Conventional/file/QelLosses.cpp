// What a QEL export leaves out: the values of the working data that no QEL
// item layout can hold. The export lists them once, before the file is
// written.
#include "file/QelFile.h"

#include "Globals.h"
#include "common/UnsupportedFeatures.h"
#include "data/DataFunc.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "platform/Numbers.h"

#include <cmath>
#include <optional>

namespace mavek {

namespace {

QString tr(const char* english) { return NLSFmt(QString::fromLatin1(english)); }
QString get(const char* key) { return GetStaticData(QString::fromLatin1(key)); }

// Gives a value only for text that reads as a number without a fraction and within plus or minus
// INT32_MAX, so the cast below cannot overflow: "27" gives 27, "2.5" gives nothing.
std::optional<int> wholeNumber(const QString& text)
{
    const std::optional<double> n = plat::TryTextToNumber(text);
    if (!n || *n != std::floor(*n) || std::fabs(*n) > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(*n);
}

// An action the QEL function-key codes cannot name: from 27 on (the short
// menu, 28, has an item of its own, and 128 is the top key's menu code).
bool keyActionLost(const QString& value)
{
    // Text that is no whole number, such as a key set to no action code, counts as not lost. 26
    // passes, 27 and 29 are lost, 28 and 128 pass.
    const std::optional<int> action = wholeNumber(value);
    return action && *action >= 27 && *action != 28 && *action != 128;
}

// Signalling types are compared by their translated names, so the English name goes through tr
// first. A network counts when either its receive or its transmit side uses the type.
bool networksSignalling(const char* english)
{
    // Without an open database no network is reported, and the other checks still run.
    if (!g_DB)
        return false;
    const auto networks = g_DB->OpenRecordset(
        QStringLiteral("SELECT * FROM NetworkTable WHERE RxSignallingType = ? OR TxSignallingType = ?;"),
        plat::dao::Snapshot, {tr(english), tr(english)});
    return networks->RecordCount() > 0;
}

} // namespace

QStringList QelExportLosses()
{
    QStringList lost;
    // Each static data key is paired with the English label shown to the user; the label is
    // translated only when it is listed.
    static const std::pair<const char*, const char*> keys[] = {
        {"cboFuncKey1Short", "Function Key 1 Short Press"},
        {"cboFuncKey1Long", "Function Key 1 Long Press"},
        {"cboFuncKey2Short", "Function Key 2 Short Press"},
        {"cboFuncKey2Long", "Function Key 2 Long Press"},
        {"cboFuncKey3Short", "Top Key Short Press"},
        {"cboFuncKey3Long", "Top Key Long Press"},
        {"cboExtFuncKey1Short", "External Function Key 1 Short Press"},
        {"cboExtFuncKey1Long", "External Function Key 1 Long Press"},
        {"cboExtFuncKey2Short", "External Function Key 2 Short Press"},
        {"cboExtFuncKey2Long", "External Function Key 2 Long Press"},
    };
    for (const auto& [key, label] : keys)
        if (keyActionLost(get(key)))
            lost << tr(label);
    // The three languages share one label, which says that the setting is lost but not which
    // language it was.
    const QString language = get("cboRadioMessageLanguage");
    for (const char* l : {"German", "Italian", "Portuguese"})
        if (language == tr(l))
            lost << tr("Radio Message Language");
    // The first text is the type as looked up in NetworkTable, the second the label for the
    // warning; they differ, as with "TwoTone" and "Two-Tone Networks".
    for (const auto& [kind, label] : {std::pair{"MDC1200", "MDC1200 Networks"}, std::pair{"TwoTone", "Two-Tone Networks"},
                                      std::pair{"GStar", "G-Star Networks"}})
        if (networksSignalling(kind))
            lost << tr(label);
    // Only "X" and "2" go unlisted here; any other text, even an empty one, adds the label.
    const QString tones = get("cboTones2Activate");
    if (tones != QLatin1String("X") && tones != QLatin1String("2"))
        lost << tr("Tones to Activate");
    const QString timer = get("txtDeactivationTimer");
    // Text that is no number counts as 0 and is not listed, while "30" is.
    if (timer != QLatin1String("X") && wholeNumber(timer).value_or(0) != 0)
        lost << tr("Deactivation Timer");
    const QString pin = get("txtUserSecurityPIN");
    if (pin != QLatin1String("X") && !pin.isEmpty() && pin != tr("NONE"))
        lost << tr("User Security PIN");
    return lost;
}

QString QelExportLossesWarning(const QStringList& lost)
{
    if (lost.isEmpty())
        return {};
    return app::FeatureListMessage(tr("This QEL Data File cannot hold the following values:"), lost,
                                   tr("They have been left out of the file."));
}

} // namespace mavek
