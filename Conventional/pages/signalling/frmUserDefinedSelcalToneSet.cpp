// User-defined selcall tone set page: the radio's one user-defined set of
// sixteen tones, either based on a standard set (its frequencies fixed, the
// digits re-assigned) or user defined (the digits 0 to F in order, each
// frequency chosen from the selcall tone table so that no two tones'
// decoder ranges overlap). The page can be edited only while a selcall
// system uses the user-defined set.
//
// The selcall tone table governs only the user-defined way: a set based on
// a standard set takes its frequencies and decoder ranges from that set's
// own table (CCIR has 1540 and 1640 Hz, which the selcall tone table lacks),
// so the default set, based on CCIR, saves as it stands.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "link/CommsFunc.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "pages/signalling/SelcallRules.h"
#include "func/SelcallSequences.h"
#include "func/SelcallTones.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "ui_frmUserDefinedSelcalToneSet.h"
#include "platform/Numbers.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <optional>

namespace mavek {

namespace {

using app::FieldKind;

constexpr int kRows = 16;
constexpr int16_t kUserDefined = 9;
// The frequencies "User Defined" starts from: every third entry of the
// selcall tone table.
const std::array<const char*, kRows> kStartingFrequencies = {"023B", "02A8", "02E5", "0339", "0375", "03CA",
                                                             "0410", "0443", "048C", "04F6", "0538", "05A6",
                                                             "06D3", "0744", "07CB", "083E"};
// The list's standard sets, in the list's order.
const std::array<const char*, 9> kListedSets = {"CCIR",  "EEA",   "EIA",    "NATEL",  "DZVEI",
                                                "PZVEI", "ZVEI-I", "ZVEI-II", "ZVEI-III"};

QString freqName(int n) { return QStringLiteral("txtFreq_%1").arg(n); }
QString toneName(int n) { return QStringLiteral("txtTone_%1").arg(n); }
QString userDefined() { return NLSFmt(QStringLiteral("User Defined")); }
QString basedOn(const char* set) { return NLSFmt(QStringLiteral("Based on %0:s"), QStringList{QString::fromLatin1(set)}); }
std::optional<int> wholeNumber(const QString& text)
{
    const std::optional<double> v = plat::TryLocaleNumber(text, {plat::NumberForm::Whole, QString(), true});
    return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
}

class frmUserDefinedSelcalToneSet : public ConfigPage {
public:
    frmUserDefinedSelcalToneSet()
        : ConfigPage()
    {
        ui.setupUi(this);
        std::vector<app::FieldSpec> fields;
        fields.push_back(app::Field(ui.cboToneSetDefine, {.kind = FieldKind::ListText, .freeText = true}));
        QStringList saveOrder{QStringLiteral("cboToneSetDefine")};
        for (int n = 0; n < kRows; ++n) {
            m_freq[n] = findChild<QLineEdit*>(freqName(n));
            m_tone[n] = findChild<QLineEdit*>(toneName(n));
            fields.push_back(app::Field(m_freq[n], {.key = QStringLiteral("txtFreq%1").arg(n),
                                                    .filter = CheckForNumericKeys,
                                                    .check = selcall::EnabledOnly([this, n](QString& t) { return frequencyCheck(n, t); })}));
            fields.push_back(app::Field(m_tone[n], {.key = QStringLiteral("txtTone%1").arg(n),
                                                    .filter = [](int16_t key) { return toneKey(key); },
                                                    .check = selcall::EnabledOnly([this, n](QString& t) { return toneCheck(n, t); })}));
            saveOrder << freqName(n) << toneName(n);
            m_tone[n]->installEventFilter(this);
        }
        BindFields({.fields = std::move(fields), .saveOrder = saveOrder});
        Fields().OnClick(QStringLiteral("cboToneSetDefine"), [this] { wayChosen(); });
    }

protected:
    void FillLists() override
    {
        ui.cboToneSetDefine->clear();
        for (const char* set : kListedSets)
            ui.cboToneSetDefine->addItem(basedOn(set));
        ui.cboToneSetDefine->addItem(userDefined());
    }

    void LoadValues() override { loadRows(true); }
    void RevertValues() override { loadRows(false); }
    void SetFeatureSet() override { DisplayToneSet(); }

