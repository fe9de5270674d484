// The squelch limits editor.
#include "pages/frmEditSquelch.h"

#include "Globals.h"
#include "common/BusyState.h"
#include "common/PageTree.h"
#include "data/BandData.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "common/Trap.h"
#include "platform/Dao.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "pagefunc/BusyState.h"
#include "nls/NLS.h"
#include "platform/Numbers.h"

#include <QLineEdit>

#include <optional>
#include <utility>
#include <vector>

namespace vesko {

namespace {

// Lets the squelch limits of a band be edited, twelve whole numbers per band. UpdateInfo fills the
// boxes from the editable record set, and cmdReset_Click fills them from the original one without
// storing. StoreValues checks all the boxes before it writes the row, then has the program's
// thresholds loaded again. Reverting shows the stored row once more.
constexpr int kInformation = 64;
constexpr int kYesNo = 4;
// The limits are squelch thresholds, which the radio takes from 0 to 255.
constexpr int kLowest = 0;
constexpr int kHighest = 255;

// Each box and its column.
struct Limit {
    const char* box;
    const char* column;
};
// The one link between form and table: showing, resetting and storing all run over this list, so a
// new limit needs only its entry here, its box and its column.
constexpr Limit kLimits[] = {
    {"txtMaxOpenWide", "WBMaxOpen"},     {"txtMaxOpenMedium", "MBMaxOpen"},     {"txtMaxOpenNarrow", "NBMaxOpen"},
    {"txtMinOpenWide", "WBMinOpen"},     {"txtMinOpenMedium", "MBMinOpen"},     {"txtMinOpenNarrow", "NBMinOpen"},
    {"txtMaxCloseWide", "WBMaxClose"},   {"txtMaxCloseMedium", "MBMaxClose"},   {"txtMaxCloseNarrow", "NBMaxClose"},
    {"txtMinCloseWide", "WBMinClose"},   {"txtMinCloseMedium", "MBMinClose"},   {"txtMinCloseNarrow", "NBMinClose"},
};

// A box's limit: a whole number of the threshold range, without sign
// characters or a fraction; empty when it is none.
std::optional<int> limitOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Digits only, which refuses "-5", "1.5" and "1,000" before the locale's number rules could
    // accept them.
    for (const QChar c : t)
        if (!c.isDigit())
            return std::nullopt;
    const std::optional<double> read = plat::TryLocaleNumber(t, {plat::NumberForm::Whole, QString(), true});
    // Both ends count as valid: "0" and "255" pass, "256" gives no value.
    if (!read || *read < kLowest || *read > kHighest)
        return std::nullopt;
    return static_cast<int>(*read);
}

} // namespace

frmEditSquelch::frmEditSquelch()
    : BandListPage(staticMetaObject, true)
{
    ui.setupUi(this);
    BindBandList(ui.cboBand);
    connect(ui.cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
}

void frmEditSquelch::UpdateInfo()
{
    Trapped(QStringLiteral("frmEditSquelchBandInfo - UpdateInfo"), [&] {
        const QString band = ChosenBand();
        // Points the shared record set at the band's row, which the loop then reads; if there is
        // none, the boxes stay as they are.
        if (band.isEmpty() || !SetRecordToPointAtBandSquelchData(band))
            return;
        for (const Limit& l : kLimits)
            findChild<QLineEdit*>(QString::fromLatin1(l.box))
                ->setText(g_rsEditKV47SquelchData->Field(QString::fromLatin1(l.column)).toString());
    });
}

void frmEditSquelch::cmdReset_Click()
{
    Trapped(QStringLiteral("cmdReset_Click"), [&] {
        // Any answer but Yes leaves the edits untouched.
        if (NLSMsgBox(NLSFmt(QStringLiteral("This action will cause all changes to be lost. Continue?")),
                      kYesNo + kInformation) != plat::Answer::Yes)
            return;
        const QString band = ChosenBand();
        auto& original = *g_rsOriginalKV47SquelchData;
        if (band.isEmpty() || original.RecordCount() == 0)
            return;
        original.MoveFirst();
        // A band that is not among the original rows leaves the boxes unchanged.
        if (!original.FindFirst(QStringLiteral("Band"), band))
            return;
        // Stored only by a later store step.
        for (const Limit& l : kLimits)
            findChild<QLineEdit*>(QString::fromLatin1(l.box))->setText(original.Field(QString::fromLatin1(l.column)).toString());
    });
}

app::TestPage::StoreResult frmEditSquelch::StoreValues()
{
    // The loader reads the limits as whole numbers: each box is checked
    // before anything is written.
    std::vector<std::pair<const Limit*, int>> values;
    // The first refused box ends the store with nothing written, so a row never gets a mix of new
    // and old limits from a bad entry. The box is focused and selected for retyping.
    for (const Limit& l : kLimits) {
        auto* box = findChild<QLineEdit*>(QString::fromLatin1(l.box));
        const auto v = limitOf(box->text());
        if (!v) {
            UpdateStatusBar(QString());
            NLSMsgBox(NLSFmt(QStringLiteral("A valid value is a whole number from %0:s to %1:s."),
                             {QString::number(kLowest), QString::number(kHighest)}),
                      kInformation);
            box->setFocus();
            box->selectAll();
            // Tells the rest of the program that the page holds a refused entry; RevertControls
            // sets it back to true.
            g_FormValid = false;
            return {.accepted = false};
        }
        values.emplace_back(&l, *v);
    }
    const QString band = ChosenBand();
    if (!band.isEmpty() && SetRecordToPointAtBandSquelchData(band)) {
        auto& row = *g_rsEditKV47SquelchData;
        // The record set takes field changes only between Edit and Update, and Update writes all
        // twelve at once.
        row.Edit();
        for (const auto& [l, v] : values)
            row.SetField(QString::fromLatin1(l->column), v);
        row.Update();
    }
    // Loaded after the update, so that the thresholds in use follow the row just written.
    LoadKV47MaxMinSquelchThresholds();
    return {.accepted = true, .marks = true};
}

void frmEditSquelch::RevertControls()
{
    // The refused entries are about to be replaced by stored values, so the page counts as valid
    // again.
    g_FormValid = true;
    // The edits go: the boxes show the stored row again.
    UpdateInfo();
    LoadKV47MaxMinSquelchThresholds();
    UpdateStatusBar(QString());
}

KV_PAGE(frmEditSquelch)

} // namespace vesko
