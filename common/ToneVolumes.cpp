// The audible-indicator volumes of the general options pages.
#include "common/ToneVolumes.h"

#include "common/ConfigPage.h"
#include "common/NLS.h"
#include "common/ProgramState.h"
#include "platform/Dao.h"
#include "platform/Error.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <vector>

namespace app {

namespace {

// Grid columns.
constexpr int kId = 0;
constexpr int kName = 1;
constexpr int kMinimum = 2;
constexpr int kMaximum = 3;

template <class T>
T* control(QWidget* page, const char* name)
{
    // The lookup goes by object name and type, so a renamed or retyped control on the form fails
    // here with its name in the error instead of as a null pointer at its first use.
    T* w = page ? page->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!w)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet,
                    QStringLiteral("The page has no control %1.").arg(QString::fromLatin1(name)));
    return w;
}

} // namespace

// Decides whether a tone record can be taken over: tones 1 to highest except skipped, or the
// all-tones record when it comes first. With highest 10 and skipped 4, tone 4 and tone 11 are both
// logged as not imported and refused, and so is an all-tones record that follows another record.
bool ToneRecordKnown(int tone, bool firstRecord, int highest, int skipped,
                     const std::function<void(const QString& field, const QString& found, const QString& setTo)>& log)
{
    const bool known =
        (tone >= 1 && tone <= highest && tone != skipped) || (tone == ToneVolumes::kAllTones && firstRecord);
    if (!known)
        log(QStringLiteral("Audible Tone ID"), QString::number(tone), NLSFmt(QStringLiteral("(tone not imported)")));
    return known;
}

// The controls are looked up through m_setup because setup has already been moved from, so m_setup
// must be declared before m_c. A missing control raises out of the constructor, and no
// half-connected object remains.
ToneVolumes::ToneVolumes(ToneVolumeSetup setup, const bool& loading)
    : m_setup(std::move(setup))
    , m_c{.grid = control<KitGrid>(m_setup.page, "grdToneVolumesGrid"),
          .selection = control<QComboBox>(m_setup.page, "cboAudIndSelect"),
          .radioMinimum = control<QLineEdit>(m_setup.page, "txtMinVolLevel"),
          .radioMaximum = control<QLineEdit>(m_setup.page, "txtMaxVolLevel"),
          .toneMinimum = control<QLineEdit>(m_setup.page, "txtToneMinVolLevel"),
          .toneMaximum = control<QLineEdit>(m_setup.page, "txtToneMaxVolLevel"),
          .factorySettings = control<QPushButton>(m_setup.page, "cmdFactDef"),
          .radioSettings = control<QPushButton>(m_setup.page, "cmdRadioSettings")}
    , m_loading(loading)
{
    const auto volumeColumn = [this](const char* caption) {
        return GridColumn{.caption = QString::fromLatin1(caption), .maxLength = 3, .filter = m_setup.numericKeys};
    };
    // The order of these entries must match kId, kName, kMinimum and kMaximum, since cells are
    // read and written by those column numbers.
    std::vector<GridColumn> columns = WithGridLocations(
        {{.caption = QStringLiteral("ID"), .locked = true},
         {.caption = QStringLiteral("Tone"), .locked = true},
         volumeColumn("Minimum"),
         volumeColumn("Maximum")},
        {.keyPress = QStringLiteral("General Options grdToneVolumesGrid_KeyPress ")});
    TrapColumnHandlers(columns);
    m_model = std::make_unique<ArrayGridModel>(std::move(columns));
    // The grid gets a plain pointer; the model itself stays owned by m_model.
    m_c.grid->SetGridModel(m_model.get());
    // The rows shown stay as many when the grid's bar shows below them (a
    // page narrowed to the frame's area): its room is kept.
    if (m_setup.rowsShown > 0)
        m_c.grid->setMinimumHeight(m_c.grid->horizontalHeader()->sizeHint().height() +
                                   m_setup.rowsShown * m_c.grid->verticalHeader()->defaultSectionSize() +
                                   2 * m_c.grid->frameWidth() + m_c.grid->horizontalScrollBar()->sizeHint().height());
    SetPageCellCheck(
        *m_c.grid,
        [this](int row, int column, const QString&, QString& text) { return checkCell(row, column, text); },
        QStringLiteral("grdToneVolumesGrid_BeforeColUpdate "));
    // Both connections end with the grid, not with this object, although their handlers use it;
    // this object must therefore still exist whenever one of the buttons can be clicked.
    QObject::connect(m_c.radioSettings, &QPushButton::clicked, m_c.grid,
                     [this] { UpdateGrid(m_c.radioMinimum->text(), m_c.radioMaximum->text()); });
    QObject::connect(m_c.factorySettings, &QPushButton::clicked, m_c.grid,
                     [this] { UpdateGrid(QStringLiteral("0"), QStringLiteral("255")); });
}

