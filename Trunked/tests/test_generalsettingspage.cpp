// The radio-wide general options page: the three ways of setting the
// audible-indicator volumes and the AudibleToneData rows each writes, the
// tone grid and its checks, the volume pairs, the option board, the save in
// one transaction, the revert and the tab stops; in the frame, the tone
// grid's ten tones above its buttons.
#include "PageHarness.h"
#include "test_pagesizes_support.h"

#include "common/GridKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace ralun;
using app::CloseCurrentForm, app::RevertCurrentForm, app::ValidateCurrentForm;

namespace {

constexpr const char* kTonePair = "Minimum Tone Volume cannot exceed the Maximum Tone Volume";
constexpr const char* kVolumePair = "Minimum volume level cannot exceed the Maximum volume level";

class GeneralSettingsPage : public raluntest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        StoreCommon("MinVolumeLevel", "10");
        StoreCommon("MaxVolumeLevel", "200");
    }
    app::ConfigPage* OpenPage() { return page = Open("frmGeneralSettings"); }
    QLineEdit* Edit(const char* name) const { return Control<QLineEdit>(page, name); }
    QComboBox* List(const char* name) const { return Control<QComboBox>(page, name); }
    QCheckBox* Box(const char* name) const { return Control<QCheckBox>(page, name); }
    app::KitGrid* Grid() const { return Control<app::KitGrid>(page, "grdToneVolumesGrid"); }
    void Choose(const char* list, const char* text) const
    {
        QComboBox* box = List(list);
        const int i = box->findText(QString::fromLatin1(text));
        ASSERT_GE(i, 0) << text;
        box->setCurrentIndex(i);
    }
    // The grid's rows as "id|min|max".
    QStringList GridRows() const
    {
        QStringList rows;
        const app::GridModel* m = Grid()->Grid();
        for (int r = 0; r < m->rowCount(); ++r)
            rows << QStringList{m->CellText(r, 0), m->CellText(r, 2), m->CellText(r, 3)}.join('|');
        return rows;
    }
    static QStringList EveryRow(const QString& minimum, const QString& maximum)
    {
        QStringList rows;
        for (int t = 1; t <= 42; ++t)
            rows << QString::number(t) + "|" + minimum + "|" + maximum;
        return rows;
    }
    static QStringList Tones() { return Rows("AudibleToneData", {"ToneID", "MinimumVolume", "MaximumVolume"}); }
    static void StoreCommon(const char* column, const QVariant& value)
    {
        g_DB->Execute(QStringLiteral("UPDATE CommonData SET [%1] = ?").arg(QString::fromLatin1(column)), {value});
        g_rsCommonData->Requery();
    }
    static QString Common(const char* column)
    {
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT [%1] FROM CommonData").arg(QString::fromLatin1(column)),
                                      plat::dao::Snapshot);
        return rs->Field(0).toString();
    }
    static void StoreTones(const QList<QVariantList>& rows)
    {
        g_DB->Execute("DELETE FROM AudibleToneData");
        for (const QVariantList& r : rows)
            g_DB->Execute("INSERT INTO AudibleToneData (ToneID, MinimumVolume, MaximumVolume) VALUES (?, ?, ?)", r);
    }

    app::ConfigPage* page = nullptr;
};

