// The two-tone systems page: one record of TwoToneTable per system on the
// record page. The format list and the standard tone lists are filled by
// the page (the tone lists by format); the format rules are those of
// TwoToneRules. The leave check, run before every move, Add, Repeat and the
// save, checks the tones and durations, the duration pairs, the tone set and
// its spacing, and writes the format with the fields.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "common/RecordPage.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "platform/Dao.h"
#include "pages/signalling/NetworkUse.h"
#include "pages/signalling/TwoToneRules.h"
#include "nls/NLS.h"
#include "transforms/RecordItems.h"
#include "ui_frmTwoTone.h"

#include <QSignalBlocker>

namespace mavek {

namespace {

using namespace twotone;

// The ident calls below pass this same number to find, tag and free an ident, so it has to stay
// one value for an ident taken here to be given back here.
constexpr int16_t kTwoToneKind = 5;
const char* const kComNetName = "Com-Net Ericsson/GE";
const char* const kQuickCall2Name = "Motorola Quick Call 2";
// Index 0 to 3 picks the letter that ends both the control names and the column names, so tone 2
// is "txtToneC" on the page and "CustToneC" in the record.
const std::array<const char*, 4> kLetters{"A", "B", "C", "D"};

// CNEFormat is listed as unbound because no field carries it: RecordShown reads it and LeaveRules
// writes it. It still stands among the repeated columns, as a copied system needs its format along
// with its tones and durations.
const app::RecordTraits kTraits{
    .table = "TwoToneTable",
    .identColumn = "TwoToneID",
    .listName = "cboTwoToneSystems",
    .entryText = "TwoTone System ID: %0s",
    .addLimitText = "Maximum number of TwoTone systems reached.",
    .repeatLimitText = "Maximum number of TwoTone systems reached.",
    .leaveText = "ValidateTwoToneSysBeforeLeaving",
    .repeatedColumns = {"CNEFormat", "CustomTone", "ToneA", "ToneB", "ToneC", "ToneD", "CustToneA", "CustToneB",
                        "CustToneC", "CustToneD", "MinFirstTone", "MaxFirstTone", "MinGapPeriod", "MaxGapPeriod",
                        "Min2ndTone", "Max2ndTone", "MinAllCallTone", "MaxAllCallTone", "DecodeIndividualCall",
                        "DecodeGroupCall", "DecodeSuperGroupCall"},
    .unboundColumns = {"CNEFormat"},
    .shared = {&g_rsTwoTone, "SELECT * FROM TwoToneTable;"}};

// The index must be below 4; the array access does not check it.
QString name(const char* prefix, size_t tone) { return QLatin1String(prefix) + QLatin1String(kLetters[tone]); }

// m_format is the state the rest hangs on. Showing a record or choosing a format sets it first;
// the tone lists, the duration limits and hints, the enabled controls and the leave check then
// follow it. A stored format arrives through RecordShown and keeps the record's values, while a
// chosen one arrives through formatChanged and replaces them with defaults.
class frmTwoTone : public app::RecordPage {
public:
    frmTwoTone()
        : RecordPage(kTraits)
    {
        // The controls must exist before the field specs are built, since findChild looks them up
        // by object name.
        ui.setupUi(this);
        std::vector<app::FieldSpec> fields;
        // Without a key the field stores nothing itself. The order of the two items matters,
        // because RecordShown selects Com-Net as index 0 and Quick Call 2 as index 1.
        fields.push_back(app::Field(ui.cboFormat, {.key = app::kNoKey,
                                                   .kind = app::FieldKind::ListText,
                                                   .items = {kComNetName, kQuickCall2Name}}));
        for (size_t t = 0; t < 4; ++t)
            fields.push_back(app::Field(findChild<QComboBox*>(name("cboStdTone", t)),
                                        {.key = name("Tone", t), .kind = app::FieldKind::ListText, .freeText = true}));
        fields.push_back(
            app::Field(ui.chkCustomFormat, {.key = "CustomTone", .kind = app::FieldKind::Check, .nonZeroIsSet = true}));
        QStringList checkOrder;
        for (size_t t = 0; t < 4; ++t) {
            // The check reads m_format when it runs, not when the field is built, so a tone typed
            // after a change of format is judged by the new format.
            fields.push_back(app::Field(findChild<QLineEdit*>(name("txtTone", t)),
                                        {.key = name("CustTone", t),
                                         .filter = FilterDecimalPointKey,
                                         .check = [this](QString& text) { return ValidateCustomTone(m_format, text); },
                                         .keepTypedOnRefusal = true,
                                         .typedLength = 20}));
            checkOrder << name("txtTone", t);
        }
        // One name serves twice: "txtMinGapPeriod" finds the control and, without its first three
        // letters, gives the column "MinGapPeriod". Renaming a duration control therefore breaks
        // its column too.
        for (int k = 0; k < kDurationFields; ++k) {
            const QString box = QString::fromLatin1(DurationBox(k));
            fields.push_back(app::Field(findChild<QLineEdit*>(box),
                                        {.key = box.mid(3),
                                         .filter = CheckForNumericKeys,
                                         .check = [this, k](QString& text) {
                                             // A single box is checked with no partner text;
                                             // LeaveRules repeats the check with the partner's.
                                             // The user can thus alter the minimum and the maximum
                                             // one after the other.
                                             return ValidatePeriod(m_format, k, text, false, {});
                                         },
                                         .typedLength = 20,
                                         .hintNow =
                                             [this, k] {
                                                 // The limits are worked out each time the hint is
                                                 // asked for, because they depend on the current
                                                 // format as well as on the field.
                                                 return app::FieldHint{
                                                     QString::number(GetToneDurationConstraint(m_format, k, Minimum)),
                                                     QString::number(GetToneDurationConstraint(m_format, k, Maximum)),
                                                     QString::number(GetToneDurationConstraint(m_format, k, Step))};
                                             }}));
            checkOrder << box;
        }
        for (const auto& [box, key] : {std::pair{ui.chkIndividualCallReceive, "DecodeIndividualCall"},
                                       {ui.chkGroupCallReceive, "DecodeGroupCall"},
                                       {ui.chkSuperGroupCallReceive, "DecodeSuperGroupCall"}})
            fields.push_back(app::Field(box, {.key = key, .kind = app::FieldKind::Check, .nonZeroIsSet = true}));
        BindRecordFields({.fields = std::move(fields), .checkOrder = checkOrder});

        Fields().OnClick(QStringLiteral("cboFormat"), [this] { formatChanged(); });
        Fields().OnClick(QStringLiteral("chkCustomFormat"), [this] { SetFeatureSet(); });
        // The reachable controls differ by tab, so the tab stops are set again at each change of
        // tab.
        connect(ui.TwoToneTab, &QTabWidget::currentChanged, this, [this] { SetTabActions(); });

        int index = 1;
        // The position in this list is the control's tab number, counted from 1. The ranges below
        // refer to these numbers, so a control added or moved here shifts them.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 ui.cboFormat, ui.cboStdToneA, ui.cboStdToneB, ui.cboStdToneC, ui.cboStdToneD, ui.chkCustomFormat,
                 ui.txtToneA, ui.txtToneB, ui.txtToneC, ui.txtToneD, ui.txtMinFirstTone, ui.txtMaxFirstTone,
                 ui.txtMinGapPeriod, ui.txtMaxGapPeriod, ui.txtMin2ndTone, ui.txtMax2ndTone, ui.txtMinAllCallTone,
                 ui.txtMaxAllCallTone, ui.chkIndividualCallReceive, ui.chkGroupCallReceive,
                 ui.chkSuperGroupCallReceive, ui.cboTwoToneSystems, ui.cmdPrev, ui.cmdNext, ui.cmdAdd, ui.cmdRepeat,
                 ui.cmdDelete})
            m_tabStops.controls.push_back({w, index++});
        // On the first tab 1 to 18 are reachable, the format, tones and durations; on the second
        // 19 to 21, the decode boxes. Numbers 22 to 27, the system list and the buttons, are
        // reachable on both.
        m_tabStops.tabs = {{.ranges = {{1, 18, true}, {19, 21, false}, {22, 27, true}}},
                           {.ranges = {{1, 18, false}, {19, 21, true}, {22, 27, true}}}};
    }