ToneVolumes::~ToneVolumes() = default;

QString ToneVolumes::VolumePairMessage()
{
    return QStringLiteral("Minimum volume level cannot exceed the Maximum volume level");
}

QString ToneVolumes::TonePairMessage() { return QStringLiteral("Minimum Tone Volume cannot exceed the Maximum Tone Volume"); }

// Matches the text shown against the translated words, so the selection's entries must carry the
// same translations. Whatever matches neither word, an empty selection included, counts as Radio.
ToneVolumes::Mode ToneVolumes::CurrentMode() const
{
    const QString shown = m_c.selection->currentText();
    if (shown == Tr(QStringLiteral("All")))
        return Mode::All;
    if (shown == Tr(QStringLiteral("Individual")))
        return Mode::Individual;
    return Mode::Radio;
}

// Builds the field for any of the four volume entries; a field that is not one of the radio pair
// is treated as one of the tone pair. The check runs long after this call returns, which is why it
// captures the pointers and the radio flag by value.
FieldSpec ToneVolumes::VolumeField(QLineEdit* field, QString key)
{
    const bool radio = field == m_c.radioMinimum || field == m_c.radioMaximum;
    QLineEdit* minimum = radio ? m_c.radioMinimum : m_c.toneMinimum;
    QLineEdit* maximum = radio ? m_c.radioMaximum : m_c.toneMaximum;
    return Field(field, {.key = std::move(key),
                         .filter = m_setup.numericKeys,
                         .hint = FieldHint{QStringLiteral("0"), QStringLiteral("255"), {}},
                         .check = [=, this](QString& text) {
                             if (!m_setup.validateVolume(text))
                                 return false;
                             // While saving, the check stops after the range: SaveChecks compares
                             // the pairs itself, and the refill below would overwrite rows typed
                             // in Individual mode, since a tone field refills the grid in any
                             // mode.
                             if (m_saving)
                                 return true;
                             // The pair with the text being checked.
                             const QString low = field == minimum ? text : minimum->text();
                             const QString high = field == maximum ? text : maximum->text();
                             // Equal values pass, and text that is no number counts as 0. Entering
                             // 200 as minimum while the maximum shows 100 is refused.
                             if (low.toInt() > high.toInt()) {
                                 MsgBox(radio ? VolumePairMessage() : TonePairMessage(), 48);
                                 return false;
                             }
                             // A change of the radio pair reaches the rows only in Radio mode; in
                             // the other modes the grid holds values of its own.
                             if (!m_loading && (!radio || CurrentMode() == Mode::Radio))
                                 UpdateGrid(low, high);
                             return true;
                         }});
}

namespace {

// Equal values are in order. The focus moves to the maximum before the box opens, so the user is
// back at that field once it is closed.
bool pairInOrder(QLineEdit* minimum, QLineEdit* maximum, const QString& message)
{
    if (minimum->text().toInt() <= maximum->text().toInt())
        return true;
    maximum->setFocus();
    MsgBox(message, 48);
    return false;
}

} // namespace

