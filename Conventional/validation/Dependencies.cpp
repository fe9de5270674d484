// The cross-page rules before a save or a programming run.
#include "validation/Dependencies.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/WorkingDatabase.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "common/PageDispatch.h"
#include "func/SelcallSequences.h"
#include "data/UserMenu.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "validation/AddressBookNumbers.h"
#include "validation/AddressBookValidators.h"
#include "validation/ChannelValidators.h"
#include "validation/FinalReadValidation.h"
#include "validation/ScanGroupMembership.h"

#include <QTabWidget>

#include <array>
#include <memory>

namespace mavek {

namespace {

using Rs = plat::dao::Recordset;
using RsPtr = std::unique_ptr<Rs>;

// --- Texts, numbers and settings ---------------------------------------------------

QString tr(const char* english) { return NLSFmt(QLatin1String(english)); }
QString none() { return tr("NONE"); }
bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
QString setting(const char* key) { return GetStaticData(QLatin1String(key)); }

// The leading number of a text (blanks first allowed, then a sign, digits and
// a fraction); 0 for a text that does not start with a number.
double leadingNumber(const QString& text)
{
    // Collects the longest numeric start of the text and parses only that part: " 12.5kHz" gives
    // 12.5, "-3abc" gives -3, and "abc" gives 0. Exponents are not followed, so "1e3" gives 1.
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    while (i < text.size() && text.at(i).isDigit())
        ++i;
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && text.at(i).isDigit())
            ++i;
    }
    return plat::TryTextToNumber(text.mid(start, i - start)).value_or(0);
}

// An ident held as text: a text that is no number fails the check (type
// mismatch), as does one outside 16 bits (overflow).
bool identInUse(const QVariant& value) { return IsIdentInUse(plat::TextToWhole<int16_t>(value.toString())); }

// A transmit frequency of 0, or none at all.
bool noTxFrequency(const QVariant& value)
{
    // Text that cannot be read as a number counts as no frequency, just like 0.
    const std::optional<double> mhz = LocaleNumber(value.toString());
    return !mhz || *mhz == 0;
}

// A Null flag counts as off.
bool isOn(const QVariant& flag) { return !flag.isNull() && flag.toBool(); }

void info(const QString& english, const QStringList& args = {}) { NLSMsgBox(NLSFmt(english, args), 64); }
void critical(const QString& english, const QStringList& args = {}) { NLSMsgBox(NLSFmt(english, args), 16); }
bool askedYes(const QString& english, const QStringList& args)
{
    // Any answer other than Yes counts as a refusal.
    return NLSMsgBox(NLSFmt(english, args), 36) == plat::Answer::Yes;
}

// --- Record sets ---------------------------------------------------------------------

Rs& shared(const Recordset& rs)
{
    // A record set that was never opened raises an error here, before any rule dereferences it.
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *rs;
}

// A clone of a shared record set on its first row (none when empty).
RsPtr cloneOf(const Recordset& rs)
{
    // The clone has its own current row, so a rule can walk it without moving the shared record
    // set.
    RsPtr clone = shared(rs).Clone();
    if (clone->RecordCount() > 0)
        clone->MoveFirst();
    return clone;
}

// Walks a record set from its first row; the visitor answers False to stop
// the walk, which then answers False too.
template <class Visit>
bool everyRow(Rs& rs, Visit&& visit)
{
    // An empty record set answers True without calling the visitor. After the walk the set stands
    // past its end, or on the row where the visitor stopped. A visitor must not move the set it is
    // called for, or the walk loses its place; nested walks therefore use different sets.
    if (rs.RecordCount() == 0)
        return true;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        if (!visit(rs))
            return false;
    return true;
}

// --- Pages -----------------------------------------------------------------------------

// The places the rules take the user to.
namespace place {
constexpr RulePlace specifications{.page = 2};
constexpr RulePlace functionKeys{.page = 5, .tab = 0};
constexpr RulePlace keyLocks{.page = 5, .tab = 1};
constexpr RulePlace channels{.page = 7};
constexpr RulePlace birdieChannels{.page = 10};
constexpr RulePlace scanGroupMembers{.page = 11, .tab = 1};
constexpr RulePlace backgroundScanGroup{.page = 11, .tab = 2};
constexpr RulePlace addressBook{.page = 16};
constexpr RulePlace addressBookRows{.page = 16, .rows = true};
constexpr RulePlace controlStatus{.page = 18};
constexpr RulePlace statusLabels{.page = 18, .tab = 1};
constexpr RulePlace selcallFeatures{.page = 21};
constexpr RulePlace userDefinedMenu{.page = 24};
constexpr RulePlace boardOption{.page = 25, .tab = 1};
constexpr RulePlace networkEmergency{.page = 27};
constexpr RulePlace networkEmergencyFirstTab{.page = 27, .tab = 0};
// RulePlaces hands out this array, so a place added above is only reported to callers once it is
// listed here as well.
constexpr RulePlace kAll[] = {specifications,  functionKeys,     keyLocks,           channels,
                              birdieChannels,  scanGroupMembers, backgroundScanGroup, addressBook,
                              addressBookRows, controlStatus,    statusLabels,       selcallFeatures,
                              userDefinedMenu, boardOption,      networkEmergency,   networkEmergencyFirstTab};
} // namespace place

