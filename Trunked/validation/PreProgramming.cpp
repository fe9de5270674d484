// The pre-programming and unsupported-feature checks.
#include "validation/PreProgramming.h"

#include "Globals.h"
#include "common/UnsupportedFeatures.h"
#include "func/CommonFunc.h"
#include "func/RadioMenu.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "validation/ValidateKit.h"

namespace ralun {

using namespace vkit;

namespace {

constexpr int kYesNo = 4;
const QString kCRLF = QStringLiteral("\r\n");

// Raises an error when the common data is not open instead of returning an empty option, which the
// callers would take for a board without special needs.
QString boardOption()
{
    if (!g_rsCommonData)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return g_rsCommonData->Field(QStringLiteral("BoardOption")).toString();
}

// The man-down search alert is on in any network (a Null is off).
bool searchAlertInAnyNetwork()
{
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    const auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT * FROM NonGridData;"), plat::dao::Snapshot);
    bool enabled = false;
    // MoveLast and MoveFirst fail on an empty record set, so a database without networks skips the
    // walk and counts as off.
    if (rs->RecordCount() > 0) {
        rs->MoveLast();
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const QVariant alert = rs->Field(QStringLiteral("SearchAlert"));
            if (!alert.isNull() && alert.toBool())
                enabled = true;
        }
    }
    return enabled;
}

// Always shows the message and always returns false, so that a failed check can report and leave
// in one statement.
bool refuse(const QString& message)
{
    NLSMsgBox(message, kCritical);
    return false;
}

// The features the version (or a QEL data file) lacks, and whether the user
// goes on without them.
bool goOnWithoutFeatures(int version)
{
    // A QEL export takes precedence over the version: both the heading and the list then speak of
    // QEL, whatever the database version is.
    const QString heading =
        g_QELExport ? Word("QEL does not support the following features:")
                    : NLSFmt(QStringLiteral("Database version %0:s does not support the following features:"),
                             QStringList{app::ShownVersion(g_FileFormatVersion)});
    QStringList features;
    // The two lists differ in the Scrambler, which is named only for versions below 201 and for
    // QEL. Versions 201 and 202 get the shorter list.
    if (version < 201 || g_QELExport) {
        for (const char* f : {"Scrambler", "Short Menu Keys", "Man Down", "Encryption", "Tone Volume Settings", "Talker ID"})
            features << Word(f);
    } else {
        for (const char* f : {"Man Down", "Encryption", "Short Menu Keys", "Tone Volume Settings", "Talker ID"})
            features << Word(f);
    }
    const QString closing = Word("These features will not be programmed.") + kCRLF + Word("Continue Programming?");
    // Only an explicit No stops the programming.
    return NLSMsgBox(app::FeatureListMessage(heading, features, closing), kYesNo) != plat::Answer::No;
}

} // namespace

bool ValidateRadioPreProgramming()
{
    // Programming must not go on past a check that could not be made.
    return Trapped(QStringLiteral("ValidateRadioPreProgramming "), false, [&] {
        // The conditions run from left to right, so the networks are read only for board option
        // "1". The message is a warning and does not affect the result.
        if (boardOption() == QLatin1String("1") && searchAlertInAnyNetwork()
            && app::HardwareBelowRevision3(g_DatabaseVersion))
            NLSMsgBox(app::SearchAlertVolumeWarning(), kInformation);
        return CheckUnsupportedFeatures();
    }, true);
}

// Returns true when programming may go on. It has no trap of its own, so errors from the version
// conversion or boardOption reach the caller.
bool CheckUnsupportedFeatures()
{
    const auto version = plat::TextToWhole<int32_t>(g_FileFormatVersion);
    // The user is asked first; a No ends the check before any menu item is looked at.
    if ((version < 203 || g_QELExport) && !goOnWithoutFeatures(version))
        return false;
    // Only version 203 is refused here. For lower versions Encryption was already in the list the
    // user agreed to go without.
    if (boardOption() == QLatin1String("2") && version == 203)
        return refuse(app::EncryptionNotSupportedMessage(g_FileFormatVersion));
    // From version 204 on the menu items need no check, except in a QEL export.
    if (version >= 204 && !g_QELExport)
        return true;
    if (CheckMenuFunctionIsEnabled(QStringLiteral("ENCRYPT")) || CheckMenuFunctionIsEnabled(QStringLiteral("SELECT CODE")))
        return refuse(
            Word("An 'Encryption' Menu Item has been enabled in the menu but is not supported in this database."));
    // Version 203 skips this test, and so does a QEL export from 203 on, although the QEL list
    // names the Scrambler.
    if (version < 203 && CheckMenuFunctionIsEnabled(QStringLiteral("SCRMBLER")))
        return refuse(Word("The 'Scrambler' Menu Item has been enabled but is not supported in this database."));
    return true;
}

} // namespace ralun
