// trkfilebench: times the load and the save of the trunked program's
// largest configuration and prints the time of each run and the size of
// the file.
//
//   trkfilebench [--program-folder DIR] [--file FILE] [--keep FILE] [--runs N] [--check yes]
//
// Without --file the configuration is made first, as a user makes it: a
// KV4740 (the model of four networks and 100 preset calls) with four
// networks of the default data, and on every network each grid of every
// page filled with the page's own Add (F2) until the page refuses the next
// row with its maximum (the group list allowed its 32 groups first); the
// grids whose added rows a page refuses (preset calls, channel blocks,
// identity codes of a Regional network) are then filled directly with
// valid distinct rows (the presets with the menu's Select Preset tick that
// the page's save gives them); the file is then saved with every network.
// The program starts as its start does: the default data with the factory
// menu. The last
// network numbers the Nokia ANN way with the "Extended Large" model, chosen
// on the fleet identity page first, so that its fleet structure takes its
// 128 rows (its lookup page edits nothing under Nokia ANN: that network's
// lookup stays empty, the other networks' is full).
// --check yes: after the timed runs the configuration (made or read) must
// also pass every page's checks and print whole (some seconds more).
// --keep writes that file (to check it, or to time it again with --file).
// The row count of every table of the networks is printed, so that a grid
// left below its maximum shows.
//
// A load is the open of a data file as the program runs it: "clear" one
// network with the default data again, "load" MapFileToData; a save is
// SaveAllNetworks. The saved file must be the file that was loaded, or the
// run fails; a file of --file that the program saves otherwise has the
// difference said, and every run is timed.
#include "RalunBench.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/ConfigPage.h"
#include "common/GridKit.h"
#include "common/NLS.h"
#include "common/PageDispatch.h"
#include "common/PrintFile.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "file/Networks.h"
#include "file/RunServices.h"
#include "func/LinkState.h"
#include "func/RadioMenu.h"
#include "platform/Dao.h"
#include "platform/Dictionary.h"
#include "platform/System.h"
#include "report/PrintDialog.h"
#include "shell/StringTable.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace ralun;

namespace {

constexpr int16_t kKV4740 = 19;
// Adds pressed on one grid at most: more than any grid holds.
constexpr int kMostAdds = 300;
constexpr int kMostChannelBlocks = 20;
constexpr int kMostGroups = 32;
constexpr int kMostIdentityCodes = 8; // of a Regional network

// The page of the window name opened as the tree opens it; null when it
// cannot be.
app::PageForm* openPage(const char* window)
{
    for (const app::PageInfo& info : app::PageTable()) {
        if (qstrcmp(info.window, window) != 0)
            continue;
        app::PageForm* form = app::PageWindow(info.page);
        if (!form)
            return nullptr;
        g_CurrentPage = info.page;
        g_FormValid = true;
        form->Load();
        form->show();
        QApplication::processEvents();
        return form;
    }
    return nullptr;
}

// Fills every grid of the page open for the current network: F2 on each
// grid until its rows stop growing, then the page is closed (its rows
// saved) as the tree closes it.
void fillPage(const app::PageInfo& info)
{
    app::PageForm* form = openPage(info.window);
    if (!form)
        return;
    for (app::KitGrid* grid : form->findChildren<app::KitGrid*>()) {
        if (!grid->isVisibleTo(form) || !grid->model())
            continue;
        grid->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < kMostAdds; ++i) {
            const int before = grid->model()->rowCount();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
            QApplication::sendEvent(grid, &press);
            QApplication::processEvents();
            if (grid->model()->rowCount() <= before)
                break;
        }
    }
    app::CloseCurrentForm();
    if (!g_FormValid) {
        // The page refused its rows (the rules of rows added alike): they
        // are taken back, as the user's Revert does.
        app::RevertAndCloseCurrentForm();
        g_FormValid = true;
    }
    QApplication::processEvents();
}