// The page at fault, shown modeless and without an owner; its load makes it
// the open page. A page without a registered window opens nothing: the
// rule still reports and refuses.
void openPage(const RulePlace& at)
{
    if (app::PageForm* form = app::PageWindow(at.page))
        app::AppShowForm(form, 0, nullptr);
}

// Selects the place's tab of its page's tab strip; the page is loaded first
// when it is not.
void selectTab(const RulePlace& at)
{
    // Only sets the tab and does not show the page, so the rules pair it with openPage. It can run
    // before or after openPage, because it loads the page itself.
    app::PageForm* form = app::PageWindow(at.page);
    if (!form)
        return;
    form->Load();
    // A page without a tab strip is left as it is.
    if (QTabWidget* tabs = form->TabStrip())
        tabs->setCurrentIndex(at.tab);
}

// Gives the control of the open page's rows the focus.
void focusRows(const RulePlace& at)
{
    // Looks for a window that already exists, so the rules call it after openPage. A page without
    // a rows control keeps its focus unchanged.
    if (app::PageForm* form = app::ExistingPageWindow(at.page))
        if (QWidget* rows = form->RowsControl())
            rows->setFocus();
}

// --- The check -------------------------------------------------------------------------

constexpr std::array<const char*, 6> kControlStatusKeys = {
    "txtPriorityCallControlStatus", "txtQuietInterrogationControlStatus", "txtAcitvateStunControlStatus",
    "txtDeactivateStunControlStatus", "txtDataControlStatus", "txtDiversionStatus"};

// The most control statuses and status labels that rule 3 may collect together; one more raises an
// error.
constexpr int kMaxStatusesInUse = 200;

// The models whose user-defined menu counts in rules 15 and 16.
bool isModelWithMenu(int32_t model) { return model == 5 || model == 13 || model == 15 || model == 16; }

// One run of the numbered rules. An object serves a single run, because rules leave results for
// later ones: rule 3 collects the statuses rule 4 needs, rule 11 notes whether an emergency
// network is in use for rule 17, and rules 4 to 7 share one clone of the address book. A rule that
// refuses has already told the user why, or the check it called has, and in most cases has opened
// the page at fault.
class DependencyCheck {
public:
    bool Run()
    {
        // The chain stops at the first rule that answers False, so the user sees one problem per
        // run. The order is part of the logic: rule 3 must come before 4, and 11 before 17.
        // statusesInUse returns nothing, so the comma gives it the value True and the chain goes
        // on.
        return atLeastOneChannel() && ident510() && (statusesInUse(), true) && addressBookStatuses()
               && addressBookChannels() && addressBookTypes() && hiddenNewChannels() && birdieChannels()
               && scanGroupMembers() && backgroundScanGroup() && emergencyChannels() && currentEmergencyNetworks()
               && channelRows() && selcallStatuses() && userDefinedMenu() && keypadLock() && functionKeyActions();
    }

private:
    // 1
    bool atLeastOneChannel()
    {
        if (shared(g_rsChannel).RecordCount() > 0)
            return true;
        info(QStringLiteral("At least one channel must be programmed."));
        return false;
    }

    // 2: the ident under which the scan-group item carries the background
    // scan group; the model is the one the specification page stored.
    bool ident510()
    {
        const QString modelName = setting("cboRadioModel");
        // The ident only has to stay free on the models that allow mixed signalling; on the others
        // this rule passes at once.
        if (!AllowsMixedSignalling(static_cast<int32_t>(app::AppGetRadioModelCode(modelName))))
            return true;
        // Compared as a number, so "510" and "510.0" both match. Text that is no number matches
        // nothing and is not reported here.
        const auto is510 = [](const QVariant& v) { return plat::TryTextToNumber(v.toString()) == 510; };
        // The visitor answers False on a match, so a walk that was cut short means the ident is
        // taken. Both walks move the shared record sets.
        if (!everyRow(shared(g_rsChannel), [&](Rs& rs) { return !is510(rs.Field(QStringLiteral("ChanID"))); })) {
            info(QStringLiteral("Channel ID 510 cannot be used for a %0:s radio.  Please use another ID."), {modelName});
            return false;
        }
        if (!everyRow(shared(g_rsScanGroup), [&](Rs& rs) { return !is510(rs.Field(QStringLiteral("ScanGroupID"))); })) {
            info(QStringLiteral("Scan Group ID 510 cannot be used for a %0:s radio.  Please use another ID."),
                 {modelName});
            return false;
        }
        return true;
    }

    // 3
    void statusesInUse()
    {
        // The limit is tested before adding: the 200th status still fits and the 201st raises an
        // error, which ends the run. Duplicates are kept, since rule 4 only asks whether a status
        // is in the list.
        const auto add = [this](const QString& status) {
            if (m_statuses.size() >= kMaxStatusesInUse)
                plat::Raise(plat::ErrNo::SubscriptOutOfRange);
            m_statuses << status;
        };
        for (const char* key : kControlStatusKeys) {
            const QString value = setting(key);
            if (!IsNone(value))
                add(value);
        }
        RsPtr labels = cloneOf(g_rsStatusLabels);
        everyRow(*labels, [&](Rs& rs) {
            const QString digits = rs.Field(QStringLiteral("StatusDigits")).toString();
            if (!IsNone(digits))
                add(digits);
            return true;
        });
    }

