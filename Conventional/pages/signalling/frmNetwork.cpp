// The networks page: one record of NetworkTable per network on the record
// page. Each network receives and sends a signalling type with a system of
// that type (the identifier lists are filled from the system tables and
// written into the record by the leave check); receiving Selcall locks the
// transmit side to Selcall and to the receive system; a change of the
// transmit type sets the network's emergency sequence and callout type at
// once. The first network added makes the tree offer the emergency page,
// deleting the last takes it away; a network that a channel uses cannot
// be deleted; the DTMF ID must name a DTMF preset before the network is
// left.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "common/RecordPage.h"
#include "func/CommonFunc.h"
#include "pages/signalling/NetworkPages.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "transforms/RecordItems.h"
#include "ui_frmNetwork.h"
#include "validation/Validators.h"

#include <QApplication>
#include <QSignalBlocker>

#include <utility>

namespace mavek {

namespace {

// The order of these codes matters: PopulateSignallingSystemIDCombo treats kSelcall to kTwoTone as
// one unbroken range of types that have a system table. They are compared with what GetNetworkCode
// returns.
constexpr int32_t kNone = 1;
constexpr int32_t kSelcall = 2;
constexpr int32_t kMDC1200 = 3;
constexpr int32_t kGStar = 4;
constexpr int32_t kTwoTone = 5;

QString word(const char* english) { return NLSFmt(QString::fromLatin1(english)); }

// The identifiers of a system table in record-set order.
QStringList systemIdents(const Recordset& systems, const QString& column)
{
    // Does not run the query again; the caller has just done so through hasRows. The walk leaves
    // the shared set past its last row.
    QStringList idents;
    if (!systems || systems->RecordCount() == 0)
        return idents;
    for (systems->MoveFirst(); !systems->Eof(); systems->MoveNext())
        idents << systems->Field(column).toString();
    return idents;
}

// Whether a record set holds rows; a missing one holds none.
bool hasRows(const Recordset& systems)
{
    if (!systems)
        return false;
    // Runs the query again before counting, so systems created on another page since then are
    // found.
    systems->Requery();
    return systems->RecordCount() > 0;
}

// The two types are bound to their columns, but the identifier lists are not: they are refilled
// whenever a type changes, and LeaveRules writes their texts. The previous types are kept so that
// a change that cannot be carried out is put back.
class frmNetwork : public NetworkRecordPage {
public:
    frmNetwork()
        : NetworkRecordPage(NetworkTraits("ValidateNetworkSysBeforeLeaving",
                                                        {"RxSignallingID", "TxSignallingID", "EmergencySequence",
                                                         "CallOutType"}))
    {
        ui.setupUi(this);
        // The receive type is bound without entries because FillLists supplies them according to
        // the radio model. The transmit list is fixed and has no TwoTone.
        BindRecordFields(
            {.fields = {ListField(ui.cboRxSignallingType, "RxSignallingType"),
                        ListField(ui.cboRxSignallingID, nullptr),
                        ListField(ui.cboTxSignallingType, "TxSignallingType", {"NONE", "Selcall", "MDC1200", "GStar"}),
                        ListField(ui.cboTxSignallingID, nullptr),
                        app::Field(ui.txtDTMFID, {.key = "DTMFID",
                                                  .filter = [](int16_t k) {
                                                      return static_cast<int16_t>(
                                                          QChar(static_cast<char16_t>(k)).toUpper().unicode());
                                                  },
                                                  .check = [this](QString& t) { return dtmfIdChecked(t); },
                                                  .keyDown = [this](int key, Qt::KeyboardModifiers mods) {
                                                      return dtmfNoneKey(key, mods);
                                                  }}),
                        CheckField(ui.chkSelectiveCallMute, "SelectiveCallMute"),
                        CheckField(ui.chkSignallingEmphasis, "SignallingEmphasis"),
                        ListField(ui.cboLeadingANI, "LeadingANI", {"Disabled", "Suppress on Busy", "Enabled"}),
                        CheckField(ui.chkRandomANI, "RandomANI"),
                        CheckField(ui.chkTrailingANI, "TrailingANI"),
                        suppressionTimer(),
                        CheckField(ui.chkProceedToTalkTone, "ProceedToTalk")},
             .checkOrder = {"txtANISuppressionTimer", "txtDTMFID"}});

        Fields().OnClick(QStringLiteral("cboRxSignallingType"), [this] { rxTypeChanged(); });
        Fields().OnClick(QStringLiteral("cboTxSignallingType"), [this] { txTypeChanged(); });
        Fields().OnClick(QStringLiteral("cboRxSignallingID"), [this] { rxIdentChanged(); });
        for (const char* ani : {"cboLeadingANI", "chkRandomANI", "chkTrailingANI"})
            Fields().OnClick(QString::fromLatin1(ani), [this] { EnableANIControls(); });
        // The controls in tab order with their tab indexes; the tab stops
        // of each tab.
        app::TabStops stops;
        // The indexes tie the controls to the ranges below: 1 to 7 for the first tab, 13 to 17 for
        // the second, and 21 to 26 for the network selector and the buttons that serve both.
        stops.controls = {
            {ui.cboRxSignallingType, 1}, {ui.cboRxSignallingID, 2}, {ui.cboTxSignallingType, 3},
            {ui.cboTxSignallingID, 4}, {ui.txtDTMFID, 5}, {ui.chkSelectiveCallMute, 6},
            {ui.chkSignallingEmphasis, 7}, {ui.cboLeadingANI, 13}, {ui.chkRandomANI, 14},
            {ui.chkTrailingANI, 15}, {ui.txtANISuppressionTimer, 16}, {ui.chkProceedToTalkTone, 17},
            {ui.cboNetworkSystems, 21}, {ui.cmdPrev, 22}, {ui.cmdNext, 23},
            {ui.cmdAdd, 24}, {ui.cmdRepeat, 25}, {ui.cmdDelete, 26}};
        stops.tabs = {{.ranges = {{1, 7, true}, {21, 26, true}}, .otherwise = false},
                      {.ranges = {{13, 17, true}, {21, 26, true}}, .otherwise = false}};
        SetTabStrip(ui.NetworkTab, std::move(stops), "Network Form - SetTabActions");
    }