// An entry of a list chosen as the user chooses it (the choice is checked
// and takes effect at once).
void choose(app::PageForm* form, const char* list, const char* entry)
{
    if (auto* box = form->findChild<QComboBox*>(QString::fromLatin1(list))) {
        box->setCurrentIndex(box->findText(app::NLSFmt(QString::fromLatin1(entry))));
        QApplication::processEvents();
    }
}

// The current network numbered the Nokia ANN way with the Extended Large
// model, the model of the most fleet-structure rows (128).
bool chooseAnnNumbering()
{
    app::PageForm* form = openPage("frmFleetID");
    if (!form)
        return false;
    choose(form, "cboDiallingSchemeFtID", "Nokia ANN");
    choose(form, "cboAnnNumModel", "Extended Large");
    app::CloseCurrentForm();
    QApplication::processEvents();
    return g_FormValid;
}

long long rowsOf(const QString& table) { return bench::RowsOf(*g_DB, table); }

// Sets fields of the network's row of NonGridData (assignments of fixed
// text, values bound), the shared sets opened again to show them.
void setNetworkFields(int16_t network, const QString& assignments, QVariantList values)
{
    values.push_back(network - 1);
    g_DB->Execute(QStringLiteral("UPDATE NonGridData SET %1 WHERE rowid = (SELECT rowid FROM NonGridData ORDER BY rowid "
                                 "LIMIT 1 OFFSET ?)")
                      .arg(assignments),
                  values);
    ReopenSharedRecordsets();
    SwitchToSystem(network);
}

// The grids whose added rows the page refuses to keep as they are (every
// new preset call is "NONE", every new channel block overlaps the one
// before, a National network has one identity code) are filled here
// instead, with valid distinct values.
void completeNetwork(int16_t network)
{
    const QString presets = QStringLiteral("System%1PresetCalls").arg(network);
    if (rowsOf(presets) < g_MaxPresetCalls) {
        g_DB->Execute(QStringLiteral("DELETE FROM [%1]").arg(presets));
        for (int i = 1; i <= g_MaxPresetCalls; ++i)
            g_DB->Execute(QStringLiteral("INSERT INTO [%1] (PresetID, Label, CallString) VALUES (?, ?, ?)").arg(presets),
                          {i, QStringLiteral("L%1").arg(i), QStringLiteral("2%1").arg(i - 1, 2, 10, QLatin1Char('0'))});
        // What the page's save gives its presets on the user's Yes.
        TickMenuFunction(QStringLiteral("SELECT PRESET"));
    }
    // The default block covers the whole channel range: it is cut to the
    // first twentieth, and the other blocks follow it on the channels and
    // frequencies after the one before.
    const QString blocks = QStringLiteral("System%1TrunkedChannelBlocks").arg(network);
    auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT * FROM [%1]").arg(blocks), plat::dao::Snapshot);
    if (rs->RecordCount() == 1) {
        const int start = rs->Field(QStringLiteral("ChanStart")).toInt();
        const int count = (rs->Field(QStringLiteral("ChanStop")).toInt() - start + 1) / kMostChannelBlocks;
        const int stop = start + count - 1;
        const double spacing = rs->Field(QStringLiteral("Spacing")).toDouble() / 1000; // kHz, in MHz
        const double rx = rs->Field(QStringLiteral("RxFreq")).toDouble();
        const double tx = rs->Field(QStringLiteral("TxFreq")).toDouble();
        rs.reset();
        g_DB->Execute(QStringLiteral("UPDATE [%1] SET ChanStop = ?").arg(blocks), {stop});
        for (int k = 1; k < kMostChannelBlocks; ++k) {
            const double shift = k * count * spacing;
            g_DB->Execute(QStringLiteral("INSERT INTO [%1] (ID, ChanStart, ChanStop, Spacing, RxFreq, TxFreq, TxDev, "
                                         "PowerLevel, CTCSSRx, CTCSSTx) SELECT ID + ?, ?, ?, Spacing, ?, ?, TxDev, "
                                         "PowerLevel, CTCSSRx, CTCSSTx FROM [%1] WHERE rowid = (SELECT min(rowid) FROM [%1])")
                              .arg(blocks),
                          {k, QString::number(start + k * count), stop + k * count, QString::number(rx + shift, 'f', 5),
                           QString::number(tx + shift, 'f', 5)});
        }
    }
    // A National network holds one identity code, a Regional one eight: the
    // network is made Regional (its field lengths within a Regional
    // network's) with codes 1 to 8.
    const QString codes = QStringLiteral("System%1NetworkIDCode").arg(network);
    if (rowsOf(codes) < kMostIdentityCodes) {
        setNetworkFields(network, QStringLiteral("NetworkType = ?, AreaFieldLength = 4, ZoneFieldLength = 3, SILFieldLength = 0"),
                         {app::NLSFmt(QStringLiteral("Regional"))});
        g_DB->Execute(QStringLiteral("DELETE FROM [%1]").arg(codes));
        for (int i = 1; i <= kMostIdentityCodes; ++i)
            g_DB->Execute(QStringLiteral("INSERT INTO [%1] (ID, Code) VALUES (?, ?)").arg(codes), {i, i});
    }
}

