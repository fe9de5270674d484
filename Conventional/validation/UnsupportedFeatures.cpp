// The pre-programming hardware checks and the features an older target
// does not support.
#include "validation/UnsupportedFeatures.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/UnsupportedFeatures.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <cmath>
#include <memory>

namespace mavek {

namespace {

constexpr int kInformation = 64;
constexpr int kCritical = 16;

const QString kCRLF = QStringLiteral("\r\n");

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
QString word(const char* english) { return NLSFmt(QString::fromLatin1(english)); }
QString text(const plat::dao::Recordset& rs, const char* field) { return rs.Field(QString::fromLatin1(field)).toString(); }

// A missing database is raised here as a failure that travels up to the caller's trap, so the
// checks below can use the reference without testing it.
plat::dao::Database& db()
{
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *g_DB;
}

// Hands out a clone, so the walks in this file move the clone's position and call nothing that
// moves g_rsChannel itself.
std::unique_ptr<plat::dao::Recordset> channels()
{
    if (!g_rsChannel)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return g_rsChannel->Clone();
}

// The hardware of the attached radio is older than the revision some
// features need.
bool radioHardwareIsOld() { return app::HardwareBelowRevision3(g_RadioVersion); }

// Whether a network receiving two-tone signalling is used by a channel.
bool twoToneInUse()
{
    const QString kind = word("TwoTone");
    const auto networks = db().OpenRecordset(QStringLiteral("SELECT * FROM NetworkTable;"));
    const auto rows = db().OpenRecordset(QStringLiteral("SELECT * FROM ChannelTable;"));
    // An empty table on either side means no channel can use such a network; the test also comes
    // ahead of MoveFirst, which needs a row to go to.
    if (networks->RecordCount() == 0 || rows->RecordCount() == 0)
        return false;
    for (networks->MoveFirst(); !networks->Eof(); networks->MoveNext()) {
        if (!same(text(*networks, "RxSignallingType"), kind))
            continue;
        const QString id = text(*networks, "NetworkID");
        // The channel walk starts again from the first row for each matching network, because the
        // previous pass left it at the end.
        for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
            if (same(text(*rows, "Network_ID"), id))
                return true;
    }
    return false;
}

QString shownVersion() { return app::ShownVersion(g_DatabaseVersion); }

QString versionHeader()
{
    return NLSFmt(QStringLiteral("Database version %0:s does not support the following features:"),
                  QStringList{shownVersion()});
}

// Returns false in each case, so a check can show its message and fail in one return statement.
bool refuse(const QString& message)
{
    NLSMsgBox(message, kCritical);
    return false;
}

void listForOldVersionsAndQel()
{
    QStringList features;
    for (const char* feature : {"Networks", "MDC1200", "G-Star", "TwoTone", "Man Down", "Scrambler", "Encryption",
                                "Economy Mode", "Short Menu Keys", "Tone Volume Settings"})
        features << word(feature);
    NLSMsgBox(app::FeatureListMessage(
                  g_QELExport ? word("QEL does not support the following features:") : versionHeader(), features,
                  word("Global Selcall and DTMF emergency data will be updated using the first Selcall and DTMF "
                       "defined Networks.") +
                      kCRLF + kCRLF +
                      word("Encryption, Scrambler, Channel Selection, Economy Mode and Short Menu Keys will not be "
                           "programmed.")),
              kInformation);
}

void listForVersion101()
{
    QStringList features;
    for (const char* feature : {"Man Down", "Encryption", "MDC1200 Decode", "Tone Volume Settings", "Emergency Mic Selection"})
        features << word(feature);
    NLSMsgBox(app::FeatureListMessage(versionHeader(), features,
                                      word("Encryption and Channel Selection Keys will not be programmed.")),
              kInformation);
}

// A frequency of a QEL file's B1 or C0 band on the 2.5 kHz raster only.
bool offendsQelRaster(const QString& megaHertz)
{
    // Text that gives no finite number counts as not offending; this check judges the raster and
    // leaves bad entries alone.
    const std::optional<double> value = LocaleNumber(megaHertz);
    if (!value || !std::isfinite(*value))
        return false;
    // Rounding to whole hertz keeps the remainders below exact: a double just under 146.0025 still
    // becomes 146002500, where truncation could give 146002499.
    const auto f = static_cast<int64_t>(std::llround(*value * 1000000.0));
    // Passes what is no multiple of 2.5 kHz as well as what also fits the 5 or 6.25 kHz raster.
    // 146.0025 MHz leaves 0 for 2500 but 2500 for both 5000 and 6250, so it goes on; 146.005 (5
    // kHz) and 146.0125 (6.25 kHz) stop here.
    if (f % 2500 != 0 || f % 6250 == 0 || f % 5000 == 0)
        return false;
    return (g_BandIndex == 2 && f < 150000000) || g_BandIndex == 3;
}

bool qelRasterFrequencies()
{
    const auto rows = channels();
    if (rows->RecordCount() == 0)
        return true;
    const bool b1 = g_BandIndex == 2;
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
        for (const auto& [field, direction] : {std::pair{"RxFreq", "Rx"}, {"TxFreq", "Tx"}}) {
            const QString f = text(*rows, field);
            if (!offendsQelRaster(f))
                continue;
            const QString english =
                QString::fromLatin1(direction) +
                (b1 ? QStringLiteral(" Frequency '%0:s' - QEL data files do not support B1 band frequencies divisable by 2.5kHz below 150 MHz")
                    : QStringLiteral(" Frequency '%0:s' - QEL data files do not support C0 band frequencies divisable by 2.5kHz"));
            // The first offending frequency ends the walk, Rx before Tx within a channel, so the
            // user gets one message however many there are.
            return refuse(NLSFmt(english, QStringList{f}));
        }
    return true;
}

bool standardCtcssTones()
{
    const auto rows = channels();
    if (rows->RecordCount() == 0)
        return true;
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
        for (const auto& [field, direction] : {std::pair{"CTCSS_DCS_Tx", "Tx"}, {"CTCSS_DCS_Rx", "Rx"}}) {
            const QString code = text(*rows, field);
            if (!code.startsWith(QLatin1Char('C'), Qt::CaseInsensitive))
                continue;
            const int index = LookUpCTCSS_DCSIndex(code, QStringLiteral("C")).toInt();
            // Indexes up to 38 and the single value 127 pass: 38 is accepted, 39 refused. A lookup
            // result that is no number reads as 0 and so passes too.
            if (index > 38 && index != 127)
                return refuse(NLSFmt(QStringLiteral("The ") + QString::fromLatin1(direction) +
                                         QStringLiteral(" CTCSS code for Channel id '%0:s' is a non-standard tone and is not supported."),
                                     QStringList{text(*rows, "ChanID")}));
        }
    return true;
}

bool noMdc1200Decode()
{
    const auto networks = db().OpenRecordset(QStringLiteral("SELECT * FROM NetworkTable;"));
    const QString kind = word("MDC1200");
    if (networks->RecordCount() == 0)
        return true;
    // Looks at the networks alone: one with this signalling type refuses even when no channel uses
    // it, unlike twoToneInUse.
    for (networks->MoveFirst(); !networks->Eof(); networks->MoveNext())
        if (same(text(*networks, "RxSignallingType"), kind))
            return refuse(g_QELExport ? word("QEL does not support MDC1200 Decode.")
                                      : NLSFmt(QStringLiteral("Database version %0:s does not support MDC1200 Decode."),
                                               QStringList{shownVersion()}));
    return true;
}

// A LIKE pattern that finds the text anywhere, its own wildcards taken
// literally.
QString containing(QString t)
{
    // Backslashes have to be doubled first. "A_1" becomes "A\_1"; doubling afterwards would turn
    // that into "A\\_1", an escaped backslash followed by an underscore that is a wildcard again.
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

bool menuEntriesSupported()
{
    // The ESCAPE clause is what makes the backslashes from containing count; it has to name the
    // same character. The model goes in as a bound value, so a quote in it cannot break the
    // statement.
    const auto menu = db().OpenRecordset(
        QStringLiteral("SELECT * FROM [UserDefinedMenu] WHERE [Checked] = 1 AND ModelList LIKE ? ESCAPE '\\' "
                       "ORDER BY [SubMenuOrder] ASC;"),
        plat::dao::Snapshot, {containing(app::AppGetRadioModel(g_RadioModel))});
    if (menu->RecordCount() == 0)
        return true;
    const int version = DatabaseVersionNumber();
    for (menu->MoveFirst(); !menu->Eof(); menu->MoveNext()) {
        const QStringList entry{text(*menu, "MenuString1") + QLatin1Char(' ') + text(*menu, "MenuString2")};
        // The two targets use different columns: a QEL export looks at IsFunction (29 passes, 30
        // refuses) and ignores the row's DatabaseVersion, while an older database refuses a row
        // newer than itself, such as 102 against 101.
        if (g_QELExport) {
            if (menu->Field(QStringLiteral("IsFunction")).toInt() > 29)
                return refuse(NLSFmt(QStringLiteral("Menu item '%0:s' is not supported on QEL."), entry));
        } else if (menu->Field(QStringLiteral("DatabaseVersion")).toInt() > version) {
            return refuse(NLSFmt(QStringLiteral("Menu item '%0:s' is not supported in this Programming Database Version."),
                                 entry));
        }
    }
    return true;
}

} // namespace

bool ValidateRadioPreProgramming()
{
    if (db().OpenRecordset(QStringLiteral("SELECT * FROM TwoToneTable;"))->RecordCount() > 0 && twoToneInUse() &&
        radioHardwareIsOld()) {
        NLSMsgBox(word("The attached Radio's Hardware does not support Two-Tone Signalling. Remove Two-Tone "
                       "signalling from all active Networks."),
                  kInformation);
        return false;
    }
    if (app::SettingNumber(GetStaticData(QStringLiteral("chkSearchAlert"))) == 1 &&
        GetStaticData(QStringLiteral("txtOptionBoardID")) == QLatin1String("1") && radioHardwareIsOld())
        NLSMsgBox(app::SearchAlertVolumeWarning(), kInformation);
    return CheckUnsupportedFeatures(true);
}

bool CheckUnsupportedFeatures(bool)
{
    const int version = DatabaseVersionNumber();
    // This test and the next one just inform the user; the refusals follow, so a list can be shown
    // and the run still be stopped afterwards.
    if (version < 101 || g_QELExport)
        listForOldVersionsAndQel();
    // The QEL exclusion keeps a version 101 export from showing a second list after the one above.
    if (version == 101 && !g_QELExport)
        listForVersion101();
    if (GetStaticData(QStringLiteral("txtOptionBoardID")) == QLatin1String("2") && version == 102)
        return refuse(app::EncryptionNotSupportedMessage(g_DatabaseVersion));
    if (g_QELExport && (g_BandIndex == 2 || g_BandIndex == 3) && !qelRasterFrequencies())
        return false;
    if (version < 102 || g_QELExport) {
        // The chain stops at the first check that refuses, so these three give one message at
        // most. From version 102 on, without a QEL export, they are skipped.
        if (!standardCtcssTones() || !noMdc1200Decode() || !menuEntriesSupported())
            return false;
    }
    return true;
}

} // namespace mavek
