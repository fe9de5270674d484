#pragma once
// The volumes of a radio's audible indicators on a general options page:
// how they are set (the list "Radio", "All" or "Individual"), the two
// volume pairs of the page (the radio's volume levels and the one pair of
// "All"), and the tone grid of one row per indicator that shows what
// applies to each and that "Individual" edits. The tone table holds no
// record for "Radio", one record with tone 255 for "All", one per tone for
// "Individual", written in row order.
//
// The page keeps its fields, its loading flag and its save; this part fills
// and checks the grid, gives the volume fields their checks, enables the
// controls of the mode and writes the tone table.

#include "common/FieldKit.h"
#include "common/GridKit.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace plat::dao {
class Database;
}

namespace app {

// Whether a record of the tone table, read from a radio image or a data
// file, names an indicator the report and the page know: a tone of 1 to
// highest (but skipped, 0 for none), or the one pair of "All" (tone 255) as
// the first record. A record of any other tone is left out of the table on
// reading: `log` gets the read-correction log's field, the tone and what it
// was set to (translated).
bool ToneRecordKnown(int tone, bool firstRecord, int highest, int skipped,
                     const std::function<void(const QString& field, const QString& found, const QString& setTo)>& log);

struct ToneVolumeSetup {
    int rows = 0;
    // The tone of a grid row (1 to rows) and its name.
    std::function<int(int row)> toneOfRow{};
    std::function<QString(int tone)> toneName{};
    QString table{};
    // The program's volume check (0 to 255, its message), of the fields and
    // the cells.
    FieldCheck validateVolume{};
    // The keys the volume fields and cells take.
    KeyFilter numericKeys{};
    // The page, whose form names its controls as both general options
    // pages do: grdToneVolumesGrid, cboAudIndSelect, txtMinVolLevel and
    // txtMaxVolLevel (the radio's levels), txtToneMinVolLevel and
    // txtToneMaxVolLevel (the pair of "All"), cmdFactDef (every row "0" and
    // "255") and cmdRadioSettings (every row the radio's levels).
    QWidget* page = nullptr;
    // The rows the grid shows at least (0: as the form lays it out); the
    // page grows for them and scrolls in a small frame.
    int rowsShown = 0;
};

class ToneVolumes {
public:
    enum class Mode { Radio, All, Individual };
    static constexpr int kAllTones = 255;

    // Sets the grid up (columns, cell check, the two buttons); a control the
    // form lacks is a programming fault and raises. The flag is
    // the page's loading flag: while it is set nothing refills the grid.
    ToneVolumes(ToneVolumeSetup setup, const bool& loading);
    ~ToneVolumes();

    static QString VolumePairMessage();
    static QString TonePairMessage();

    Mode CurrentMode() const;
    ArrayGridModel& Model() const { return *m_model; }

    // The field of one of the four volume texts: the volume check and, on
    // leaving it (not at a save, which checks the pairs itself), its pair
    // in order; then, unless loading, the grid shows the pair where the
    // mode shows it.
    FieldSpec VolumeField(QLineEdit* field, QString key = {});
    // The save's checks of the volumes, in order, the first refusal
    // stopping them: the radio's levels (each field's check, a refusal
    // focusing it, then their order), the pair of "All" likewise, the page's
    // field checked between (the scrambler frequency), then every row of
    // the grid. A pair out of order shows its message with the focus on its
    // maximum.
    bool SaveChecks(FieldBinder& fields, QWidget* between);

    // The controls of the mode; unless loading, the grid shows the pair of
    // "All" or of the radio ("Individual" keeps its rows).
    void ApplyMode();
    // Every row with this pair.
    void UpdateGrid(const QString& minimum, const QString& maximum);
    // The grid from the tone table, each tone from its own record (by its
    // ident, in whatever order; a tone without one "0" and "255"); an "All"
    // record gives every row the stored pair of "All". Returns the "All"
    // record's own pair when there is one.
    std::optional<std::pair<QString, QString>> Populate(plat::dao::Database& db, const QString& allMinimum,
                                                        const QString& allMaximum);
    // Ends an open cell edit, which runs the cell check; false when refused.
    bool CommitEdit();
    // Every row's minimum at most its maximum; a row that is not shows the
    // message and the grid takes the focus.
    bool ValidateToneVolumes() const;
    // The tone table anew for the mode (inside the caller's transaction).
    void WriteTable(plat::dao::Database& db) const;

private:
    struct Controls {
        KitGrid* grid = nullptr;
        QComboBox* selection = nullptr;
        QLineEdit* radioMinimum = nullptr;
        QLineEdit* radioMaximum = nullptr;
        QLineEdit* toneMinimum = nullptr;
        QLineEdit* toneMaximum = nullptr;
        QPushButton* factorySettings = nullptr;
        QPushButton* radioSettings = nullptr;
    };
    bool checkCell(int row, int column, QString& text) const;
    void fill(const std::vector<std::pair<QString, QString>>& pairs);

    ToneVolumeSetup m_setup;
    Controls m_c;
    const bool& m_loading;
    bool m_saving = false;
    std::unique_ptr<ArrayGridModel> m_model;
};

} // namespace app