// What the program's open does before it reads a file: one network with
// the default data again, its tables emptied.
void clearForOpen()
{
    g_Operation = 1;
    g_DataSource = 2;
    NewSystem(true);
    DeleteDatabaseTables(false, false, false, g_CurrentNetwork);
    SetDatabaseDefaults(false, false, g_CurrentNetwork);
    SwitchToSystem(g_CurrentNetwork);
    DeleteIdentArrays(false);
}

// The largest configuration, saved into path; false (said why) when a
// step failed.
bool makeLargest(const QString& path, bench::PrintingSink& sink)
{
    g_RadioModel = kKV4740;
    g_MaxPresetCalls = 100;
    while (g_NetworkCount < kMaxNetworks) {
        const int16_t before = g_NetworkCount;
        AddSystem(QStringLiteral("<NONE>"));
        if (g_NetworkCount == before) {
            std::fprintf(stderr, "trkfilebench: no network could be added\n");
            return false;
        }
    }
    const int shownBefore = sink.count;
    for (int16_t network = 1; network <= kMaxNetworks; ++network) {
        SwitchToSystem(network);
        // The default data have no group addresses (0 groups at most).
        setNetworkFields(network, QStringLiteral("MaxNumberOfGroups = ?"), {kMostGroups});
        if (network == kMaxNetworks && !chooseAnnNumbering()) {
            std::fprintf(stderr, "trkfilebench: the fleet identity page refused the Nokia ANN numbering\n");
            return false;
        }
        for (const app::PageInfo& info : app::PageTable())
            fillPage(info);
        completeNetwork(network);
    }
    ReopenSharedRecordsets();
    PointGRSTsAtNewTables(1);
    std::fprintf(stderr, "the grids filled: %d boxes (the refusals at the maximum among them)\n", sink.count - shownBefore);
    sink.count = shownBefore;
    SwitchToSystem(1);
    g_MultiNetwork = 1;
    // The rows of every table of the networks.
    bench::PrintTableRows(*g_DB, [](const QString& table) { return table.startsWith(QLatin1String("System")); });
    // Saved, read back and saved again: the file as the program writes what
    // it has read, which a load and a save must then keep as it is.
    g_DataSource = 2;
    const bool saved = SaveAllNetworks(path) && (clearForOpen(), MapFileToData(path)) && SaveAllNetworks(path);
    std::fprintf(stderr, "the file written: %d boxes\n", sink.count - shownBefore);
    sink.count = shownBefore;
    if (!saved)
        std::fprintf(stderr, "trkfilebench: the largest configuration was not saved\n");
    return saved;
}