    void SaveDataBody() override
    {
        app::SetFormValid(false);
        if (!Fields().CheckField(toneName(m_lastTone)))
            return;
        for (QLineEdit* const* boxes : {m_freq.data(), m_tone.data()}) {
            const bool frequencies = boxes == m_freq.data();
            for (int a = 0; a < kRows; ++a)
                for (int b = a + 1; b < kRows; ++b)
                    if (boxes[a]->text() == boxes[b]->text()) {
                        app::MsgBox(frequencies ? QStringLiteral("All frequencies must be unique")
                                                : QStringLiteral("All tones must be unique"),
                                    48);
                        boxes[b]->setFocus();
                        return;
                    }
        }
        if (ui.cboToneSetDefine->currentText() == userDefined()) {
            for (int n = 0; n < kRows; ++n) {
                std::optional<Codes> own = codes(m_freq[n]->text());
                if (!own)
                    return;
                for (int m = 0; m < kRows; ++m) {
                    if (m == n)
                        continue;
                    const std::optional<Codes> other = codes(m_freq[m]->text());
                    if (!other) {
                        m_freq[m]->setFocus();
                        return;
                    }
                    if (overlap(m_freq[n]->text(), *own, m_freq[m]->text(), *other)) {
                        app::MsgBox(QStringLiteral("Invalid frequency, overlaps with frequency %0:s."), 64,
                                    {m_freq[m]->text()});
                        const bool nLower = wholeNumber(m_freq[n]->text()) < wholeNumber(m_freq[m]->text());
                        (nLower ? m_freq[n] : m_freq[m])->setFocus();
                        return;
                    }
                }
            }
        }
        // The 33 keys together or none.
        plat::dao::InTransaction(app::PageDatabase(), [this] { WriteValues(); });
        SetNodeImage(1);
        app::SetFormValid(true);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            for (int n = 0; n < kRows; ++n)
                if (watched == m_tone[n])
                    m_lastTone = n;
        return ConfigPage::eventFilter(watched, event);
    }

private:
    struct Codes {
        int16_t low = 0;
        int16_t high = 0;
    };

    // The rows as stored, up to the first key that is missing; then the
    // way. A missing way shows "Based on CCIR" and, at load, fills the rows
    // from CCIR.
    void loadRows(bool fillMissingWay)
    {
        const auto loadUpTo = [this](const char* prefix, const std::array<QLineEdit*, kRows>& boxes) {
            for (int n = 0; n < kRows; ++n) {
                const QString value = GetStaticData(QString::fromLatin1(prefix) + QString::number(n));
                if (value == QLatin1String("X"))
                    return;
                Fields().SetValue(boxes[n]->objectName(), value);
            }
        };
        loadUpTo("txtFreq", m_freq);
        loadUpTo("txtTone", m_tone);
        const QString way = GetStaticData(QStringLiteral("cboToneSetDefine"));
        if (way != QLatin1String("X")) {
            Fields().SetValue(QStringLiteral("cboToneSetDefine"), way);
            return;
        }
        Fields().SetValue(QStringLiteral("cboToneSetDefine"), basedOn("CCIR"));
        if (fillMissingWay)
            fillRows();
    }

    void wayChosen()
    {
        app::Trapped(QStringLiteral("cboToneSetDefine_Click "), [this] {
            fillRows();
            DisplayToneSet();
        });
    }

    // The rows of the chosen way: a standard set's frequencies in ascending
    // order with their digits, or the starting frequencies of "User
    // Defined" (its digits are set by DisplayToneSet).
    void fillRows()
    {
        const int16_t code = ReturnToneSetValue(ui.cboToneSetDefine->currentText());
        for (int n = 0; n < kRows; ++n) {
            if (code == kUserDefined) {
                Fields().SetValue(freqName(n),
                                  ConvATwoByteHexNumToInteger(QString::fromLatin1(kStartingFrequencies[n])));
                continue;
            }
            if (code < 0 || code > 8)
                return;
            const auto digit = static_cast<int16_t>(g_ToneSetFrequencyOrder[code][n].toInt());
            Fields().SetValue(freqName(n), QString::number(ConHexNumToLng(ReturnToneSetFreq(code, digit, 0))));
            Fields().SetValue(toneName(n), ReturnToneString(digit));
        }
    }