    void cmdDelete_Click() override
    {
        // The base delete may end without deleting, for instance when the network is in use, so
        // the count before and after tells whether there is anything to follow up.
        const int before = RecordCount();
        NetworkRecordPage::cmdDelete_Click();
        if (RecordCount() == before)
            return;
        g_NetworkEmergencyEnabled = RecordCount() > 0;
        // The tree changes only when the last network goes. Deleting one of three leaves two, and
        // the emergency page stays on offer.
        if (RecordCount() == 0) {
            g_CurrentNetwork = 0;
            rebuildTree();
        }
    }

protected:
    // Shows its own message when it finds a channel, so a caller gets the answer with the user
    // already told. The search moves the current row of the shared g_rsChannel.
    bool InUse(int ident) const override
    {
        const Recordset& channels = g_rsChannel;
        if (!channels || channels->RecordCount() == 0)
            return false;
        const QString none = word("NONE");
        for (channels->MoveFirst(); !channels->Eof(); channels->MoveNext()) {
            const QString network = channels->Field(QStringLiteral("Network_ID")).toString();
            // Compared as numbers, so " 3" in a channel matches network 3. NONE is tested first
            // because it is no number and would convert to 0.
            if (network != none && network.trimmed().toInt() == ident) {
                app::MsgBox(
                    QStringLiteral("This Network is being used by one or more Channels and can not be deleted."), 64);
                return true;
            }
        }
        return false;
    }

    // The first network makes the tree offer the emergency page.
    void Adding() override
    {
        // Once the flag is set the tree already offers the page, so second and later networks skip
        // the rebuild.
        if (g_NetworkEmergencyEnabled)
            return;
        g_NetworkEmergencyEnabled = true;
        rebuildTree();
        if (app::Hooks().positionForm)
            app::Hooks().positionForm(this);
    }