    // The clone is made on first use and kept for the rest of the run. Rules 4 to 7 can share its
    // current row because each walk starts again from the first one.
    Rs& addressBook()
    {
        if (!m_addressBook)
            m_addressBook = cloneOf(g_rsAlphaSymbols);
        return *m_addressBook;
    }

    // 4
    bool addressBookStatuses()
    {
        Rs& book = addressBook();
        if (book.RecordCount() == 0) {
            // An empty address book is only a problem when a function key needs an entry from it.
            if (!IsFunctionKeyAssigned(tr("One Touch")))
                return true;
            openPage(place::addressBook);
            info(QStringLiteral("One Touch has been selected on a function key, but no address book entries have "
                                "been defined."));
            return false;
        }
        // Compares each entry's status with the list from rule 3. The comparison is textual, so
        // "05" does not match a defined "5". An entry set to "NONE" passes.
        return everyRow(book, [this](Rs& rs) {
            const QString status = rs.Field(QStringLiteral("AlphaNewStatus")).toString();
            if (IsNone(status))
                return true;
            for (const QString& inUse : m_statuses)
                if (sameText(inUse, status))
                    return true;
            openPage(place::addressBook);
            info(QStringLiteral("The New Status value for Address Book Number '%0:s' is invalid."),
                 {rs.Field(QStringLiteral("AlphaName")).toString()});
            return false;
        });
    }

    // 5
    bool addressBookChannels()
    {
        return everyRow(addressBook(), [](Rs& rs) {
            const QVariant channel = rs.Field(QStringLiteral("AlphaNewChannel"));
            // "NONE" must be tested first, because identInUse raises an error for text that is no
            // number.
            if (IsNone(channel.toString()) || identInUse(channel))
                return true;
            openPage(place::addressBook);
            focusRows(place::addressBookRows);
            critical(QStringLiteral("The New Channel value of '%0:s' is invalid for Address Book Number '%1:s'."),
                     {channel.toString(), rs.Field(QStringLiteral("AlphaName")).toString()});
            return false;
        });
    }

    // 6: a number on an entry of Type "0" is dropped, silently; the repairs
    // of the walk are written together, also when the walk then refuses.
    bool addressBookTypes()
    {
        plat::dao::Transaction repairs(app::WorkingDb());
        // The walk's answer is held back until the Commit below, so that the numbers already reset
        // are written even when a later entry is refused. An error raised inside the walk skips
        // that Commit.
        const bool passed = everyRow(addressBook(), [](Rs& rs) {
            const QString type = rs.Field(QStringLiteral("AlphaType")).toString();
            const QString number = rs.Field(QStringLiteral("AlphaNumber")).toString();
            if (type == QLatin1String("0")) {
                if (!IsNone(number)) {
                    rs.Edit();
                    rs.SetField(QStringLiteral("AlphaNumber"), none());
                    rs.Update();
                }
                return true;
            }
            // Only entries of Type "2" go further; all others pass this rule here.
            if (type != QLatin1String("2"))
                return true;
            const QString name = rs.Field(QStringLiteral("AlphaName")).toString();
            const QString channel = rs.Field(QStringLiteral("AlphaNewChannel")).toString();
            if (!g_SelcallEnabled) {
                openPage(place::addressBook);
                critical(QStringLiteral("A Type value of 'Selcall' is invalid for Address Book entry '%0:s'."), {name});
                return false;
            }
            // This check shows its own message, so the rule only opens the page.
            if (!ValidateAddressBookNumber(number, channel, type, name)) {
                openPage(place::addressBook);
                return false;
            }
            // An entry without a number has no length to match, so "NONE" skips this second check.
            // Messages are on, so the rule adds none here either.
            if (!IsNone(number) && !ValidateAddressBookSelcallNumbers(number, channel, name, true)) {
                openPage(place::addressBook);
                focusRows(place::addressBookRows);
                return false;
            }
            return true;
        });
        repairs.Commit();
        return passed;
    }

    // 7
    bool hiddenNewChannels()
    {
        if (setting("chkHiddenChannels") != QLatin1String("1"))
            return true;
        RsPtr groups = cloneOf(g_rsScanGroup);
        // Two walks are nested here, entries outside and scan groups inside. They run on separate
        // clones, so the inner one can start over for each entry.
        return everyRow(addressBook(), [&groups](Rs& entry) {
            const QString channel = entry.Field(QStringLiteral("AlphaNewChannel")).toString();
            if (IsNone(channel))
                return true;
            // The inner visitor answers False when it finds the channel, so the negation turns a
            // stopped walk into a hit. All 16 member fields are looked at and empty ones skipped;
            // without that test an empty channel would match an empty field.
            const bool hit = !everyRow(*groups, [&channel](Rs& group) {
                for (int n = 1; n <= 16; ++n) {
                    const QString member = group.Field(QStringLiteral("ScanGroupMem%1").arg(n)).toString();
                    if (!member.isEmpty() && sameText(member, channel))
                        return false;
                }
                return true;
            });
            if (!hit)
                return true;
            openPage(place::addressBook);
            critical(QStringLiteral("The New Channel ID of  '%0:s'  is invalid, because Hidden Channels is enabled and "
                                    "the New Channel ID is a member of a Scan Group."),
                     {channel});
            return false;
        });
    }