    int32_t Format() const { return m_format; }

protected:
    int NextFreeIdent() const override { return NextFreeSigSysIdent(kTwoToneKind); }
    void TagIdent(int ident) override { TagSigSysIdent(kTwoToneKind, static_cast<int16_t>(ident)); }
    void FreeIdent(int ident) override { FreeSigSysIdent(kTwoToneKind, static_cast<int16_t>(ident)); }
    void FreeAllIdents() override { g_TwoToneIdents.fill(false); }

    // A new system starts as Com-Net, so CNEFormat is 1 and the durations are the Com-Net
    // defaults. The two belong together: another starting format needs its own defaults here.
    std::vector<std::pair<QString, QVariant>> NewRecord() const override
    {
        const QString zero = LocalizeString(QStringLiteral("0.0"));
        std::vector<std::pair<QString, QVariant>> r{{QStringLiteral("CNEFormat"), 1}};
        for (size_t t = 0; t < 4; ++t)
            r.push_back({name("Tone", t), zero});
        r.push_back({QStringLiteral("CustomTone"), 0});
        for (size_t t = 0; t < 4; ++t)
            r.push_back({name("CustTone", t), zero});
        for (int k = 0; k < kDurationFields; ++k)
            r.push_back({QString::fromLatin1(DurationBox(k)).mid(3),
                         QString::number(GetToneDurationConstraint(kComNet, k, Default))});
        for (const char* decode : {"DecodeIndividualCall", "DecodeGroupCall", "DecodeSuperGroupCall"})
            r.push_back({QString::fromLatin1(decode), 1});
        return r;
    }