    void FillLists() override
    {
        // English names here; each is translated as it is added, which is why the handlers compare
        // against word().
        QStringList rx{"NONE", "Selcall", "TwoTone"};
        // Radio model 14 is not offered MDC1200 for receiving.
        if (g_RadioModel != 14)
            rx << QStringLiteral("MDC1200");
        // Filling a combo box changes its current entry, which must not be taken for a new receive
        // type.
        const QSignalBlocker quiet(ui.cboRxSignallingType);
        ui.cboRxSignallingType->clear();
        for (const QString& type : rx)
            ui.cboRxSignallingType->addItem(NLSFmt(type));
    }

    void RevertValues() override
    {
        NetworkRecordPage::RevertValues();
        // Reverting can bring back or remove networks, so the flag is worked out again from the
        // count.
        g_NetworkEmergencyEnabled = RecordCount() > 0;
    }

    // The identifier lists of the network shown, filled for its stored
    // types (a receive Selcall sets the transmit type on the way).
    void RecordShown() override
    {
        // Holds rxIdentChanged off while the lists are half filled: the receive fill calls it when
        // the transmit list may still belong to the network shown before.
        m_loading = true;
        // Both types are read from the record before the first fill, because a receive type of
        // Selcall changes the transmit type box on the way.
        const QString rxType = RecordValue(QStringLiteral("RxSignallingType")).toString();
        const QString txType = RecordValue(QStringLiteral("TxSignallingType")).toString();
        PopulateSignallingSystemIDCombo(GetNetworkCode(rxType), true);
        PopulateSignallingSystemIDCombo(GetNetworkCode(txType), false);
        // The fill selects the first system, so the stored ones are selected only after both fills
        // are done.
        ShowEntry(ui.cboRxSignallingID, RecordValue(QStringLiteral("RxSignallingID")).toString());
        ShowEntry(ui.cboTxSignallingID, RecordValue(QStringLiteral("TxSignallingID")).toString());
        // The types now shown become the ones to go back to when a later change is refused.
        m_prevRxType = ui.cboRxSignallingType->currentText();
        m_prevTxType = ui.cboTxSignallingType->currentText();
        m_loading = false;
        FollowShownNetwork();
        SetFeatureSet();
    }

    // After the fields' checks: the DTMF ID names a preset; the identifier
    // lists go into the record.
    bool LeaveRules() override
    {
        const QString dtmf = ui.txtDTMFID->text();
        // NONE and a blank need no preset. Any other text must be a number found in the DTMF
        // table, so "7" without a preset 7 keeps the user on the network.
        if (dtmf != word("NONE") && !dtmf.isEmpty() && !dtmfPresetExists(dtmf)) {
            app::MsgBox(QStringLiteral("The DTMF ID of '%0:s' is invalid."), 64, {dtmf});
            ui.NetworkTab->setCurrentIndex(0);
            return false;
        }
        for (const auto& [list, column] : {std::pair{ui.cboRxSignallingID, "RxSignallingID"},
                                           std::pair{ui.cboTxSignallingID, "TxSignallingID"}}) {
            const QString text = list->currentText();
            // A list without entries has an empty text, for example when the type is unknown; it
            // is stored as NONE so the column is never left blank here.
            SetRecordValue(QString::fromLatin1(column), text.isEmpty() ? word("NONE") : text);
        }
        return true;
    }

    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("SetFeatureSet "), [this] {
            // The suppression timer and the talk tone are absent from the second branch:
            // EnableANIControls decides them in both cases.
            if (RecordCount() == 0) {
                app::EnableControls({ui.cboRxSignallingType, ui.cboRxSignallingID, ui.cboTxSignallingType,
                                     ui.cboTxSignallingID, ui.txtDTMFID, ui.chkSelectiveCallMute,
                                     ui.txtANISuppressionTimer, ui.cboLeadingANI, ui.chkRandomANI,
                                     ui.chkTrailingANI, ui.chkProceedToTalkTone, ui.chkSignallingEmphasis},
                                    false);
            } else {
                const QString rx = ui.cboRxSignallingType->currentText();
                const QString tx = ui.cboTxSignallingType->currentText();
                const bool rxSelcall = rx == word("Selcall");
                app::EnableControls({ui.cboRxSignallingType, ui.txtDTMFID, ui.cboLeadingANI, ui.chkTrailingANI,
                                     ui.chkSignallingEmphasis},
                                    true);
                // Receiving MDC1200 uses no system, so its list holds only NONE and is closed like
                // that of NONE itself. On the transmit side MDC1200 does have systems and its list
                // stays open.
                app::EnableControls({ui.cboRxSignallingID}, rx != word("MDC1200") && rx != word("NONE"));
                // With Selcall received, the transmit type and system both follow the receive
                // side, so neither can be chosen.
                app::EnableControls({ui.cboTxSignallingType}, !rxSelcall);
                app::EnableControls({ui.cboTxSignallingID}, !rxSelcall && tx != word("NONE"));
                app::EnableControls({ui.chkSelectiveCallMute}, rxSelcall || rx == word("TwoTone"));
                app::EnableControls({ui.chkRandomANI}, rxSelcall);
            }
            EnableANIControls();
        });
    }

private:
    // The ANI suppression timer; a refusal shows its tab.
    app::FieldSpec suppressionTimer()
    {
        app::FieldSpec timer =
            app::NumericField(ui.txtANISuppressionTimer, Numeric(), {0, 120}, {.key = "ANISuppressionTimer", .typedLength = 3});
        // Wraps the range check that NumericField built: it is moved into the lambda and called
        // first, then the field gets the lambda in its place. Storing the lambda without that call
        // would lose the 0 to 120 limit.
        timer.check = [this, inRange = std::move(timer.check)](QString& t) {
            if (inRange(t))
                return true;
            // The timer is on the second tab, which may be hidden when the check runs at the
            // leave.
            ui.NetworkTab->setCurrentIndex(1);
            return false;
        };
        return timer;
    }

