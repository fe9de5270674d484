// The shipped working database and default data as the user meets them:
// the factory radio menu of the models with a display (its page, Restore
// Factory Settings, the menu rules, a file's menu written back as it came),
// every page left on the default data of every model, networks a file
// brings with few items, the tree after a file of another model, and the
// save that a field or an item cannot be built for.
#include "PageHarness.h"
#include "TrunkedLinkSupport.h"

#include "common/PrintFile.h"
#include "func/DAOLib.h"
#include "data/DataFunc.h"
#include "file/FileIO.h"
#include "file/FileMapping.h"
#include "func/RadioMenu.h"
#include "func/ValueMaps.h"
#include "file/RunServices.h"
#include "link/frmReadRadio.h"
#include "file/Networks.h"
#include "report/PrintDialog.h"
#include "shell/PageTreeWindow.h"
#include "transforms/Transforms.h"
#include "testing/SimulatedRadio.h"
#include "validation/FinalProgramValidation.h"

#include <QBuffer>
#include <QComboBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <functional>

using namespace ralun;
using app::CloseCurrentForm, app::ValidateCurrentForm;

namespace {

QStringList linesOf(const QByteArray& bytes)
{
    QStringList out = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// The record lines of an item's hex data.
QStringList recordLines(int item, const QString& hex)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FormatDataToFile(hex, static_cast<int16_t>(item), buffer);
    return linesOf(buffer.data());
}

// The lines of the item in a file's lines (its number in two hex digits).
QStringList itemLines(const QStringList& lines, int item)
{
    const QString number = QStringLiteral("%1").arg(item, 2, 16, QLatin1Char('0')).toUpper();
    QStringList out;
    for (const QString& l : lines)
        if (l.startsWith(number) && l.size() > 8)
            out << l;
    return out;
}

// The hex data of the item's record lines (number, counter, length, data,
// checksum).
QString itemData(const QStringList& lines, int item)
{
    QString data;
    for (const QString& l : itemLines(lines, item))
        data += l.mid(6, 2 * l.mid(4, 2).toInt(nullptr, 16));
    return data;
}

// One record of the menu item: flags and label length, the label, the
// parent's record number and the kind and code.
QString menuRecord(int flags, const QByteArray& label, int parent, int kindCode)
{
    QByteArray bytes;
    bytes.append(char(flags | label.size()));
    bytes.append(label);
    bytes.append(char(parent));
    bytes.append(char(kindCode));
    return QString::fromLatin1(bytes.toHex().toUpper());
}

class ShippedData : public raluntest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        dir = kvtest::FreshDir("shipped");
        g_AppVersion = app::AppGetVersionString();
    }
    void TearDown() override
    {
        ResetRunServices();
        PageHarness::TearDown();
    }
    // The page opened and activated: a radio menu page builds its tree.
    app::ConfigPage* OpenActive(const char* window)
    {
        app::ConfigPage* p = Open(window);
        EXPECT_NE(p, nullptr) << window;
        if (p) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(p));
            QApplication::processEvents();
        }
        return p;
    }
    // Every node of the menu page's tree depth first: "+" ticked or "-",
    // the label, two blanks a level.
    static QStringList Shown(QWidget* p)
    {
        auto* model = qobject_cast<QStandardItemModel*>(Control<QTreeView>(p, "treeRadioMenu")->model());
        QStringList out;
        std::function<void(QStandardItem*, int)> walk = [&](QStandardItem* n, int depth) {
            out << QString(depth * 2, ' ') + (n->checkState() == Qt::Checked ? "+" : "-") + n->text();
            for (int r = 0; r < n->rowCount(); ++r)
                walk(n->child(r), depth + 1);
        };
        for (int r = 0; r < model->rowCount(); ++r)
            walk(model->item(r), 0);
        return out;
    }
    static void Click(QWidget* p, const QString& label)
    {
        auto* model = qobject_cast<QStandardItemModel*>(Control<QTreeView>(p, "treeRadioMenu")->model());
        const auto found = model->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << label.toStdString();
        found[0]->setCheckState(found[0]->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    // Opens a data file as the File Open command does.
    void OpenFile(const QString& path)
    {
        g_Operation = 1;
        g_DataSource = 2;
        clsFileIO().RequestReadFile(nullptr, path);
    }
    QString Save(const QString& name)
    {
        const QString path = dir + "/" + name;
        g_ErrorLogged = false;
        EXPECT_TRUE(SaveAllNetworks(path)) << shownTexts().join('\n').toStdString();
        return path;
    }
    static QString Network(int network, const char* field)
    {
        return dbGetEntity(*g_DB, "NonGridData", QString::fromLatin1(field), "Network = ?", {network}).toString();
    }
    // The file at base with its menu item holding the given records.
    QString FileWithMenu(const QString& base, const QString& menu)
    {
        QStringList lines = linesOf(kvtest::ReadFile(base));
        const QStringList old = itemLines(lines, 57);
        EXPECT_FALSE(old.isEmpty());
        if (old.isEmpty())
            return {};
        const qsizetype at = lines.indexOf(old.first());
        for (const QString& l : old)
            lines.removeOne(l);
        const QStringList crafted = recordLines(57, menu);
        for (qsizetype i = 0; i < crafted.size(); ++i)
            lines.insert(at + i, crafted[i]);
        const QString file = dir + "/menu.v47t";
        kvtest::WriteFile(file, (lines.join("\r\n") + "\r\n").toLatin1());
        return file;
    }
    QString dir;
};

// The factory menu of the KV4740 and of the KV4735 (no DTMF), as the page
// shows it on the default data; Restore Factory Settings brings it back
// after ticks, labels and an entry a file brought have changed it.
TEST_F(ShippedData, TheMenuPageShowsEachModelsFactoryMenuAndRestoresIt)
{
    const QStringList kv4740 = {"+CALLS",    "  -SELECT PRESET", "  -SELECT STATUS", "  -DATA ENTRY", "  +QUEUE",
                                "  -DTMF",   "-SELECT SITE",     "+QUIET",           "-KEYLOCK",      "-SECURITY",
                                "  -ENCRYPT", "  -SELECT CODE"};
    QStringList kv4735 = kv4740;
    kv4735.removeAll("  -DTMF");
    const struct {
        int model;
        QStringList menu;
    } models[] = {{19, kv4740}, {18, kv4735}};
    for (const auto& m : models) {
        SCOPED_TRACE(m.model);
        g_RadioModel = m.model;
        app::ConfigPage* p = OpenActive("frmRadioMenu");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Shown(p), m.menu);
        Click(p, "QUIET");
        Click(p, "SELECT STATUS");
        g_DB->Execute("INSERT INTO RadioMenuTreeCurrent (FunctionLabel, CurrentLabel, Checked, Menu, MenuOrder, MFlag, "
                      "SubMenuFunc, MaxLen, ModelList) VALUES ('FUNCTION 40', 'PATROL', 1, 1, 9, 'F', 40, 8, ?)",
                      {RadioModelName()});
        sink().Reset();
        Control<QPushButton>(p, "cmdRestoreFactory")->click();
        EXPECT_EQ(shownTexts(),
                  QStringList{"This will replace the current text and settings with the Original settings. Continue?"});
        EXPECT_EQ(Shown(p), m.menu);
        EXPECT_EQ(Rows("RadioMenuTreeCurrent", {"FunctionLabel", "Checked"}),
                  Rows("RadioMenuTreeDefault", {"FunctionLabel", "DefaultValue"}));
        p->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The shipped default menu fills an emptied one when the key settings page
// opens; its ticked functions are the short-menu entries.
TEST_F(ShippedData, AnEmptyMenuIsFilledFromTheDefaultMenu)
{
    const QStringList shipped = Rows("RadioMenuTreeDefault", {"FunctionLabel", "Checked"});
    ASSERT_FALSE(shipped.isEmpty());
    g_DB->Execute("DELETE FROM RadioMenuTreeCurrent");
    app::ConfigPage* p = Open("frmKeySettings");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Rows("RadioMenuTreeCurrent", {"FunctionLabel", "Checked"}), shipped);
    EXPECT_EQ(Rows("RadioMenuTreeCurrent", {"current"}), QStringList(shipped.size(), ConvertAppLang()));
    QStringList entries;
    auto* list = Control<QComboBox>(p, "cboShortMenu1");
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    EXPECT_EQ(entries, (QStringList{"NONE", "QUIET", "QUEUE"}));
}

// Two status labels on a KV4740 and Select Status ticked on the menu page:
// the menu rules pass and the saved menu holds the entry.
TEST_F(ShippedData, StatusLabelsWithSelectStatusTickedSaveAndProgram)
{
    g_RadioModel = 19;
    app::ConfigPage* p = OpenActive("frmRadioMenu");
    ASSERT_NE(p, nullptr);
    Click(p, "SELECT STATUS");
    CloseCurrentForm();
    ASSERT_TRUE(g_FormValid);
    for (const auto& [id, label] : {std::pair{1, "AT BASE"}, std::pair{2, "ON SITE"}})
        g_DB->Execute("INSERT INTO " + GridTableName(1, "StatusLabelTable") + " (StatusID, Label) VALUES (?, ?)",
                      {id, QString::fromLatin1(label)});
    sink().Reset();
    EXPECT_TRUE(FinalProgramValidation()) << shownTexts().join('\n').toStdString();
    const QString menu = itemData(linesOf(kvtest::ReadFile(Save("status.v47t"))), 57);
    EXPECT_TRUE(menu.contains(menuRecord(0x40, "SELECT  STATUS  ", 1, 0x83))) << menu.toStdString();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

// A file's menu, with an entry whose function the factory menu lacks, is
// read whole (the unknown function logged), saved back byte for byte, and
// a file of the factory menu reads back to itself.
TEST_F(ShippedData, AFilesMenuIsWrittenBackByteForByte)
{
    const QString base = Save("base.v47t");
    // Menu 1: CALLS (opening menu 2 at record 4), QUIET, PATROL (code 40,
    // its partial flag set); menu 2: RADIOCHK (code 41, first), SELECT
    // STATUS, QUEUE.
    const QString menu = menuRecord(0x40, "CALLS   ", 0, 0x04) + menuRecord(0x00, "QUIET   ", 0, 0x88) +
                         menuRecord(0xA0, "PATROL  ", 0, 0x80 + 40) + menuRecord(0x40, "RADIOCHK", 1, 0x80 + 41) +
                         menuRecord(0x00, "SELECT  STATUS  ", 1, 0x83) + menuRecord(0x80, "QUEUE   ", 1, 0x85);
    const QStringList crafted = recordLines(57, menu);
    const QString file = FileWithMenu(base, menu);

    g_ErrorLog.clear();
    OpenFile(file);
    for (const char* logged : {"User Defined Menu function 40 is not known for menu item [PATROL ]",
                               "User Defined Menu function 41 is not known for menu item [RADIOCHK ]"})
        EXPECT_TRUE(g_ErrorLog.contains(QString::fromLatin1(logged))) << g_ErrorLog.toStdString();
    EXPECT_EQ(itemLines(linesOf(kvtest::ReadFile(Save("again.v47t"))), 57), crafted);

    OpenFile(base);
    EXPECT_EQ(kvtest::ReadFile(Save("base-again.v47t")), kvtest::ReadFile(base));
}

// A file's menu in an order of its own: the menus come in another order
// than the factory's (the security menu before the calls menu), entries
// stand in other places and menus (KEYLOCK in the calls menu), and a
// sub-menu the factory lacks opens a menu of its own. The file reads, saves
// and programs the radio back byte for byte.
TEST_F(ShippedData, AMenuInAnOrderOfItsOwnIsWrittenBackAsItCame)
{
    // Menu 1 (records 1-4): QUIET, SECURITY (its menu at record 5), CALLS
    // (at record 7), TOOLS (at record 9); SECURITY's: SELECT CODE,
    // ENCRYPT; CALLS': QUEUE, KEYLOCK; TOOLS': LAMP (code 42).
    const QString menu = menuRecord(0x40, "QUIET   ", 0, 0x88) + menuRecord(0x00, "SECURITY", 0, 0x05) +
                         menuRecord(0x00, "CALLS   ", 0, 0x07) + menuRecord(0x80, "TOOLS   ", 0, 0x09) +
                         menuRecord(0x40, "SELECT  CODE    ", 2, 0x8B) + menuRecord(0x80, "ENCRYPT ", 2, 0x8A) +
                         menuRecord(0x40, "QUEUE   ", 3, 0x85) + menuRecord(0x80, "KEYLOCK ", 3, 0x89) +
                         menuRecord(0xE0, "LAMP    ", 4, 0x80 + 42);
    const QStringList crafted = recordLines(57, menu);
    const QString file = FileWithMenu(Save("base.v47t"), menu);
    OpenFile(file);
    const QString again = Save("again.v47t");
    EXPECT_EQ(itemLines(linesOf(kvtest::ReadFile(again)), 57), crafted);
    // Read again, the saved file gives itself.
    OpenFile(again);
    EXPECT_EQ(kvtest::ReadFile(Save("third.v47t")), kvtest::ReadFile(again));

    // The programming run writes the item into the radio as it came.
    radiosim::Config config;
    config.trunked = true;
    config.model = "KV4740";
    radiosim::RadioSim radio(config);
    QString error;
    ASSERT_TRUE(radio.LoadSeed(QStringLiteral(RALUN_PROGRAM_DIR "/Default.v47t"), &error)) << error.toStdString();
    ASSERT_NO_FATAL_FAILURE(kvtest::StartAsCom1(radio));
    g_CommPort = 1;
    g_SelectedRadioModel = g_RadioModel;
    sink().Reset();
    g_Operation = 2;
    RunRadioLinkWindow();
    EXPECT_FALSE(g_CommTimeout) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(radio.Item(57).toHex().toUpper(), menu.toLatin1());
    radio.Stop();
    plat::SetPortResolver({});
    raluntest::ResetLinkState();
}

// A file whose menu rearranges the factory one (SELECT STATUS moved from
// the calls menu to the top, CALLS after SECURITY, KEYLOCK under SECURITY)
// leaves no trace once the user asks for the factory menu: New, Restore
// Factory Settings on the menu page and the start-up's reset each give the
// shipped menu whole, and a new configuration saves the shipped item 57.
TEST_F(ShippedData, TheFactoryMenuComesBackWholeAfterAFileRearrangedIt)
{
    // Menu 1 (records 1-3): SELECT STATUS, SECURITY (its menu at record 4),
    // CALLS (at record 5); SECURITY's: KEYLOCK; CALLS': QUEUE.
    const QString menu = menuRecord(0x40, "SELECT  STATUS  ", 0, 0x83) + menuRecord(0x00, "SECURITY", 0, 0x04) +
                         menuRecord(0x80, "CALLS   ", 0, 0x05) + menuRecord(0xC0, "KEYLOCK ", 2, 0x89) +
                         menuRecord(0xC0, "QUEUE   ", 3, 0x85);
    const QStringList shippedItem =
        itemLines(linesOf(kvtest::ReadFile(QStringLiteral(RALUN_PROGRAM_DIR "/Default.v47t"))), 57);
    ASSERT_FALSE(shippedItem.isEmpty());
    const QStringList columns = {"FunctionLabel", "Menu",      "MenuOrder",    "MFlag",   "SubMenuFunc", "MaxLen",
                                 "ModelList",     "Fixed",     "DefaultValue", "Checked", "CurrentLabel"};
    auto sorted = [](QStringList rows) {
        rows.sort();
        return rows;
    };
    const QStringList factory = sorted(Rows("RadioMenuTreeDefault", columns));
    ASSERT_EQ(sorted(Rows("RadioMenuTreeCurrent", columns)), factory);
    const QString file = FileWithMenu(Save("base.v47t"), menu);
    const QStringList factoryTree = [&] {
        app::ConfigPage* p = OpenActive("frmRadioMenu");
        const QStringList shown = p ? Shown(p) : QStringList();
        CloseCurrentForm();
        return shown;
    }();

    const struct {
        const char* way;
        std::function<void()> back;
    } ways[] = {
        {"File > New", [] { NewSystem(false); }},
        {"Restore Factory Settings",
         [this] {
             app::ConfigPage* p = OpenActive("frmRadioMenu");
             ASSERT_NE(p, nullptr);
             Control<QPushButton>(p, "cmdRestoreFactory")->click();
             CloseCurrentForm();
         }},
        {"the start-up's reset", [] { SetDefaultMenu(); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        OpenFile(file);
        ASSERT_EQ(itemLines(linesOf(kvtest::ReadFile(Save("rearranged.v47t"))), 57), recordLines(57, menu));
        ASSERT_NE(sorted(Rows("RadioMenuTreeCurrent", columns)), factory);
        w.back();
        EXPECT_EQ(sorted(Rows("RadioMenuTreeCurrent", columns)), factory);
        app::ConfigPage* p = OpenActive("frmRadioMenu");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Shown(p), factoryTree);
        CloseCurrentForm();
        EXPECT_EQ(itemLines(linesOf(kvtest::ReadFile(Save("new.v47t"))), 57), shippedItem);
    }
}

// Every page the tree shows, opened on the default data of every model and
// left as it opened: no box, and the flag stays set.
TEST_F(ShippedData, EveryPageLeavesTheDefaultDataOfEveryModel)
{
    g_AccessLevel = 3;
    g_FactoryMode = true;
    for (const int model : {14, 15, 16, 17, 18, 19}) {
        g_RadioModel = model;
        frmMain tree;
        tree.DisplayTreeView();
        int opened = 0;
        for (int i = 1; i <= tree.NodeCount(); ++i) {
            const app::PageInfo* info = app::PageByKey(tree.NodeKey(i));
            if (!info || !app::IsPageRegistered(info->page))
                continue;
            SCOPED_TRACE(std::to_string(model) + " " + info->window);
            sink().Reset();
            g_CurrentPage = 1;
            app::ConfigPage* page = OpenActive(info->window);
            ASSERT_NE(page, nullptr);
            ++opened;
            CloseCurrentForm();
            EXPECT_TRUE(g_FormValid);
            EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
            if (page->IsLoaded())
                page->Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_GT(opened, 10) << model;
    }
}

// The models whose key lists hold no action of their own keep the keys the
// default data give them when the key settings page is opened and left.
TEST_F(ShippedData, TheKeySettingsPageKeepsTheKeysOfTheModelsWithoutAList)
{
    const char* const keys[] = {"FuncKey1Short",         "FuncKey1Long",         "FuncKey2Short",
                                "FuncKey2Long",          "ExternalFuncKey1Short", "ExternalFuncKey1Long",
                                "ExternalFuncKey2Short", "ExternalFuncKey2Long", "TopKeyShort",
                                "TopKeyLong"};
    for (const int model : {14, 15, 16}) {
        SCOPED_TRACE(model);
        g_RadioModel = model;
        QStringList shipped;
        for (const char* key : keys)
            shipped << Network(1, key);
        EXPECT_EQ(shipped, QStringList(std::size(keys), "None"));
        sink().Reset();
        app::ConfigPage* p = OpenActive("frmKeySettings");
        ASSERT_NE(p, nullptr);
        CloseCurrentForm();
        EXPECT_TRUE(g_FormValid);
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
        QStringList left;
        for (const char* key : keys)
            left << Network(1, key);
        EXPECT_EQ(left, shipped);
        p->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A file of three networks whose second and third carry only their
// identity and one item: those networks start from the default values of
// a new network, and the report prints every section of each without a
// failure.
TEST_F(ShippedData, NetworksOfFewItemsCarryTheDefaultsAndPrintWhole)
{
    const QStringList lines = linesOf(kvtest::ReadFile(Save("one.v47t")));
    const QStringList identity = itemLines(lines, 0);
    QStringList three = lines;
    for (const char* trunk : {"02", "03"}) {
        three << "~~~" << identity << recordLines(1, trunk);
    }
    const QString file = dir + "/three.v47t";
    kvtest::WriteFile(file, (three.join("\r\n") + "\r\n").toLatin1());
    OpenFile(file);
    ASSERT_EQ(g_NetworkCount, 3);
    for (const char* field : {"HuntTypeOnExpNENR", "TxInhibitOnBusy", "ManualDTMFDialling", "FuncKey1Short"})
        for (int n = 2; n <= 3; ++n)
            EXPECT_EQ(Network(n, field), Network(1, field)) << field << " of network " << n;

    sink().Reset();
    g_FormValid = true;
    CreatePrintData(OfferedSections(), {1, 2, 3}, ReportOrder::Network);
    const QStringList report = app::ReadPrintFile(app::PrintFilePath());
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    for (const char* title : {"Network Identity", "Hunting Parameters", "Call Options", "Key Settings",
                              "DTMF Parameters", "User Selectable Parameters"}) {
        int count = 0;
        for (const QString& l : report)
            count += l.contains(QString::fromLatin1(title)) ? 1 : 0;
        EXPECT_GE(count, 3) << title;
    }
}

// A field that SetByte refuses, and an item without its transformation,
// fail the save: the message is shown and the earlier file stays.
TEST_F(ShippedData, AFieldOrItemThatCannotBeBuiltFailsTheSave)
{
    const QString path = dir + "/kept.v47t";
    const struct {
        const char* name;
        std::function<void()> spoil;
        std::function<void()> mend;
        const char* shown;
    } cases[] = {
        {"a refused field",
         [] {
             g_rsNonGridData->Edit();
             g_rsNonGridData->SetField("ValueInfoRQR", -1);
             g_rsNonGridData->Update();
         },
         [] {
             g_rsNonGridData->Edit();
             g_rsNonGridData->SetField("ValueInfoRQR", 0);
             g_rsNonGridData->Update();
         },
         "SetByte"},
        {"an item without its transformation", [] { ReplaceTransform(20, nullptr); }, [] {}, "Item 20"},
    };
    const TransformFn item20 = FindTransform(20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kvtest::WriteFile(path, "an earlier file");
        c.spoil();
        sink().Reset();
        g_ErrorLogged = false;
        EXPECT_FALSE(SaveAllNetworks(path));
        ReplaceTransform(20, item20);
        c.mend();
        EXPECT_EQ(kvtest::ReadFile(path), "an earlier file");
        EXPECT_TRUE(g_ErrorLogged);
        ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('\n').toStdString();
        EXPECT_TRUE(shownTexts()[0].contains(QString::fromLatin1(c.shown))) << shownTexts()[0].toStdString();
        // Mended, the save goes through.
        sink().Reset();
        EXPECT_TRUE(SaveAllNetworks(path)) << shownTexts().join('\n').toStdString();
    }
}

} // namespace