// Checks radio pair, tone pair, then the optional extra field, and stops at the first refusal so
// that only one message appears and the focus stays on its cause. The grid's rows are looked at
// only after all of these passed.
bool ToneVolumes::SaveChecks(FieldBinder& fields, QWidget* between)
{
    const auto check = [&fields](QWidget* field) {
        if (fields.CheckField(field->objectName()))
            return true;
        field->setFocus();
        return false;
    };
    // The fields check their range only; the pairs are checked here.
    m_saving = true;
    const auto passed = [&] {
        return check(m_c.radioMinimum) && check(m_c.radioMaximum) &&
               pairInOrder(m_c.radioMinimum, m_c.radioMaximum, VolumePairMessage()) &&
               check(m_c.toneMinimum) && check(m_c.toneMaximum) &&
               pairInOrder(m_c.toneMinimum, m_c.toneMaximum, TonePairMessage()) && (!between || check(between));
    };
    bool ok = false;
    try {
        ok = passed();
    } catch (...) {
        // The flag has to be cleared on an exception too; left set, later edits would skip the
        // pair check and no longer update the grid.
        m_saving = false;
        throw;
    }
    m_saving = false;
    return ok && ValidateToneVolumes();
}

// Individual mode leaves the rows as they are, so the values of the previous mode become the
// starting point for editing. While loading, no rows are refilled either, which keeps what
// Populate has put there.
void ToneVolumes::ApplyMode()
{
    const Mode mode = CurrentMode();
    m_c.grid->setEnabled(mode == Mode::Individual);
    EnableControls({m_c.toneMinimum, m_c.toneMaximum}, mode == Mode::All);
    EnableControls({m_c.factorySettings, m_c.radioSettings}, mode == Mode::Individual);
    if (m_loading || mode == Mode::Individual)
        return;
    if (mode == Mode::All)
        UpdateGrid(m_c.toneMinimum->text(), m_c.toneMaximum->text());
    else
        UpdateGrid(m_c.radioMinimum->text(), m_c.radioMaximum->text());
}

// Gives every row the same pair, replacing whatever was typed in the grid; a failure is trapped
// under the location text.
void ToneVolumes::UpdateGrid(const QString& minimum, const QString& maximum)
{
    Trapped(QStringLiteral("General Options - UpdateGrid"), [&] {
        fill(std::vector<std::pair<QString, QString>>(static_cast<size_t>(m_setup.rows), {minimum, maximum}));
    });
}

// Rebuilds the whole grid, captions included. pairs must hold at least m_setup.rows entries: model
// rows count from 1 and the vector from 0, so row 1 takes pairs[0].
void ToneVolumes::fill(const std::vector<std::pair<QString, QString>>& pairs)
{
    int column = 0;
    for (const char* caption : {"ID", "Tone", "Minimum", "Maximum"})
        m_model->SetCaption(column++, Tr(QString::fromLatin1(caption)));
    m_model->Clear();
    m_model->Resize(m_setup.rows);
    for (int r = 1; r <= m_setup.rows; ++r) {
        const int tone = m_setup.toneOfRow(r);
        m_model->SetCell(r, kId, QString::number(tone));
        m_model->SetCell(r, kName, m_setup.toneName(tone));
        m_model->SetCell(r, kMinimum, pairs[static_cast<size_t>(r - 1)].first);
        m_model->SetCell(r, kMaximum, pairs[static_cast<size_t>(r - 1)].second);
    }
}