// Each mode writes its rows: "Radio" none, "All" one with tone 255 and the
// two tone fields, "Individual" the 42 rows of the grid in order. What the
// grid shows follows the mode as it is chosen.
TEST_F(GeneralSettingsPage, EachModeWritesItsToneRows)
{
    StoreTones({{3, 1, 2}});
    OpenPage();
    Choose("cboAudIndSelect", "Individual");
    ASSERT_TRUE(TypeIntoCell(Grid(), 4, 2, "40"));
    ASSERT_TRUE(TypeIntoCell(Grid(), 4, 3, "90"));
    QStringList individual = EveryRow("0", "255");
    individual[2] = "3|1|2";
    individual[4] = "5|40|90";
    EXPECT_EQ(GridRows(), individual);
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Tones(), individual);
    EXPECT_EQ(Common("AudIndSelect"), "Individual");

    OpenPage();
    EXPECT_EQ(GridRows(), individual);
    Choose("cboAudIndSelect", "All");
    EXPECT_EQ(GridRows(), EveryRow("0", "255"));
    Enter(Edit("txtToneMinVolLevel"), "20", Edit("txtToneMaxVolLevel"));
    Enter(Edit("txtToneMaxVolLevel"), "180", Edit("txtToneMinVolLevel"));
    EXPECT_EQ(GridRows(), EveryRow("20", "180"));
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Tones(), QStringList{"255|20|180"});
    EXPECT_EQ(Common("MinToneVolume"), "20");

    OpenPage();
    EXPECT_EQ(GridRows(), EveryRow("20", "180"));
    Choose("cboAudIndSelect", "Radio");
    EXPECT_EQ(GridRows(), EveryRow("10", "200"));
    Enter(Edit("txtMaxVolLevel"), "150", Edit("txtMinVolLevel"));
    EXPECT_EQ(GridRows(), EveryRow("10", "150"));
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Tones(), QStringList{});
    EXPECT_EQ(Images(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Ticks(3), (std::vector<int>{0, 0, 0, 0})); // radio-wide: no network's tick
}

// Opened with "Radio", every row shows "0" and "255" (nothing refills the
// grid while loading); only "Individual" lets the grid and its two buttons
// be used, and "All" the two tone fields.
TEST_F(GeneralSettingsPage, TheModeEnablesTheGridItsButtonsAndTheToneFields)
{
    OpenPage();
    EXPECT_EQ(List("cboAudIndSelect")->currentText(), "Radio");
    EXPECT_EQ(GridRows(), EveryRow("0", "255"));
    const struct {
        const char* mode;
        bool grid;
        bool toneFields;
    } cases[] = {{"Radio", false, false}, {"All", false, true}, {"Individual", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Choose("cboAudIndSelect", c.mode);
        EXPECT_EQ(Grid()->isEnabled(), c.grid);
        EXPECT_EQ(Control<QPushButton>(page, "cmdFactDef")->isEnabled(), c.grid);
        EXPECT_EQ(Control<QPushButton>(page, "cmdRadioSettings")->isEnabled(), c.grid);
        EXPECT_EQ(Edit("txtToneMinVolLevel")->isEnabled(), c.toneFields);
        EXPECT_EQ(Edit("txtToneMaxVolLevel")->isEnabled(), c.toneFields);
    }
    Control<QPushButton>(page, "cmdRadioSettings")->click();
    EXPECT_EQ(GridRows(), EveryRow("10", "200"));
    Control<QPushButton>(page, "cmdFactDef")->click();
    EXPECT_EQ(GridRows(), EveryRow("0", "255"));
}

// The grid's cells: out of range refused with the range message, a
// minimum above its row's maximum with the pair message, the old value
// back either way; a stored row out of order (row 42) stops the save.
TEST_F(GeneralSettingsPage, CellsAndTheSaveRefuseAMinimumAboveItsMaximum)
{
    StoreCommon("AudIndSelect", "Individual");
    StoreTones({{1, 0, 100}});
    OpenPage();
    EXPECT_FALSE(TypeIntoCell(Grid(), 0, 2, "300"));
    Grid()->CancelEdit();
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 0 and 255"});
    EXPECT_EQ(GridRows()[0], "1|0|100");
    sink().Reset();
    EXPECT_FALSE(TypeIntoCell(Grid(), 0, 2, "200"));
    Grid()->CancelEdit();
    EXPECT_EQ(shownTexts(), QStringList{kTonePair});
    EXPECT_EQ(GridRows()[0], "1|0|100");
    EXPECT_TRUE(TypeIntoCell(Grid(), 0, 2, "100"));
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);

    StoreTones({{1, 0, 255}, {42, 120, 60}});
    sink().Reset();
    OpenPage();
    EXPECT_EQ(GridRows()[41], "42|120|60");
    CloseCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(g_CurrentPage, 3);
    EXPECT_EQ(shownTexts(), QStringList{kTonePair});
    EXPECT_EQ(Tones(), (QStringList{"1|0|255", "42|120|60"}));
}