    bool InUse(int ident) const override
    {
        const QString type = NLSFmt(QStringLiteral("TwoTone"));
        return NetworkUses(
            [&](const Recordset& n) {
                // toInt gives 0 for text that is not a number, so the flag is tested as well;
                // otherwise an empty ident would count as ident 0.
                bool number = false;
                const int id = n->Field(QStringLiteral("RxSignallingID")).toString().trimmed().toInt(&number);
                return n->Field(QStringLiteral("RxSignallingType")).toString() == type && number && id == ident;
            },
            QStringLiteral("This TwoTone System is being used by one or more Networks and cannot be deleted."));
    }

    // The stored format into the format list and the tone lists; the stored
    // standard tones shown in them.
    void RecordShown() override
    {
        m_format = records::IsSet(RecordValue(QStringLiteral("CNEFormat"))) ? kComNet : kQuickCall2;
        {
            // With its signals blocked, setting the list cannot set off formatChanged, which would
            // put defaults over the stored tones and durations.
            const QSignalBlocker quiet(ui.cboFormat);
            ui.cboFormat->setCurrentIndex(m_format == kComNet ? 0 : 1);
        }
        // The lists are filled before the tones are shown, because filling clears them and leaves
        // nothing selected.
        PopulateToneCombos(m_format);
        for (size_t t = 0; t < 4; ++t)
            Fields().SetValue(name("cboStdTone", t), LocalizeString(RecordValue(name("Tone", t)).toString()));
    }

    bool LeaveRules() override
    {
        // k ^ 1 is the other half of a pair: 4 gives 5 and 5 gives 4. This relies on DurationBox
        // keeping partners next to each other, the first at an even index. Each pair is met from
        // both sides, and the first failure takes the focus and ends the check.
        for (int k = 0; k < kDurationFields; ++k) {
            QLineEdit* box = findChild<QLineEdit*>(QString::fromLatin1(DurationBox(k)));
            QLineEdit* partner = findChild<QLineEdit*>(QString::fromLatin1(DurationBox(k ^ 1)));
            if (!ValidatePeriod(m_format, k, box->text(), true, partner->text())) {
                box->setFocus();
                return false;
            }
        }
        // Only the tones in use are checked, the custom boxes or the standard lists; what the
        // other four hold does not stop the user from leaving.
        const bool custom = ui.chkCustomFormat->isChecked();
        const std::array<QString, 4> tones = custom ? std::array<QString, 4>{ui.txtToneA->text(), ui.txtToneB->text(),
                                                                             ui.txtToneC->text(), ui.txtToneD->text()}
                                                    : std::array<QString, 4>{
                                                          ui.cboStdToneA->currentText(), ui.cboStdToneB->currentText(),
                                                          ui.cboStdToneC->currentText(), ui.cboStdToneD->currentText()};
        if (!ValidToneSet(tones, m_format) || !TonesSpaced(tones, custom))
            return false;
        // Reached only when the checks above have passed, so a refused leave keeps the record's
        // old format. The 1 and 0 must match the way RecordShown reads the column.
        SetRecordValue(QStringLiteral("CNEFormat"), m_format == kComNet ? 1 : 0);
        return true;
    }