// Loads the rows from the table and returns the all-tones record, or nothing when there is none.
// Tones without a record keep 0 and 255, and records for a tone no row shows are passed over.
std::optional<std::pair<QString, QString>> ToneVolumes::Populate(plat::dao::Database& db, const QString& allMinimum,
                                                                 const QString& allMaximum)
{
    const auto rows = static_cast<size_t>(m_setup.rows);
    std::vector<std::pair<QString, QString>> pairs(rows, {QStringLiteral("0"), QStringLiteral("255")});
    std::vector<bool> seen(rows, false);
    std::optional<std::pair<QString, QString>> allRecord;
    // The fixed order matters because the first record of a tone wins: with two records for tone
    // 3, the later one is ignored.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(m_setup.table),
                               plat::dao::Snapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const int tone = rs->Field(QStringLiteral("ToneID")).toInt();
        const std::pair<QString, QString> pair{rs->Field(QStringLiteral("MinimumVolume")).toString(),
                                               rs->Field(QStringLiteral("MaximumVolume")).toString()};
        if (tone == kAllTones) {
            if (!allRecord)
                allRecord = pair;
            continue;
        }
        for (size_t r = 0; r < rows; ++r) {
            if (m_setup.toneOfRow(static_cast<int>(r + 1)) == tone) {
                if (!seen[r])
                    pairs[r] = pair;
                seen[r] = true;
                break;
            }
        }
    }
    // An all-tones record overrides every individual one. The rows then show the pair passed in,
    // while the record's own pair goes back to the caller. The conversion tidies the text: "007"
    // becomes "7" and an empty text "0".
    if (allRecord)
        pairs.assign(rows, {QString::number(allMinimum.toInt()), QString::number(allMaximum.toInt())});
    fill(pairs);
    return allRecord;
}

// True when no cell is being edited or the open edit was accepted.
bool ToneVolumes::CommitEdit()
{
    KitGrid* grid = m_c.grid;
    if (!grid->IsEditing())
        return true;
    // Cleared first, because a flag left set by an earlier refusal would make this commit fail as
    // well.
    g_Program.gridInvalid = false;
    return grid->EndEdit() && !g_Program.gridInvalid;
}

// Compares the new text with the other volume still in the model.
bool ToneVolumes::checkCell(int row, int column, QString& text) const
{
    if (!m_setup.validateVolume(text))
        return false;
    if (column != kMinimum && column != kMaximum)
        return true;
    // The grid counts rows from 0 and the model from 1: an edit in grid row 0 is compared with
    // model row 1. Typing 90 as minimum there is refused if the maximum is 80.
    const int r = row + 1;
    const int low = (column == kMinimum ? text : m_model->Cell(r, kMinimum)).toInt();
    const int high = (column == kMaximum ? text : m_model->Cell(r, kMaximum)).toInt();
    if (low > high) {
        MsgBox(TonePairMessage(), 48);
        return false;
    }
    return true;
}

// Goes over the rows once more because values filled in by Populate or UpdateGrid never pass
// through checkCell. It stops at the first row out of order; a grid without rows passes.
bool ToneVolumes::ValidateToneVolumes() const
{
    for (int r = 1; r <= m_model->LastRow(); ++r) {
        if (m_model->Cell(r, kMinimum).toInt() > m_model->Cell(r, kMaximum).toInt()) {
            MsgBox(TonePairMessage(), 48);
            m_c.grid->setFocus();
            return false;
        }
    }
    return true;
}

// Replaces the table's content according to the mode and checks nothing itself, so SaveChecks has
// to have passed before.
void ToneVolumes::WriteTable(plat::dao::Database& db) const
{
    db.Execute(QStringLiteral("DELETE FROM [%1]").arg(m_setup.table));
    const QString insert =
        QStringLiteral("INSERT INTO [%1] (ToneID, MinimumVolume, MaximumVolume) VALUES (?, ?, ?)").arg(m_setup.table);
    switch (CurrentMode()) {
    case Mode::All:
        // This single record stands for all rows; Populate recognises it by its tone number and
        // returns it.
        db.Execute(insert, {kAllTones, m_c.toneMinimum->text(), m_c.toneMaximum->text()});
        break;
    case Mode::Individual:
        for (int r = 1; r <= m_model->LastRow(); ++r)
            db.Execute(insert, {m_model->Cell(r, kId), m_model->Cell(r, kMinimum), m_model->Cell(r, kMaximum)});
        break;
    // The table stays empty in this mode, and Populate then finds no record and fills the rows
    // with 0 and 255.
    case Mode::Radio:
        break;
    }
}

} // namespace app