    // 8
    bool birdieChannels()
    {
        RsPtr birdies = cloneOf(g_rsBirdieChannel);
        return everyRow(*birdies, [](Rs& rs) {
            const QVariant id = rs.Field(QStringLiteral("BirdieChannelID"));
            // Unlike an address book entry, a birdie channel has no "NONE" to fall back on: each
            // row must name an ident in use.
            if (identInUse(id))
                return true;
            openPage(place::birdieChannels);
            critical(QStringLiteral("The Channel ID of '%0:s' is invalid."), {id.toString()});
            return false;
        });
    }

    // 9
    bool scanGroupMembers()
    {
        RsPtr groups = cloneOf(g_rsScanGroup);
        return everyRow(*groups, [](Rs& rs) {
            for (int n = 1; n <= 16; ++n) {
                const QVariant member = rs.Field(QStringLiteral("ScanGroupMem%1").arg(n));
                // Empty member fields are normal and are skipped. They must not reach identInUse,
                // which raises an error for text that is no number.
                if (member.toString().isEmpty() || identInUse(member))
                    continue;
                openPage(place::scanGroupMembers);
                selectTab(place::scanGroupMembers);
                critical(QStringLiteral("The Scan Group Member with Channel ID of '%0:s' is invalid."),
                         {member.toString()});
                return false;
            }
            return true;
        });
    }

    // 10: a member setting that was never stored is no member.
    bool backgroundScanGroup()
    {
        // With the scan groups read, each stored member must name an ident in use. Without them
        // there are no members to test, and the rule only makes sure that background scan is not
        // switched on.
        if (g_ScanGroupsRead) {
            for (int n = 1; n <= 15; ++n) {
                const QString member = GetStaticData(QStringLiteral("txtMember%1").arg(n));
                // Both an empty answer and "X" stand for a member that is not set. This group has
                // 15 members, against 16 in a scan group row.
                if (member.isEmpty() || member == QLatin1String("X") || identInUse(member))
                    continue;
                openPage(place::backgroundScanGroup);
                selectTab(place::backgroundScanGroup);
                critical(QStringLiteral("The Background Scan Group Member with Channel ID of '%0:s' is invalid."),
                         {member});
                return false;
            }
            return true;
        }
        if (leadingNumber(setting("chkRoamsweepIS")) != 1)
            return true;
        openPage(place::backgroundScanGroup);
        selectTab(place::backgroundScanGroup);
        critical(QStringLiteral("There must be at least two background scan  group 'Member Channels' defined before "
                                "'%0:s' can be selected."),
                 {tr("Background Scan")});
        return false;
    }