    void rebuildTree()
    {
        if (app::Hooks().rebuildTree)
            app::Hooks().rebuildTree();
    }

    // Fills one identifier list with the systems of a type; false (the
    // lists as they were) when the type has no systems or the fill failed.
    bool PopulateSignallingSystemIDCombo(int32_t code, bool receive)
    {
        // A false answer tells the caller to put the previous type back. The side effects differ:
        // a receive fill can also force the transmit type, while a transmit fill touches only its
        // own list.
        return app::Trapped(QStringLiteral("PopulateSignallingSystemIDCombo"), false, [&] {
            QStringList idents;
            // NONE and unknown codes skip the table and go on with no identifiers: NONE gives a
            // list holding only NONE, an unknown code an empty list.
            if (code >= kSelcall && code <= kTwoTone) {
                // The last choice needs no test of its own, as the range above leaves only
                // kTwoTone.
                const std::pair<const Recordset*, const char*> table =
                    code == kSelcall   ? std::pair{&g_rsSelcall, "SelcallID"}
                    : code == kMDC1200 ? std::pair{&g_rsMDC1200, "MDC1200ID"}
                    : code == kGStar   ? std::pair{&g_rsGStar, "GStarID"}
                                       : std::pair{&g_rsTwoTone, "TwoToneID"};
                if (!hasRows(*table.first)) {
                    // Receiving MDC1200 is allowed without any system, so an empty table is no
                    // refusal there. Sending MDC1200 with the same empty table is refused.
                    if (!(receive && code == kMDC1200)) {
                        app::MsgBox(
                            QStringLiteral("No %0:s signalling systems exist. You can create them from the %0:s form"),
                            64, {GetNetworkName(code)});
                        // Returns before either list is touched, so after the caller restores the
                        // type, the list still fits it.
                        return false;
                    }
                } else {
                    idents = systemIdents(*table.first, QString::fromLatin1(table.second));
                }
            }
            QComboBox* list = receive ? ui.cboRxSignallingID : ui.cboTxSignallingID;
            {
                // The blocker ends with this inner block, before rxIdentChanged is called by hand
                // below. That way the rule runs once, on the finished list.
                const QSignalBlocker quiet(list);
                list->clear();
                // With MDC1200 systems 1 and 2, the receive list holds only NONE, while the
                // transmit list holds 1 and 2 and no NONE.
                if (code == kNone || (receive && code == kMDC1200))
                    list->addItem(word("NONE"));
                if (!(receive && code == kMDC1200))
                    list->addItems(idents);
                list->setCurrentIndex(list->count() > 0 ? 0 : -1);
            }
            if (receive) {
                rxIdentChanged();
                if (code == kSelcall) {
                    // Only the transmit type is set here. Its identifier list still has to be
                    // filled by a second call for the transmit side, as RecordShown and
                    // rxTypeChanged do.
                    setTxType(word("Selcall"));
                    g_NetworkTxSignallingType = kSelcall;
                    app::EnableControls({ui.cboTxSignallingType, ui.cboTxSignallingID}, false);
                } else {
                    app::EnableControls({ui.cboTxSignallingType}, true);
                }
            } else {
                app::EnableControls({ui.cboTxSignallingID}, code != kNone && code != kSelcall);
            }
            return true;
        });
    }