    void DisplayToneSet()
    {
        const bool used = IsUserDefinedToneSetUsed();
        app::EnableControls({ui.cboToneSetDefine}, used);
        const bool user = used && ui.cboToneSetDefine->currentText() == userDefined();
        ui.lblFreq->setEnabled(user);
        ui.lblTone->setEnabled(used && !user);
        for (int n = 0; n < kRows; ++n) {
            app::EnableControls({m_freq[n]}, user);
            app::EnableControls({m_tone[n]}, used && !user);
            if (user) {
                const QString digit = QString::number(n, 16).toUpper();
                if (m_tone[n]->text() != digit)
                    Fields().SetValue(toneName(n), digit);
            }
        }
    }

    // The decoder codes of a frequency of the selcall tone table (the look-up
    // shows its message when there are none).
    static std::optional<Codes> codes(const QString& frequency)
    {
        if (!wholeNumber(frequency)) {
            app::MsgBox(QStringLiteral("Not a valid User Defined Tone."), 64);
            return std::nullopt;
        }
        Codes c;
        if (!LookUpUserDefinedTone(frequency, c.low, c.high))
            return std::nullopt;
        return c;
    }
    // The low code of the higher tone not above the high code of the lower.
    static bool overlap(const QString& a, const Codes& ca, const QString& b, const Codes& cb)
    {
        const bool aHigher = wholeNumber(a).value_or(0) > wholeNumber(b).value_or(0);
        const Codes& higher = aHigher ? ca : cb;
        const Codes& lower = aHigher ? cb : ca;
        return higher.low <= lower.high;
    }

    bool frequencyCheck(int n, QString& text)
    {
        return app::Trapped<bool>(QStringLiteral("txtFreq Validate"), false, [&] {
            if (!wholeNumber(text)) {
                app::MsgBox(QStringLiteral("Invalid Frequency, must be numeric."), 64);
                return false;
            }
            for (int m = 0; m < kRows; ++m)
                if (m != n && m_freq[m]->text() == text) {
                    app::MsgBox(QStringLiteral("All frequencies must be unique"), 48);
                    return false;
                }
            const std::optional<Codes> own = codes(text);
            if (!own)
                return false;
            for (int m = 0; m < kRows; ++m) {
                if (m == n)
                    continue;
                const std::optional<Codes> other = codes(m_freq[m]->text());
                if (!other)
                    return false;
                if (overlap(text, *own, m_freq[m]->text(), *other)) {
                    app::MsgBox(QStringLiteral("Invalid frequency, overlaps with frequency %0:s."), 64,
                                {m_freq[m]->text()});
                    return false;
                }
            }
            return true;
        });
    }

    // Hex digits, Backspace and Enter; anything else is dropped quietly.
    static int16_t toneKey(int16_t key)
    {
        if (key == 9)
            return key;
        key = static_cast<int16_t>(QChar(static_cast<char16_t>(key)).toUpper().unicode());
        return CheckForHexKeys(QString(QChar(static_cast<char16_t>(key)))) ? key : int16_t{0};
    }

    // One hex digit; a digit another row holds swaps with this row's.
    bool toneCheck(int n, QString& text)
    {
        return app::Trapped<bool>(QStringLiteral("txtTone_Validate "), false, [&] {
            text = text.toUpper();
            static const QString hex = QStringLiteral("0123456789ABCDEF");
            if (text.size() != 1 || !hex.contains(text)) {
                app::MsgBox(QStringLiteral("Not a valid Tone."), 64);
                return false;
            }
            const QString previous = Fields().OldText(toneName(n));
            for (int m = 0; m < kRows; ++m)
                if (m != n && m_tone[m]->text() == text)
                    Fields().SetValue(toneName(m), previous);
            return true;
        });
    }

    Ui::frmUserDefinedSelcalToneSet ui;
    std::array<QLineEdit*, kRows> m_freq{};
    std::array<QLineEdit*, kRows> m_tone{};
    int m_lastTone = 0;
};

} // namespace

KV_PAGE(frmUserDefinedSelcalToneSet)

} // namespace mavek