// A cell still being edited is checked before the page closes; a refused
// one keeps the page open and writes nothing.
TEST_F(GeneralSettingsPage, AnOpenCellEditIsCheckedBeforeTheClose)
{
    StoreCommon("AudIndSelect", "Individual");
    OpenPage();
    app::KitGrid* grid = Grid();
    MoveToCell(grid, 2, 3);
    Key(Qt::Key_F5, Qt::NoModifier, grid);
    auto* editor = qobject_cast<QLineEdit*>(grid->Editor());
    ASSERT_NE(editor, nullptr);
    editor->clear();
    Type("999", editor);
    CloseCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(g_CurrentPage, 3);
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 0 and 255"});
    EXPECT_EQ(Tones(), QStringList{});
}

// The volume pairs: leaving a minimum above its maximum is refused with
// the pair's message and the old text back; a pair stored out of order
// stops the save with the focus on its maximum. The scrambler frequency
// takes 2800 to 3333.
TEST_F(GeneralSettingsPage, VolumePairsAndTheScramblerFrequency)
{
    OpenPage();
    Enter(Edit("txtMinVolLevel"), "250", Edit("txtMaxVolLevel"));
    EXPECT_EQ(shownTexts(), QStringList{kVolumePair});
    EXPECT_EQ(Edit("txtMinVolLevel")->text(), "10");
    sink().Reset();
    Choose("cboAudIndSelect", "All");
    Enter(Edit("txtToneMaxVolLevel"), "", Edit("txtToneMinVolLevel"));
    Enter(Edit("txtToneMinVolLevel"), "256", Edit("txtToneMaxVolLevel"));
    EXPECT_EQ(shownTexts(), (QStringList{"Field must contain a numeric value.", "Please enter a value between 0 and 255"}));
    sink().Reset();
    for (const char* refused : {"2799", "3334"}) {
        Enter(Edit("txtScramblerInvFreq"), refused, Edit("txtMinVolLevel"));
        EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 2800 and 3333"}) << refused;
        sink().Reset();
    }
    for (const char* passed : {"2800", "3333"}) {
        Enter(Edit("txtScramblerInvFreq"), passed, Edit("txtMinVolLevel"));
        EXPECT_EQ(Edit("txtScramblerInvFreq")->text(), passed);
    }
    EXPECT_EQ(shownTexts(), QStringList{});
    page->Unload();

    StoreCommon("MinVolumeLevel", "100");
    StoreCommon("MaxVolumeLevel", "50");
    OpenPage();
    CloseCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{kVolumePair});
    EXPECT_EQ(QApplication::focusWidget(), Edit("txtMaxVolLevel"));
    EXPECT_EQ(Common("MinVolumeLevel"), "100");
}

// The option board: the encryption settings are for the encryption board;
// the other boards grey them, keeping their values, which are saved. A
// stored board code other than 1 and 2 shows None and is saved as 0.
TEST_F(GeneralSettingsPage, TheBoardOptionAndItsEncryptionSettings)
{
    StoreCommon("BoardOption", "7");
    StoreCommon("NumEncryptionCodes", "2");
    StoreCommon("DisplayEncryptionCode", true);
    OpenPage();
    Control<QTabWidget>(page, "GeneralSettingsTab")->setCurrentIndex(1);
    EXPECT_EQ(List("cboBoardOption")->currentText(), "None");
    EXPECT_FALSE(List("cboNoEncryptionCodes")->isEnabled());
    EXPECT_TRUE(Box("chkDisplayEncryptionCode")->isChecked());
    Choose("cboBoardOption", "Encryption");
    EXPECT_TRUE(List("cboNoEncryptionCodes")->isEnabled());
    EXPECT_TRUE(Box("chkDisplayEncryptionCode")->isEnabled());
    Choose("cboNoEncryptionCodes", "3");
    Choose("cboBoardOption", "Man Down");
    EXPECT_FALSE(List("cboNoEncryptionCodes")->isEnabled());
    EXPECT_FALSE(Box("chkDisplayEncryptionCode")->isEnabled());
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Common("BoardOption"), "1");
    EXPECT_EQ(Common("NumEncryptionCodes"), "3");
    Choose("cboBoardOption", "None");
    CloseCurrentForm();
    EXPECT_EQ(Common("BoardOption"), "0");
}