    void rxTypeChanged()
    {
        const QString t = ui.cboRxSignallingType->currentText();
        // NONE and a blank need no systems and skip the fill. When the fill fails the old type is
        // shown again and the handler stops, so the transmit side, the previous type and the
        // global code are left alone.
        if (t != word("NONE") && !t.isEmpty() && !PopulateSignallingSystemIDCombo(GetNetworkCode(t), true)) {
            Fields().SetValue(QStringLiteral("cboRxSignallingType"), m_prevRxType);
            return;
        }
        // Sending Selcall is only possible while Selcall is received, so leaving it on the receive
        // side takes the transmit side to NONE.
        if (t != word("Selcall") && ui.cboTxSignallingType->currentText() == word("Selcall")) {
            setTxType(word("NONE"));
            onlyNone(ui.cboTxSignallingID);
        }
        if (t == word("Selcall")) {
            setTxType(word("Selcall"));
            // Both lists are filled from the same table and start at its first row, so the
            // transmit system equals the receive system straight away.
            PopulateSignallingSystemIDCombo(kSelcall, false);
        }
        if (t == word("NONE"))
            onlyNone(ui.cboRxSignallingID);
        SetFeatureSet();
        // Set last, because the failed fill above needs the earlier value.
        m_prevRxType = t;
        g_NetworkRxSignallingType = GetNetworkCode(t);
    }

    void txTypeChanged()
    {
        const QString t = ui.cboTxSignallingType->currentText();
        // SetFeatureSet closes the transmit type while Selcall is received, so a user can pick
        // Selcall here only with another receive type, and that choice is put back.
        if (t == word("Selcall") && ui.cboRxSignallingType->currentText() != word("Selcall")) {
            app::MsgBox(QStringLiteral("The Rx Signalling Type must be to 'Selcall' first."), 64);
            setTxType(m_prevTxType);
            return;
        }
        if (t != word("NONE") && !t.isEmpty()) {
            if (!PopulateSignallingSystemIDCombo(GetNetworkCode(t), false))
                setTxType(m_prevTxType);
        } else {
            onlyNone(ui.cboTxSignallingID);
        }
        // Read again because a failed fill has put the previous type back. The test below then
        // finds no change, and the emergency columns stay as they are.
        const QString shown = ui.cboTxSignallingType->currentText();
        if (shown != m_prevTxType) {
            // The emergency sequence follows the transmit signalling at once.
            const bool useDtmf = records::IsSet(RecordValue(QStringLiteral("UseDTMF")));
            // G-Star takes the ANI ID of the system now selected, even with the DTMF override
            // ticked. If that system has ANI ID 1, the sequence becomes "1". Any other new type
            // clears the sequence, unless the override is ticked and the sequence is DTMF.
            if (shown == word("GStar"))
                SetRecordValue(QStringLiteral("EmergencySequence"), gStarANI(ui.cboTxSignallingID->currentText()));
            else if (!useDtmf)
                SetRecordValue(QStringLiteral("EmergencySequence"), QString(""));
            // No type and no override means nothing can be sent, the same state in which the
            // emergency page closes its callout fields.
            if (shown == word("NONE") && !useDtmf)
                SetRecordValue(QStringLiteral("CallOutType"), word("Disabled"));
        }
        SetFeatureSet();
        m_prevTxType = shown;
        g_NetworkTxSignallingType = GetNetworkCode(shown);
    }

