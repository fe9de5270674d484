// The radio-wide sections (specifications, general options, the radio
// menu tree) and one network's key settings and user-selectable settings.
#include "report/ReportKit.h"

#include "validation/Validators.h"

#include <memory>
#include <set>

#include <QScopeGuard>

namespace ralun {

using namespace report;

// Answers two kinds of call: 0 writes the section, while any other number returns before anything
// reaches the print file. PrintPage makes both calls in a row for this page, so the test for 0 is
// what keeps the specifications from appearing twice.
void PrintSpecifications(int16_t network)
{
    // The section has no per-network part.
    if (network != 0)
        return;
    TrappedVoid(QStringLiteral("PrintSpecifications"), [] {
        OpenSection(tr("Radio Specifications"), 20);
        const plat::dao::Recordset& rs = Current(g_rsCommonData);
        Field("Product Code", QStringLiteral("KV") + Need(rs, "RadioModel"));
        Field("Radio Band", Need(rs, "RadioBand"));
        Field("Radio Model", Need(rs, "RadioModel"));
        Field("Radio Serial Number", Need(rs, "RadioSerialNumber"));
        Field("Radio Message Language", Need(rs, "RadioMessageLanguage"));
        // The PIN itself is never printed.
        Field("User Security PIN", app::MaskedPin(Need(rs, "UserSecurityPIN"), tr("NONE")));
        Field("MPT Dynamic Regrouping", Need(rs, "MPTDynRegroup"));
        Field("Manufacturer's Code", Need(rs, "ManufacturersCode"));
        Field("Model Code", Need(rs, "ModelCode"));
        Field("Electronic Serial Number", Need(rs, "ESN"));
        // Outside factory mode these four fields are not read at all, so a Null in one of them, on
        // which Need fails, cannot end the section there.
        if (g_FactoryMode) {
            Field("ESSN", Need(rs, "ESSN"));
            Field("Bandwidth", Need(rs, "BandWidth"));
            Field("Limit Frequencies", Need(rs, "BarAccess"));
            Field("Rx Partition Frequency", Need(rs, "BarFrequency") + QStringLiteral(" MHz"));
            Blank();
        }
    });
}

// Radio-wide, so it takes no network and PageSectionTable wraps it to fit the writer signature.
// The stored tone choice selects one of three forms: the volume levels again, one pair of tone
// volumes, or a table with a row per tone. A stored text that equals none of the three
// translations prints no tone lines, and the section goes on with the board option.
void PrintGeneralOptions()
{
    TrappedVoid(QStringLiteral("PrintGeneralOptions"), [] {
        OpenSection(tr("General Options"), 17);
        const plat::dao::Recordset& rs = Current(g_rsCommonData);
        Field("Use External Mic", EnabledText(rs, "UseExtMic"));
        Field("Minimum Volume Level", Need(rs, "MinVolumeLevel"));
        Field("Maximum Volume Level", Need(rs, "MaxVolumeLevel"));
        Field("Scrambler Inversion Frequency", Need(rs, "ScramblerFrequency"));
        Field("Enhanced Audio", EnabledText(rs, "EnhancedAudio"));
        Field("Flat Audio", EnabledText(rs, "FlatAudio"));
        // The stored choice is the text of the language it was made in.
        const QString tones = Need(rs, "AudIndSelect");
        if (tones == tr("Radio")) {
            Field("Minimum Tone Volume", Need(rs, "MinVolumeLevel"));
            Field("Maximum Tone Volume", Need(rs, "MaxVolumeLevel"));
        } else if (tones == tr("All")) {
            Field("Minimum Tone Volume", Need(rs, "MinToneVolume"));
            Field("Maximum Tone Volume", Need(rs, "MaxToneVolume"));
        } else if (tones == tr("Individual")) {
            // Written out here instead of through Grid, which writes nothing for an empty set: the
            // rules, markers and header appear even when there are no tone rows.
            Text(Rule(QLatin1Char('_'), 91));
            Text(app::kGridStart);
            Text(tr("Audible Tone                            Min Volume Max Volume"));
            Blank();
            plat::dao::Recordset& t = First(g_rsAudibleToneData);
            if (t.RecordCount() > 0)
                for (t.MoveFirst(); !t.Eof(); t.MoveNext()) {
                    // Tone numbers count from 1 and the name list from 0, so ToneID 1 takes
                    // element 0. Zero, a number above the size of the list, or text that is not an
                    // integer (toInt leaves ok false) raises before the subscript is used; without
                    // the test it would read outside the list.
                    bool ok = false;
                    const int id = Need(t, "ToneID").toInt(&ok);
                    if (!ok || id < 1 || id > static_cast<int>(g_AudibleIndicatorNames.size()))
                        plat::Raise(plat::ErrNo::SubscriptOutOfRange,
                                    plat::StandardDescription(plat::ErrNo::SubscriptOutOfRange));
                    // The widths follow the English header: the name fills columns 1 to 40, the
                    // minimum starts at 41 under Min Volume and the maximum at 52 under Max
                    // Volume. A changed width needs the header's blanks changed with it.
                    Text(Column(g_AudibleIndicatorNames[static_cast<size_t>(id - 1)], 40) +
                         Column(Need(t, "MinimumVolume"), 11) + Column(Need(t, "MaximumVolume"), 5));
                }
            Text(app::kGridStop);
            Text(Rule(QLatin1Char('_'), 91));
        }
        Blank();
        // The raw code is kept because the encryption test below compares it, not the translated
        // text. Code 2 prints Encryption and then the two encryption fields, 1 prints Man Down,
        // and any other code prints None.
        const QString board = Value(rs, "BoardOption");
        Field("Board Option", Mapped(board, {{"1", "Man Down"}, {"2", "Encryption"}}, "None"));
        if (board == QLatin1String("2")) {
            Field("Number of Encryption Codes", Need(rs, "NumEncryptionCodes"));
            Field("Display Encryption Codes", EnabledText(rs, "DisplayEncryptionCode"));
        }
    });
}

// The order matters: OpenNetworkSection makes the network current before the record is taken from
// g_rsNonGridData. The top key and short menu fields are read just for the two models tested
// below.
void PrintKeySettings(int16_t network)
{
    // Trapped in a debug run too.
    TrappedVoid(
        QStringLiteral("PrintKeySettings"),
        [&] {
            // The rule length is fixed and fits the English title with a one-digit number: for
            // network 3 the title has 26 characters, for network 12 it has 27 and the rule stays
            // at 26.
            OpenNetworkSection(network, "Key Settings For Network %0:s", 26);
            const plat::dao::Recordset& rs = Current(g_rsNonGridData);
            Field("Function Key One Short Press", Need(rs, "FuncKey1Short"));
            Field("Function Key One Long Press", Need(rs, "FuncKey1Long"));
            Field("Function Key Two Short Press", Need(rs, "FuncKey2Short"));
            Field("Function Key Two Long Press", Need(rs, "FuncKey2Long"));
            // The KV4735 and the KV4740 have the top key and the short menu.
            if (g_RadioModel == 18 || g_RadioModel == 19) {
                Field("Top Key Short Press", Need(rs, "TopKeyShort"));
                Field("Top Key Long Press", Need(rs, "TopKeyLong"));
                if (ValidateKeySettings(tr("Short Menu Key"))) {
                    Field("Short Menu 1", Need(rs, "ShortMenu1"));
                    Field("Short Menu 2", Need(rs, "ShortMenu2"));
                    Field("Short Menu 3", Need(rs, "ShortMenu3"));
                }
            }
            Field("External Function Key 1 Short Press", Need(rs, "ExternalFuncKey1Short"));
            Field("External Function Key 1 Long Press", Need(rs, "ExternalFuncKey1Long"));
            Field("External Function Key 2 Short Press", Need(rs, "ExternalFuncKey2Short"));
            Field("External Function Key 2 Long Press", Need(rs, "ExternalFuncKey2Long"));
            Field("Cancel SOS Overrides Func.", Need(rs, "CancelSOSOverride"));
            Field("Keypad Lock Disables PTT", EnabledText(rs, "KLDPTT"));
            Field("Keypad Lock Disables Function Keys", EnabledText(rs, "KLDFunctionKeys"));
            Field("Keypad Lock Disables Numeric Keys", EnabledText(rs, "KLDNumber"));
            Field("Keypad Lock Disables Menu Keys", EnabledText(rs, "KLDModeKeys"));
            Field("Keypad Lock Disables Ext. PTT", EnabledText(rs, "KLDExternalPTT"));
            Field("Keypad Lock Disables Ext. Function Keys", EnabledText(rs, "KLDExternalFunction"));
        },
        true);
}

// Prints one network's settings from a table of label, field and conversion; the order of the rows
// is the order of the lines. The trap surrounds the whole loop, so a field that fails ends the
// section there.
void PrintUserSelectable(int16_t network)
{
    TrappedVoid(QStringLiteral("PrintUserSelectable"), [&] {
        OpenNetworkSection(network, "User Selectable Parameters For Network %0:s", 40);
        const plat::dao::Recordset& rs = Current(g_rsNonGridData);
        // How a stored value becomes text: Stored prints it as it is, Enabled turns it into
        // Enabled or Disabled, and Seconds adds the unit, so a backlighting timer of 10 reads 10
        // sec.
        enum Kind { Stored, Enabled, Seconds };
        const struct {
            const char* label;
            const char* field;
            Kind kind;
        } lines[] = {
            {"Network Name", "NetworkName", Stored},
            {"Display Radio Information on Power-up", "DisplayID", Enabled},
            {"Channel Display", "ChannelDisplay", Enabled},
            {"Channel Display with Group", "ChannelDisplayGroup", Enabled},
            {"Menu Button Initiates Call", "MenuInitiatesCall", Enabled},
            {"Initial Low Power Transmit Setting", "LowPowerTransmitControl", Enabled},
            {"Audio Noise Reduction", "AudioNoiseReduction", Enabled},
            {"Reregister on Power-up", "ReRegisterPowerUp", Stored},
            {"Initial Dynamic Power Setting", "DynamicPowerControl", Enabled},
            {"Dynamic Power Reduction Level", "PowerReductionLevel", Stored},
            {"Power-up Message Line 1", "PowerUpMessageLine1", Stored},
            {"Power-up Message Line 2", "PowerUpMessageLine2", Stored},
            {"Night Operation Backlighting", "NightOperationBacklighting", Enabled},
            {"Backlighting Timer", "BacklightingTimer", Seconds},
            {"Keypress Confidence Tones", "KeyPressConfidenceTones", Enabled},
            {"Toneset", "Toneset", Stored},
            {"Individual Ring Pattern", "IndividualCallPattern", Stored},
            {"PABX Ring Pattern", "PABXCallPattern", Stored},
            {"PSTN Ring Pattern", "PSTNCallPattern", Stored},
            {"Emergency Ring Pattern", "EmergencyCallPattern", Stored},
            {"Include Ring Pattern", "IncludeCallPattern", Stored},
            {"FOACSU Alert Duration", "FOACSUAlertDuration", Stored},
            {"Mimic FOACSU", "MimicFOACSU", Stored},
            {"Audible Indicators - Enabled", "AudibleIndicators", Enabled},
            {"Audible Indicators Level", "AudibleIndicatorsLevel", Stored},
            {"Tone on Individual Calls", "IndividualTones", Enabled},
            {"Tone on Group Calls", "GroupTones", Enabled},
            {"Tone on Emergency Calls", "EmergencyTones", Enabled},
            {"Tone on Queue Call", "QueueTones", Enabled},
            {"Out of Service Indicator - Enabled", "EnableOutOfServiceIndicator", Enabled},
            {"Service Loss Duration", "ServiceLossDuration", Stored},
            {"SDM Ring Pattern", "SDMCallPattern", Stored},
            {"SDM Alert Duration", "SDMAlertDuration", Stored},
            {"Status Ring Pattern", "StatusCallPattern", Stored},
            {"Status Alert Duration", "StatusAlertDuration", Stored},
        };
        for (const auto& l : lines) {
            switch (l.kind) {
            case Stored:
                Field(l.label, Need(rs, l.field));
                break;
            case Enabled:
                Field(l.label, EnabledText(rs, l.field));
                break;
            case Seconds:
                Field(l.label, WithUnit(Value(rs, l.field), "sec"));
                break;
            }
        }
    });
}

namespace {

// One menu of the tree at its depth: its entries the current model has, in
// menu order, each sub-menu's entries under it four blanks further in and a
// blank line after them. enclosing holds the menus on the way down; a
// sub-menu that leads back to one of them is reported and not followed.
void PrintMenuLevel(int menu, int depth, std::set<int>& enclosing)
{
    // Each level has its own trap, so outside a debug run a failure in a sub-menu is reported
    // there and the enclosing level carries on with its next entry.
    TrappedVoid(QStringLiteral("PrintRadioMenuTree PrintMenuLevel"), [&] {
        // Must come before the insert below, or a menu would find itself. If menu 1 opens 3 and 3
        // opens 1, the set holds 1 and 3 when 1 comes up again, and this raise stops the endless
        // recursion.
        if (enclosing.count(menu))
            plat::Raise(plat::ErrNo::InvalidProcedureCall,
                        QStringLiteral("The radio menu %1 leads back to a menu that encloses it").arg(menu));
        if (!g_DB)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet, plat::StandardDescription(plat::ErrNo::ObjectVariableNotSet));
        // The model name and the menu number fill the two question marks in that order. Each level
        // opens its own record set, so a recursive call does not move the position of the loop
        // that made it.
        std::unique_ptr<plat::dao::Recordset> rs = g_DB->OpenRecordset(
            QStringLiteral("SELECT * FROM RadioMenuTreeCurrent WHERE instr(ModelList, ?) > 0 AND Menu = ? "
                           "ORDER BY MenuOrder"),
            plat::dao::Snapshot, {RadioModelName(), menu});
        enclosing.insert(menu);
        // Takes the menu out again however the level ends, so the same sub-menu may hang under two
        // different branches. Being created after the loop test, it does not remove the enclosing
        // call's entry when that test raises.
        const auto leave = qScopeGuard([&enclosing, menu] { enclosing.erase(menu); });
        // Gives 1 blank at depth 0, 5 at depth 1 and 9 at depth 2.
        const QString indent(4 * depth + 1, QLatin1Char(' '));
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString label = Value(*rs, "CurrentLabel");
            if (Value(*rs, "MFlag") != QLatin1String("M")) {
                // An empty tick counts as not ticked.
                const QString checked = Value(*rs, "Checked").trimmed();
                // Checked may hold a number or a word: 0 and False in any letter case count as
                // unticked, while 1, -1 or True counts as ticked.
                const bool ticked = !checked.isEmpty() && checked != QLatin1String("0") &&
                                    checked.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
                Text(indent + label + (ticked ? QStringLiteral(" (Checked)") : QStringLiteral(" (Unchecked)")));
                continue;
            }
            Text(indent + label);
            bool ok = false;
            // A target that is not an integer ends this level, not just this entry, because the
            // raise leaves the loop.
            const int sub = Need(*rs, "SubMenuFunc").toInt(&ok);
            if (!ok)
                plat::Raise(plat::ErrNo::TypeMismatch, plat::StandardDescription(plat::ErrNo::TypeMismatch));
            PrintMenuLevel(sub, depth + 1, enclosing);
            Blank();
        }
        rs->Close();
    });
}

} // namespace

// Starts at menu 1 with no enclosing menus and frames the tree with grid markers and rules. Since
// each menu level traps its own failures, the closing marker, the rule and the List Operation line
// still follow a tree that broke off outside a debug run.
void PrintRadioMenuTree()
{
    TrappedVoid(QStringLiteral("PrintMenuTree"), [] {
        // One blank only, and the title stays English.
        Blank();
        Text(QStringLiteral("User Defined Menu "));
        Text(Rule(QLatin1Char('='), 17));
        Blank();
        Text(Rule(QLatin1Char('_'), 53));
        Text(app::kGridStart);
        Blank();
        std::set<int> enclosing;
        PrintMenuLevel(1, 0, enclosing);
        Blank();
        Text(app::kGridStop);
        Text(Rule(QLatin1Char('_'), 53));
        Blank();
        Field("List Operation", Need(Current(g_rsCommonData), "MenuWrap"));
        Blank();
    });
}

} // namespace ralun
