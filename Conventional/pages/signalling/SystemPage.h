#pragma once
// The MDC1200 and G-Star system pages (frmMDC1200, frmGStar): twins on the
// record page, one record of MDC1200Table or GStarTable per system, the radio
// ID of an MDC1200 system in place of the ANI ID of a G-Star system. What
// they share: the key filters, what the two differ in and the page itself.

#include "Globals.h"
#include "common/HexText.h"
#include "common/RecordPage.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "pages/signalling/NetworkUse.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "validation/Validators.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>

#include <array>

namespace mavek::systems {

using app::FieldKind;

inline int16_t upperKey(int16_t key) { return static_cast<int16_t>(QChar(static_cast<char16_t>(key)).toUpper().unicode()); }

// Digits and Backspace; any other key is dropped with a beep.
inline int16_t delayKey(int16_t key)
{
    key = upperKey(key);
    if (key == 8 || (key >= '0' && key <= '9'))
        return key;
    QApplication::beep();
    return 0;
}

// Hexadecimal digits, Backspace and Enter, upper-cased; any other key is
// dropped without a beep.
inline int16_t hexKey(int16_t key)
{
    key = upperKey(key);
    return CheckForHexKeys(QString(QChar(static_cast<char16_t>(key)))) ? key : 0;
}

// What the two pages differ in.
struct SystemKind {
    int32_t pool; // the signalling-system kind of the identifier pool
    app::RecordTraits record;
    const char* type;        // the networks' transmit signalling type
    const char* inUseText;
    const char* thirdColumn; // RadioID or ANIID
    const char* thirdDefault;
    std::array<bool, 101>* idents;
};

template <class Form>
class SystemPage : public app::RecordPage {
public:
    explicit SystemPage(const SystemKind& kind)
        : RecordPage(kind.record)
        , m_kind(kind)
    {
        ui.setupUi(this);
        const bool mdc = QLatin1String(kind.thirdColumn) == QLatin1String("RadioID");
        app::FieldSpec third =
            mdc ? app::Field(findChild<QLineEdit*>("txtRadioID"),
                             {.key = "RadioID",
                              .filter = hexKey,
                              .hint = app::FieldHint{},
                              .check = [](QString& t) {
                                  if (t.isEmpty()) {
                                      NLSMsgBox(NLSFmt(QStringLiteral("Radio ID cannot be blank.")), 64);
                                      return false;
                                  }
                                  t = PadString(t, true, 4, QStringLiteral("0"));
                                  return true;
                              }})
                : app::NumericField(findChild<QLineEdit*>("txtANIID"), Numeric(), {0, 16383}, {.key = "ANIID"});
        BindRecordFields({.fields = {app::NumericField(ui.txtLeadInDelay, Numeric(), {0, 5000, 20},
                                                       {.key = "LeadInDelay", .filter = delayKey}),
                                     app::NumericField(ui.txtLeadOutDelay, Numeric(), {0, 2500, 10},
                                                       {.key = "LeadOutDelay", .filter = delayKey}),
                                     third}});
    }

protected:
    int NextFreeIdent() const override { return NextFreeSigSysIdent(m_kind.pool); }
    void TagIdent(int ident) override { TagSigSysIdent(m_kind.pool, static_cast<int16_t>(ident)); }
    void FreeIdent(int ident) override { FreeSigSysIdent(m_kind.pool, static_cast<int16_t>(ident)); }
    void FreeAllIdents() override { m_kind.idents->fill(false); }
    std::vector<std::pair<QString, QVariant>> NewRecord() const override
    {
        return {{QString::fromLatin1(m_kind.thirdColumn), QString::fromLatin1(m_kind.thirdDefault)},
                {QStringLiteral("LeadInDelay"), 500},
                {QStringLiteral("LeadOutDelay"), 0}};
    }
    bool InUse(int ident) const override
    {
        const QString type = NLSFmt(QString::fromLatin1(m_kind.type));
        return NetworkUses(
            [&](const Recordset& n) {
                return n->Field(QStringLiteral("TxSignallingType")).toString() == type &&
                       n->Field(QStringLiteral("TxSignallingID")).toString() == QString::number(ident);
            },
            QString::fromLatin1(m_kind.inUseText));
    }
    // The fields are greyed and take no focus while there is no system.
    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("SetFeatureSet "), [this] {
            const bool any = RecordCount() > 0;
            QGroupBox* setUp = this->template findChild<QGroupBox*>(QStringLiteral("fraMDC1200SetUp"));
            for (QLineEdit* e : setUp->findChildren<QLineEdit*>()) {
                e->setEnabled(any);
                QPalette p = e->palette();
                p.setColor(QPalette::Base, QApplication::palette().color(any ? QPalette::Base : QPalette::Button));
                e->setPalette(p);
            }
        });
    }

private:
    const SystemKind& m_kind;
    Form ui;
};

} // namespace mavek::systems