    void LoadValues() override
    {
        RecordPage::LoadValues();
        // The first display brings no change of tab, so the tab stops are set here.
        SetTabActions();
    }

    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("SetFeatureSet "), [this] {
            // With no record left, the controls handled here are all disabled.
            const bool any = RecordCount() > 0;
            const bool custom = any && ui.chkCustomFormat->isChecked();
            const bool standard = any && !custom;
            const bool comNet = m_format == kComNet;
            app::EnableControls({ui.cboFormat, ui.chkCustomFormat}, any);
            app::EnableControls({ui.cboStdToneA, ui.cboStdToneB, ui.cboStdToneC}, standard);
            // Tone D belongs to Com-Net alone and the all-call durations, below, to Quick Call 2
            // alone. With custom tones under Quick Call 2, custom boxes A to C and the all-call
            // boxes are enabled and both D controls are disabled.
            app::EnableControls({ui.cboStdToneD}, standard && comNet);
            app::EnableControls({ui.txtToneA, ui.txtToneB, ui.txtToneC}, custom);
            app::EnableControls({ui.txtToneD}, custom && comNet);
            app::EnableControls({ui.txtMinFirstTone, ui.txtMaxFirstTone, ui.txtMinGapPeriod, ui.txtMaxGapPeriod,
                                 ui.txtMin2ndTone, ui.txtMax2ndTone},
                                any);
            app::EnableControls({ui.txtMinAllCallTone, ui.txtMaxAllCallTone}, any && !comNet);
            app::EnableControls({ui.chkIndividualCallReceive, ui.chkGroupCallReceive, ui.chkSuperGroupCallReceive},
                                any);
        });
    }

private:
    // The user chose a format: its tone lists, its defaults, its controls.
    void formatChanged()
    {
        // Any text other than the translated Com-Net name counts as Quick Call 2.
        m_format = ui.cboFormat->currentText() == NLSFmt(QString::fromLatin1(kComNetName)) ? kComNet : kQuickCall2;
        // The order matters: filling the lists clears the selected tones, the defaults then give
        // them a value again, and the controls are enabled last from the new m_format.
        PopulateToneCombos(m_format);
        SetDefaultValues(m_format);
        SetFeatureSet();
    }

    void PopulateToneCombos(int32_t format)
    {
        app::Trapped(QStringLiteral("TwoTone - PopulateToneCombos"), [&] {
            const QStringList tones = GetToneFrequencyList(format);
            for (QComboBox* c : {ui.cboStdToneA, ui.cboStdToneB, ui.cboStdToneC, ui.cboStdToneD}) {
                const QSignalBlocker quiet(c);
                c->clear();
                c->addItems(tones);
                // No tone is left selected, so whoever calls this must set the four tones
                // afterwards, as RecordShown and SetDefaultValues do.
                c->setCurrentIndex(-1);
            }
        });
    }

    void SetDefaultValues(int32_t format)
    {
        app::Trapped(QStringLiteral("TwoTone Form - SetDefaultValues"), [&] {
            const QString zero = LocalizeString(QStringLiteral("0.0"));
            // Both the standard and the custom tones go back to zero, whichever are in use, so no
            // tone from the former format stays behind. The custom tone box itself keeps its
            // state.
            for (size_t t = 0; t < 4; ++t)
                Fields().SetValue(name("cboStdTone", t), zero);
            for (size_t t = 0; t < 4; ++t)
                Fields().SetValue(name("txtTone", t), zero);
            for (int k = 0; k < kDurationFields; ++k)
                Fields().SetValue(QString::fromLatin1(DurationBox(k)),
                                  QString::number(GetToneDurationConstraint(format, k, Default)));
        });
    }

    void SetTabActions()
    {
        app::Trapped(QStringLiteral("TwoTone Form - SetTabActions"),
                     [this] { app::SetTabStops(m_tabStops, ui.TwoToneTab->currentIndex()); });
    }

    Ui::frmTwoTone ui;
    app::TabStops m_tabStops;
    // Must change together with the format list, since the checks and hints read this value and
    // not the list.
    int32_t m_format = kComNet;
};

} // namespace

KV_PAGE(frmTwoTone)

} // namespace mavek