    // 11: walks the shared network and channel record sets themselves.
    bool emergencyChannels()
    {
        Rs& networks = shared(g_rsNetwork);
        Rs& channels = shared(g_rsChannel);
        // Declared outside the visitor, so a variable call found for one network still counts for
        // the networks after it.
        bool variableCall = false;
        return everyRow(networks, [&](Rs& network) {
            if (!isOn(network.Field(QStringLiteral("EmergencyFlag"))))
                return true;
            const QString networkId = network.Field(QStringLiteral("NetworkID")).toString();
            const QString sequence = network.Field(QStringLiteral("EmergencySequence")).toString();
            const QString signalling = network.Field(QStringLiteral("TxSignallingType")).toString();
            // The emergency channel is only checked when the network can use it: with a call
            // sequence whose call-out type is not disabled, or with MDC1200 or GStar signalling,
            // where the sequence does not matter.
            const bool active = (!sequence.isEmpty() && !IsNone(sequence)
                                 && !sameText(network.Field(QStringLiteral("CallOutType")).toString(), tr("Disabled")))
                                || sameText(signalling, tr("MDC1200")) || sameText(signalling, tr("GStar"));
            const QString emergencyChannel =
                active ? network.Field(QStringLiteral("EmergencyChannel")).toString() : none();
            // "NONE" names no particular channel, so there is nothing to find and both flags start
            // as passed. Otherwise both start as failed and the channel walk has to prove them.
            bool channelValid = IsNone(emergencyChannel);
            bool powerValid = channelValid;
            bool badFrequency = false;

            everyRow(channels, [&](Rs& channel) {
                const QString channelNetwork = channel.Field(QStringLiteral("Network_ID")).toString();
                // Noted for each channel that uses a network with emergency on, whatever the
                // result for the emergency channel itself. Rule 17 reads the flag later.
                if (channelNetwork == networkId)
                    m_emergencyInUse = true;
                if (!channelValid && sameText(channel.Field(QStringLiteral("ChanID")).toString(), emergencyChannel)
                    && !IsNone(channelNetwork)) {
                    // The question is whether the network of the channel found has emergency on;
                    // that need not be the network being checked. Once a row has proved the
                    // channel valid, later rows are no longer examined for it.
                    channelValid = emergencyEnabledOn(channelNetwork);
                    // A stored power level of "0" is off; any other value will do.
                    if (channel.Field(QStringLiteral("TxPowerLevel")).toString() != QLatin1String("0"))
                        powerValid = true;
                    if (noTxFrequency(channel.Field(QStringLiteral("TxFreq"))))
                        badFrequency = true;
                }
                return true;
            });

            if (sameText(signalling, tr("Selcall"))) {
                RsPtr systems = cloneOf(g_rsSelcall);
                // Looks through all selcall systems, not just this network's own, because one
                // variable call anywhere is enough for the default mode rule below.
                everyRow(*systems, [&variableCall](Rs& rs) {
                    const QString call = rs.Field(QStringLiteral("VCSTxCall")).toString();
                    if (!call.isEmpty() && !IsNone(call))
                        variableCall = true;
                    return true;
                });
            }

            const QStringList args{emergencyChannel, signalling, networkId};
            // This test must come before the one for power: a channel that was not found leaves
            // powerValid False too, and would otherwise be reported as switched off.
            if (!channelValid) {
                openPage(place::networkEmergency);
                critical(QStringLiteral("Channel ID %0:s is defined as a %1:s Emergency Channel for Network %2:s but it "
                                        "is invalid. Assign a valid Channel ID or disable the Emergency Channel"),
                         args);
                return false;
            }
            if (!powerValid) {
                openPage(place::channels);
                critical(QStringLiteral("Channel ID %0:s is defined as a %1:s Emergency Channel for Network %2:s but it "
                                        "has a Power Level set to 'OFF'. Assign a valid Power Level or disable the "
                                        "Emergency Channel"),
                         args);
                return false;
            }
            if (badFrequency) {
                openPage(place::channels);
                critical(QStringLiteral("Emergency Channel ID %0:s does not have a valid TX Frequency"),
                         {emergencyChannel});
                return false;
            }
            if (sameText(setting("cboDefaultMode"), tr("Selcall")) && signalling == QLatin1String("Selcall")
                && !variableCall) {
                openPage(place::specifications);
                critical(QStringLiteral("There must be at least 1 Selcall System with a Variable Tx Call Sequence "
                                        "defined if Default Mode is set to Selcall"));
                return false;
            }
            return true;
        });
    }