// The configuration as the program checks it and prints it: every page of
// every network opened and closed as the tree does (none refuses it; what a
// page asks is answered as the sink answers), and the whole report of every
// network written without a box; false (said why) otherwise.
bool checkedAndPrinted(bench::PrintingSink& sink)
{
    const int shownBefore = sink.count;
    for (int16_t network = 1; network <= g_NetworkCount; ++network) {
        SwitchToSystem(network);
        for (const app::PageInfo& info : app::PageTable()) {
            if (!openPage(info.window))
                continue;
            app::CloseCurrentForm();
            QApplication::processEvents();
            if (!g_FormValid) {
                std::fprintf(stderr, "trkfilebench: %s of network %d refuses the configuration\n", info.window, network);
                app::RevertAndCloseCurrentForm();
                g_FormValid = true;
                return false;
            }
        }
    }
    const int asked = sink.count - shownBefore;
    SwitchToSystem(1);
    std::vector<int16_t> networks;
    for (int16_t network = 1; network <= g_NetworkCount; ++network)
        networks.push_back(network);
    CreatePrintData(OfferedSections(), networks, ReportOrder::Form);
    const qsizetype lines = app::ReadPrintFile(app::PrintFilePath()).size();
    const int printing = sink.count - shownBefore - asked;
    sink.count = shownBefore;
    if (printing != 0) {
        std::fprintf(stderr, "trkfilebench: the report of the configuration shows %d boxes\n", printing);
        return false;
    }
    std::fprintf(stderr,
                 "the configuration passes every page's checks (%d questions asked) and prints whole (%lld report "
                 "lines)\n",
                 asked, static_cast<long long>(lines));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    bench::FileOptions options;
    options.programFolder = QStringLiteral(KV_RALUN_PROGRAM_DIR);
    bool check = false;
    if (!bench::ParseFileOptions("trkfilebench", "[--program-folder DIR] [--file FILE] [--keep FILE] [--runs N] [--check yes]",
                                 options, [&check](const QString& option, const QString& value) {
                                     if (option != QLatin1String("--check") || value != QLatin1String("yes"))
                                         return false;
                                     check = true;
                                     return true;
                                 }))
        return 2;
    const QString keep = options.keep;
    const QString programFolder = options.programFolder;
    QString file = options.file;
    const int runs = options.runs;

    bench::RalunStart start;
    if (!start.Start("trkfilebench", programFolder))
        return 1;
    bench::PrintingSink& sink = start.sink;
    const QTemporaryDir& dir = start.dir;
    g_AppVersion = QStringLiteral("v2.16.00.0000");
    g_AccessLevel = 2;
    g_FactoryMode = false;
    g_RadioModel = kKV4740;
    InitialiseSystems();
    if (g_ShuttingDown) {
        std::fprintf(stderr, "trkfilebench: the program could not start\n");
        return 1;
    }
    SetDefaultMenu(); // the factory menu, as the program's start sets it

    if (file.isEmpty()) {
        file = keep.isEmpty() ? dir.path() + QStringLiteral("/largest.v47t") : keep;
        if (!makeLargest(file, sink))
            return 1;
    }
    const QByteArray original = bench::ReadWhole(file);
    if (original.isEmpty()) {
        std::fprintf(stderr, "trkfilebench: cannot read %s\n", qPrintable(file));
        return 1;
    }
    std::fprintf(stderr, "file %s: %lld bytes, %lld lines, %d networks\n", qPrintable(file),
                static_cast<long long>(original.size()), static_cast<long long>(original.count('\n')),
                static_cast<int>(original.count("\r\n~~~\r\n")) + 1);

    const QString saved = dir.path() + QStringLiteral("/saved.v47t");
    const bool ok = bench::TimeFileRuns("trkfilebench", runs, original, saved, sink,
                                        {clearForOpen,
                                         [&file] {
                                             const bool loaded = MapFileToData(file);
                                             g_MultiNetwork = g_NetworkCount >= 2 ? 1 : 0;
                                             return loaded;
                                         },
                                         [&saved] { return SaveAllNetworks(saved); }},
                                        options.file.isEmpty());
    // After the timed runs, so that the pages it opens weigh on none of them.
    const bool valid = !check || checkedAndPrinted(sink);

    ResetRunServices();
    CloseDB();
    plat::InstallMessageSink(nullptr);
    g_Translator = nullptr;
    return ok && valid ? 0 : 1;
}