// The settings and the tone rows are written in one transaction: a tone
// row that cannot be written fails the save with its report, keeps the
// page open and leaves both as they were.
TEST_F(GeneralSettingsPage, AFailingToneWriteLeavesTheSettingsAndTheRowsAsTheyWere)
{
    StoreTones({{255, 5, 6}});
    StoreCommon("AudIndSelect", "All");
    OpenPage();
    Choose("cboAudIndSelect", "Individual");
    ClickAndTypeOver(Edit("txtScramblerInvFreq"), "3000");
    g_DB->Execute("CREATE TRIGGER fail_tone BEFORE INSERT ON AudibleToneData WHEN NEW.ToneID = 42 "
                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    CloseCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(g_CurrentPage, 3);
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("[General Options - SaveData]")) << shownTexts()[0].toStdString();
    EXPECT_EQ(Tones(), QStringList{"255|5|6"});
    EXPECT_EQ(Common("AudIndSelect"), "All");
    EXPECT_EQ(Common("ScramblerFrequency"), "2850");
    g_DB->Execute("DROP TRIGGER fail_tone");
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Tones().size(), 42);
    EXPECT_EQ(Common("ScramblerFrequency"), "3000");
}

// A revert shows the last save (or the opening): the settings and the grid
// rebuilt from the tone rows.
TEST_F(GeneralSettingsPage, ARevertShowsTheLastSave)
{
    OpenPage();
    Choose("cboAudIndSelect", "Individual");
    ASSERT_TRUE(TypeIntoCell(Grid(), 0, 3, "77"));
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    Choose("cboAudIndSelect", "All");
    Box("chkFlatAudio")->setChecked(true);
    ClickAndTypeOver(Edit("txtMaxVolLevel"), "99");
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(List("cboAudIndSelect")->currentText(), "Individual");
    EXPECT_FALSE(Box("chkFlatAudio")->isChecked());
    EXPECT_EQ(Edit("txtMaxVolLevel")->text(), "200");
    EXPECT_EQ(GridRows()[0], "1|0|77");
    EXPECT_TRUE(Grid()->isEnabled());
    EXPECT_EQ(Images(), (std::vector<int>{1, 2}));
}

// The Tab key stays among the shown tab's fields.
TEST_F(GeneralSettingsPage, EachTabStopsAtItsOwnFieldsOnly)
{
    OpenPage();
    const auto tabStop = [this](const char* name) {
        return (Control<QWidget>(page, name)->focusPolicy() & Qt::TabFocus) != 0;
    };
    EXPECT_TRUE(tabStop("txtMinVolLevel"));
    EXPECT_FALSE(tabStop("cboBoardOption"));
    Control<QTabWidget>(page, "GeneralSettingsTab")->setCurrentIndex(1);
    EXPECT_FALSE(tabStop("txtMinVolLevel"));
    EXPECT_TRUE(tabStop("cboBoardOption"));
    EXPECT_TRUE(tabStop("chkDisplayEncryptionCode"));
}

// In the frame, at the sizes test_pagesizes.cpp runs its cases at.
using raluntest::PageSizes;

// General Options' tone volume grid shows ten of its tones at a time, its
// buttons below it, whole and clear of it.
TEST_P(PageSizes, TheToneVolumeGridShowsTenTonesAboveItsButtons)
{
    frmMDI frame;
    frame.setGeometry(0, 0, GetParam().width(), GetParam().height());
    frame.show();
    frmMain tree;
    tree.DisplayTreeView();
    app::PageForm* page = openNode(tree, "GenOptions");
    ASSERT_NE(page, nullptr);
    auto* grid = page->findChild<app::KitGrid*>(QStringLiteral("grdToneVolumesGrid"));
    ASSERT_TRUE(grid && grid->isVisible() && grid->model());
    ASSERT_GT(grid->model()->rowCount(), 10);
    EXPECT_GE(grid->viewport()->height(), 10 * grid->rowHeight(0));
    const QRect gridAt(grid->mapTo(page, QPoint()), grid->size());
    for (const char* name : {"cmdFactDef", "cmdRadioSettings"}) {
        auto* button = page->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        const QRect at(button->mapTo(page, QPoint()), button->size());
        EXPECT_GT(at.top(), gridAt.bottom()) << name << " over the grid";
        EXPECT_GE(button->width(), button->minimumSizeHint().width()) << name;
    }
    kvtest::ExpectReachableInArea(page, nullptr);
    app::RevertAndCloseCurrentForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_PageTicks = {};
}

} // namespace