    // Whether the network with the ident has emergency enabled; False when
    // no network has it.
    static bool emergencyEnabledOn(const QString& networkId)
    {
        if (!g_DB)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);
        // Asks the database directly, because the caller is in the middle of walking the shared
        // network record set. A search in that set would move its current row and upset the outer
        // walk.
        const auto found = g_DB->OpenRecordset(
            QStringLiteral("SELECT EmergencyFlag FROM NetworkTable WHERE NetworkID = ? LIMIT 1;"), plat::dao::Snapshot,
            {networkId});
        bool enabled = false;
        if (found->RecordCount() > 0) {
            found->MoveFirst();
            enabled = isOn(found->Field(QStringLiteral("EmergencyFlag")));
        }
        found->Close();
        return enabled;
    }

    // 12: walks the shared network and channel record sets themselves.
    bool currentEmergencyNetworks()
    {
        Rs& channels = shared(g_rsChannel);
        return everyRow(shared(g_rsNetwork), [&channels](Rs& network) {
            const QString sequence = network.Field(QStringLiteral("EmergencySequence")).toString();
            // The rule covers networks with emergency on, signalling, a usable sequence and "NONE"
            // as emergency channel, which the questions below call "Current". Any channel of the
            // network may then send the emergency call, so all of them are examined.
            const bool applies = isOn(network.Field(QStringLiteral("EmergencyFlag")))
                                 && !IsNone(network.Field(QStringLiteral("TxSignallingType")).toString())
                                 && !sequence.isEmpty() && !IsNone(sequence)
                                 && !sameText(network.Field(QStringLiteral("CallOutType")).toString(), tr("Disabled"))
                                 && IsNone(network.Field(QStringLiteral("EmergencyChannel")).toString());
            if (!applies)
                return true;
            const QString networkId = network.Field(QStringLiteral("NetworkID")).toString();
            bool powerValid = true;
            bool badFrequency = false;
            // Goes through every channel instead of stopping at the first bad one, so that a power
            // problem on a later row still takes precedence over a missing frequency on an earlier
            // one.
            everyRow(channels, [&](Rs& channel) {
                if (channel.Field(QStringLiteral("Network_ID")).toString() != networkId)
                    return true;
                if (channel.Field(QStringLiteral("TxPowerLevel")).toString() == QLatin1String("0"))
                    powerValid = false;
                if (noTxFrequency(channel.Field(QStringLiteral("TxFreq"))))
                    badFrequency = true;
                return true;
            });
            // Stays null when there is nothing to ask. With both problems present, only the power
            // question is shown.
            const QString* question = nullptr;
            static const QString powerOff = QStringLiteral(
                "A Channel with its Power level set to 'OFF' is assigned to Network %0:s whose Emergency Channel is set "
                "to 'Current'. Do you wish to continue?");
            static const QString noFrequency = QStringLiteral(
                "A Channel with an invalid TX Frequency is assigned to Network %0:s whose Emergency Channel is set to "
                "'Current'. Do you wish to continue?");
            if (!powerValid)
                question = &powerOff;
            else if (badFrequency)
                question = &noFrequency;
            // This rule warns rather than forbids: Yes goes on with the next network, any other
            // answer refuses the run and opens the channels page.
            if (!question || askedYes(*question, {networkId}))
                return true;
            openPage(place::channels);
            return false;
        });
    }

    // 13
    bool channelRows()
    {
        RsPtr channels = cloneOf(g_rsChannel);
        // Models 4 and 14 are not in this list; ValidateChannelName accepts a blank name for them
        // as well.
        const bool namesNeeded = g_RadioModel == 5 || g_RadioModel == 12 || g_RadioModel == 13 || g_RadioModel == 15
                                 || g_RadioModel == 16;
        return everyRow(*channels, [namesNeeded](Rs& rs) {
            const QString ident = rs.Field(QStringLiteral("ChanID")).toString();
            // An ident of "?" marks a row that has no number yet.
            if (ident == QLatin1String("?")) {
                openPage(place::channels);
                critical(QStringLiteral("The Channel ID of '%0:s' is invalid."), {ident});
                return false;
            }
            if (namesNeeded && rs.Field(QStringLiteral("ChanName")).toString().trimmed().isEmpty()) {
                openPage(place::channels);
                info(QStringLiteral("The Channel name can not be blank for this model of radio."));
                return false;
            }
            // Bandwidth 1 together with deviation 3 is the pair ValidateTxDeviation refuses in the
            // grid. It is tested again here for rows that did not pass through that check.
            if (g_Bandwidth == 1 && leadingNumber(rs.Field(QStringLiteral("TxDeviation")).toString()) == 3) {
                critical(QStringLiteral("A Tx Deviation value of Narrow can not be programmed to a Wide Band radio."));
                openPage(place::channels);
                return false;
            }
            return true;
        });
    }

    // 14: the repairs are written together, also when a status then is
    // refused.
    bool selcallStatuses()
    {
        const QString burst = GetTxFormatSBurstLength();
        // The highest status the burst length allows: 15 for "1", 99 for "2" or "MIXED". Any other
        // answer gives 0, and every status above 0 is then refused.
        m_maxStatus = burst == QLatin1String("1") ? 15
                      : (burst == QLatin1String("2") || burst == QLatin1String("MIXED")) ? 99
                                                                                           : 0;
        // With selcall off the statuses are not used, so they are neither repaired nor refused.
        if (!g_SelcallEnabled)
            return true;

        plat::dao::Transaction repairs(app::WorkingDb());
        // Diversion needs a selcall system that receives a status; a failed
        // look-up (an empty answer) repairs nothing.
        if (leadingNumber(setting("chkCallDiversion")) == 1 && CheckSelcallRxStatus() == QLatin1String("0")) {
            SetStaticData(QStringLiteral("chkCallDiversion"), QStringLiteral("0"));
            SetStaticData(QStringLiteral("txtDiversionChannnel"), none());
            SetStaticData(QStringLiteral("txtDiversionStatus"), none());
        }
        // Read with the same index as kControlStatusKeys: entry 0 of both is priority call, entry
        // 5 is diversion. A key added or moved in one list needs the same change in the other, or
        // the wrong message and page appear.
        static const struct {
            RulePlace place;
            const char* message;
        } kStatusRules[] = {
            {place::controlStatus,
             "Priority Call Control Status is invalid. The maximum value it can be is %0:s"},
            {place::controlStatus,
             "Quiet Interrogation Control Status is invalid. The maximum value it can be is %0:s"},
            {place::controlStatus,
             "Acitvate Stun Control Status is invalid. The maximum value it can be is %0:s"},
            {place::controlStatus,
             "Deactivate Stun Control Status is invalid. The maximum value it can be is %0:s"},
            {place::controlStatus, "Data Control Status is invalid. The maximum value it can be is %0:s"},
            {place::selcallFeatures, "Diversion Status is invalid. The maximum value it can be is %0:s"},
        };
        const QString maximum = QString::number(m_maxStatus);
        for (size_t i = 0; i < kControlStatusKeys.size(); ++i) {
            const QString key = QLatin1String(kControlStatusKeys[i]);
            // A value of "X" is replaced by "NONE" before the limit is tested, and the setting is
            // then read again so that the test sees the repaired value.
            if (sameText(GetStaticData(key), tr("X")))
                SetStaticData(key, none());
            const QString value = GetStaticData(key);
            // With a limit of 15, a status of 15 passes and 16 is refused.
            if (!IsNone(value) && leadingNumber(value) > m_maxStatus) {
                // Committed before the return, so the repairs stay although the run is refused.
                repairs.Commit();
                openPage(kStatusRules[i].place);
                info(QLatin1String(kStatusRules[i].message), {maximum});
                return false;
            }
        }
        repairs.Commit();

        // Status labels are only tested against the limit and not repaired, so this walk can run
        // after the transaction.
        RsPtr labels = cloneOf(g_rsStatusLabels);
        return everyRow(*labels, [this, &maximum](Rs& rs) {
            const QString digits = rs.Field(QStringLiteral("StatusDigits")).toString();
            if (IsNone(digits) || plat::TextToNumber(digits) <= m_maxStatus)
                return true;
            openPage(place::statusLabels);
            selectTab(place::statusLabels);
            info(QStringLiteral("Status Digit is invalid. The maximum value it can be is %0:s"), {maximum});
            return false;
        });
    }

    // 15
    bool userDefinedMenu()
    {
        if (!isModelWithMenu(g_RadioModel))
            return true;
        RsPtr menu = cloneOf(g_rsUserDefinedMenu);
        return everyRow(*menu, [](Rs& rs) {
            QString text = rs.Field(QStringLiteral("MenuString1")).toString();
            const QVariant second = rs.Field(QStringLiteral("MenuString2"));
            // The second part is Null for many entries by nature; joining it only when present
            // avoids a trailing blank in the text.
            if (!second.isNull())
                text += QLatin1Char(' ') + second.toString();
            // The check gets the entry's key, its text and whether it is ticked. On a refusal this
            // rule adds no message of its own.
            if (CheckNodeDependenciesAreTrue2(rs.Field(QStringLiteral("MenuKey")).toString(), text,
                                              isOn(rs.Field(QStringLiteral("Checked"))), true))
                return true;
            openPage(place::userDefinedMenu);
            return false;
        });
    }

    // 16
    bool keypadLock()
    {
        // Keypad locks need a way to be released: a function key with the action or, on models
        // with a menu, the ticked menu entry. The menu is only queried when no key has the action.
        bool unlock = IsFunctionKeyAssigned(tr("Keypad Lock"));
        if (!unlock && isModelWithMenu(g_RadioModel)) {
            if (!g_DB)
                plat::Raise(plat::ErrNo::ObjectVariableNotSet);
            const auto entry = g_DB->OpenRecordset(QStringLiteral("SELECT * FROM [UserDefinedMenu] WHERE [MenuKey] = ?;"),
                                                   plat::dao::Snapshot, {QStringLiteral("KeyPad2")});
            entry->MoveFirst(); // a menu without the entry is a failure
            unlock = isOn(entry->Field(QStringLiteral("Checked")));
        }
        if (unlock)
            return true;
        static const char* const kLocks[] = {"chkKLDPTT",       "chkKLDFunctionKeys",     "chkKLDNumber",
                                             "chkDirectionalControlKeys", "chkKLDExternalFunction", "chkKLDExternalPTT",
                                             "chkKLDModeKeys",  "chkKLDVolKeys"};
        for (const char* key : kLocks) {
            // Only a setting that reads as 1 counts as a lock in use, so one that is empty or "X"
            // is off. The first lock found is enough to refuse.
            if (leadingNumber(setting(key)) != 1)
                continue;
            // The tab is chosen first, so the page already shows the right one when it opens.
            selectTab(place::keyLocks);
            openPage(place::keyLocks);
            info(QStringLiteral("Keylock must be assigned to a function key, or in the menu, before keylocks can be "
                                "enabled."));
            return false;
        }
        return true;
    }

    // 17, whose last rule alone passes the whole check.
    bool functionKeyActions()
    {
        const auto onKey = [](const char* action) { return IsFunctionKeyAssigned(tr(action)); };
        const auto keySettings = [] {
            selectTab(place::functionKeys);
            openPage(place::functionKeys);
        };
        const auto generalSettings = [] {
            selectTab(place::boardOption);
            openPage(place::boardOption);
        };
        const QString twoMembers = QStringLiteral("There must be at least two background scan group 'Member Channels' "
                                                  "defined before '%0:s' can be selected.");

        // This action has two conditions: background scan must be user programmable, and the scan
        // groups must have been read. The first one missing is reported.
        if (onKey("Program Background Scan")) {
            if (setting("chkUserProg") == QLatin1String("0")) {
                keySettings();
                info(QStringLiteral("The Background Scan 'User Programmable' option must be enabled before 'Program "
                                    "Background Scan' can be selected."));
                return false;
            }
            if (!g_ScanGroupsRead) {
                keySettings();
                info(twoMembers, {tr("Program Background Scan")});
                return false;
            }
        }

        if (onKey("Toggle Background Scan")) {
            if (!g_ScanGroupsRead) {
                info(twoMembers, {tr("Toggle Background Scan")});
                keySettings();
                return false;
            }
        } else if (leadingNumber(setting("chkScanAfterPTT")) == 0) {
            info(QStringLiteral("To make use of %0:s you will need to select '%1:s' as a function key option."),
                 {tr("Scan After PTT"), tr("Toggle Background Scan")});
            keySettings();
            return false;
        }

        // Kept because the message below names the action at fault. When both encryption actions
        // are on keys, "Encryption" is the one named.
        const bool encryption = onKey("Encryption");
        if (setting("txtOptionBoardID") != QLatin1String("2") && (encryption || onKey("Select Encryption Code"))) {
            generalSettings();
            info(QStringLiteral("To make use of the Function Key '%0:s' action you must have selected the Encryption "
                                "'Board Option'."),
                 {tr(encryption ? "Encryption" : "Select Encryption Code")});
            return false;
        }

        const QString needsEmergency = QStringLiteral("To make use of the Function Key '%0:s' action you must have a "
                                                      "Network with Emergency enabled assigned to a Channel.");
        const auto emergencyPage = [&keySettings] {
            // Without any network there is no emergency setting to correct, so the user is taken
            // to the function keys instead.
            if (shared(g_rsNetwork).RecordCount() == 0) {
                keySettings();
            } else {
                selectTab(place::networkEmergencyFirstTab);
                openPage(place::networkEmergencyFirstTab);
            }
        };
        // Keys without a row count as off.
        const auto off = [](const char* key) {
            const QString value = setting(key);
            return value == QLatin1String("X") || leadingNumber(value) == 0;
        };
        if (onKey("Lone Worker")) {
            // One of the three sensing settings is enough; the action is refused only when all of
            // them are off.
            if (off("chkManDown") && off("chkNoMovement") && off("chkKeypressSensing")) {
                generalSettings();
                info(QStringLiteral("To make use of the Function Key '%0:s' action you must have enabled Lone Worker "
                                    "Keypress Sensing, Man Down or Man Down 'No Movement'."),
                     {tr("Lone Worker")});
                return false;
            }
            // The flag is complete by now: had rule 11 stopped early, the run would have ended
            // there and this rule would not be reached.
            if (!m_emergencyInUse) {
                emergencyPage();
                info(needsEmergency, {tr("Lone Worker")});
                return false;
            }
        }
        if (onKey("Emergency") && !m_emergencyInUse) {
            emergencyPage();
            info(needsEmergency, {tr("Emergency")});
            return false;
        }

        if (onKey("Short Menu Key") && off("optFunctionKey3")) {
            keySettings();
            info(QStringLiteral("Action 'Short Menu Key' is not valid as no Short Menu item has been selected."));
            return false;
        }

        // The channel-selection check reports its own failures and answers as
        // it stood; a failure it reported refuses too.
        plat::Err().Clear();
        const bool noHiddenSelection = ValidateChannelSelectionFncKey(false);
        // A failed check and a hidden channel can both answer False, so the error number is what
        // tells them apart. After a failure no second message is shown.
        if (plat::Err().Number != 0)
            return false;
        if (noHiddenSelection)
            return true;
        // The check only says that some selection is hidden, so the number for the message is
        // worked out separately.
        const int hidden = hiddenChannelSelection();
        keySettings();
        NLSMsgBox(NLSFmt(QStringLiteral("Function Key Action 'Select Channel %1 is set to a hidden channel. Please use "
                                        "another ID")
                             .arg(hidden)),
                  64);
        return false;
    }

    // The number (1 to 4) of the first channel-selection action the check
    // above refused: on a function key while its channel is a member of a
    // scan group (hidden channels are on).
    static int hiddenChannelSelection()
    {
        for (int n = 1; n <= 4; ++n) {
            if (!IsFunctionKeyAssigned(NLSFmt(QStringLiteral("Channel Selection %1").arg(n))))
                continue;
            // Going through a number brings the stored text into plain form before the search:
            // "07" is looked up as "7". Text that is no number raises an error.
            const int16_t ident =
                plat::TextToWhole<int16_t>(GetStaticData(QStringLiteral("txtChannelSelection%1").arg(n)));
            if (IsScanGroupMember(QString::number(ident)))
                return n;
        }
        return 1; // not reached: the walk makes the check's own test
    }

    // Filled by rule 3 in the order found; rule 4 accepts only a new status that is in it.
    QStringList m_statuses;
    // Set by rule 11 as soon as a channel uses a network with emergency on, and never cleared
    // during the run.
    bool m_emergencyInUse = false;
    // Set by rule 14 before it compares anything; the 0 given here is not used as a limit.
    int16_t m_maxStatus = 0;
    // Empty until a rule first asks for it through addressBook().
    RsPtr m_addressBook;
};

} // namespace

// The span refers to a constant array with static lifetime, so callers may keep it.
std::span<const RulePlace> RulePlaces() { return place::kAll; }

// A new DependencyCheck is made for each call, so no statuses or flags carry over from an earlier
// run. In debug mode it runs outside the trap, so a raised error reaches the caller. Otherwise the
// trap is given False as its answer, so that a failure inside a rule counts as a refusal and not
// as a pass.
bool ValidateDependencies()
{
    if (g_DebugMode)
        return DependencyCheck().Run();
    return Trapped<bool>(QStringLiteral("Validate Dependencies"), false, [&]() -> bool {
        return DependencyCheck().Run();
    }, true);
}

} // namespace mavek