    // With Selcall on both sides the transmit system is the receive system.
    void rxIdentChanged()
    {
        if (m_loading)
            return;
        // A transmit list still at NONE has no systems to select from, so it is left alone until
        // it has been filled.
        if (ui.cboRxSignallingType->currentText() == word("Selcall") &&
            ui.cboTxSignallingType->currentText() == word("Selcall") &&
            ui.cboTxSignallingID->currentText() != word("NONE")) {
            ShowEntry(ui.cboTxSignallingID, ui.cboRxSignallingID->currentText());
            app::EnableControls({ui.cboTxSignallingID}, false);
        }
    }

    void EnableANIControls()
    {
        const QString leading = ui.cboLeadingANI->currentText();
        // A blank counts as off, and "Suppress on Busy" counts as on just like "Enabled".
        const bool leadingOn = leading != word("Disabled") && !leading.isEmpty();
        const bool any = RecordCount() > 0;
        // One active ANI of the three is enough to open the timer, while the talk tone below needs
        // the leading one.
        app::EnableControls({ui.txtANISuppressionTimer},
                            any && (leadingOn || ui.chkTrailingANI->isChecked() || ui.chkRandomANI->isChecked()));
        app::EnableControls({ui.chkProceedToTalkTone}, any && leadingOn);
    }

    // The transmit type shown, as the page's own write (no click rule).
    void setTxType(const QString& type)
    {
        Fields().SetValue(QStringLiteral("cboTxSignallingType"), type);
        // Taken from the box and not from the argument, so the remembered type is the one really
        // shown.
        m_prevTxType = ui.cboTxSignallingType->currentText();
    }

    static void onlyNone(QComboBox* list)
    {
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItem(word("NONE"));
        list->setCurrentIndex(0);
    }

    // Gives an empty text when the system is not found, which leaves the emergency sequence blank.
    static QString gStarANI(const QString& ident)
    {
        const Recordset& systems = g_rsGStar;
        if (!systems || systems->RecordCount() == 0)
            return QString("");
        for (systems->MoveFirst(); !systems->Eof(); systems->MoveNext())
            if (systems->Field(QStringLiteral("GStarID")).toString() == ident)
                return systems->Field(QStringLiteral("ANIID")).toString();
        return QString("");
    }

    static bool dtmfPresetExists(const QString& ident)
    {
        bool number = false;
        const int wanted = ident.trimmed().toInt(&number);
        // Text that is no number can name no preset, so the table is not even queried for it.
        if (!number || !hasRows(g_rsDTMF))
            return false;
        for (g_rsDTMF->MoveFirst(); !g_rsDTMF->Eof(); g_rsDTMF->MoveNext()) {
            bool ok = false;
            // Compared as numbers, so "07" finds preset 7. The ok flag matters for a wanted 0,
            // since a stored text that is no number also converts to 0.
            if (g_rsDTMF->Field(QStringLiteral("DTMF_ID")).toString().trimmed().toInt(&ok) == wanted && ok)
                return true;
        }
        return false;
    }

    // A blank DTMF ID becomes NONE while networks exist; never refused.
    bool dtmfIdChecked(QString& text) const
    {
        // Text of spaces counts as blank. Whether the number names a preset is left to LeaveRules,
        // so the user can move between fields with an ID not yet valid.
        if (RecordCount() > 0 && text.trimmed().isEmpty())
            text = word("NONE");
        return true;
    }

    // The first letter of NONE typed into the DTMF ID gives NONE.
    bool dtmfNoneKey(int key, Qt::KeyboardModifiers mods)
    {
        const QString initial = NLSNoneInitial();
        // Shift and the keypad flag are ignored, while a combination such as Ctrl+N is left alone
        // for its usual use.
        if (initial.isEmpty() || (mods & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier)
            return false;
        // Qt's key codes for letters equal their capital letter codes, 78 for N, so the initial is
        // raised to upper case before comparing.
        if (key != initial.at(0).toUpper().unicode())
            return false;
        ui.txtDTMFID->setText(word("NONE"));
        return true;
    }

    Ui::frmNetwork ui;
    // The last types that were shown and accepted; a refused change puts them back.
    QString m_prevRxType;
    QString m_prevTxType;
    // True only while RecordShown fills the lists.
    bool m_loading = false;
};

} // namespace

KV_PAGE(frmNetwork)

} // namespace mavek
