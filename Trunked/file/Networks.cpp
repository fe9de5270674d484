// The networks of the working database.
#include "file/Networks.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/DataFileRead.h"
#include "common/SaveFile.h"
#include "common/WorkingDatabase.h"
#include "func/CommonFunc.h"
#include "func/Conversions.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "data/ItemSizes.h"
#include "func/PageFunc.h"
#include "func/RadioMenu.h"
#include "data/ReferenceTables.h"
#include "func/ValueMaps.h"
#include "platform/Dao.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/System.h"
#include "nls/NLS.h"
#include "func/LinkState.h"
#include "func/ConfigurationIdentity.h"
#include "file/RunServices.h"
#include "validation/FinalProgramValidation.h"
#include "validation/PreProgramming.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <optional>
#include <utility>

namespace ralun {

namespace {

constexpr int kCritical = 16;
constexpr int kInformation = 64;
// The pages ChangeSystem may open again run from 2 to 25. Page 1 lies outside the range on
// purpose: NewSystem uses it to say that no page is to be opened.
constexpr int kFirstPage = 2;
constexpr int kLastPage = 25;

// The hooks live in a function's own static, built on the first call, so they can be set or asked
// for at any point of the start-up. Until SetNetworkPageHooks runs, each hook is empty.
NetworkPageHooks& hooks()
{
    static NetworkPageHooks h;
    return h;
}

// An empty std::function raises when it is called. Passing over one that was not set lets the
// network operations below run without any pages.
void call(const std::function<void()>& f)
{
    if (f)
        f();
}

// Turns an absent record set into an error that a trap can report, instead of a null access. The
// reference owns nothing, so it must not be held beyond the life of the record set in the global.
plat::dao::Recordset& shared(const Recordset& rs)
{
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *rs;
}

// The start-up values of the model variables, before any data is loaded.
void setStartUpValues()
{
    g_BandCode = QStringLiteral("H5");
    g_BandIndex = 6;
    g_Bandwidth = 2;
    g_RadioTier = 6;
    g_RadioModel = 19; // the KV4740
    g_FileFormatVersion = QStringLiteral("0205");
    // NewSystem and ChangeSystem both give up while this is false, so it has to start as true.
    g_FormValid = true;
}

// Only shows the message and raises the shutdown flag. Control comes back, so the caller has to
// return by itself.
void criticalFileMissing(const QString& text)
{
    NLSMsgBox(text, kCritical, NLSFmt(QStringLiteral("Critical file missing")));
    g_ShuttingDown = true;
}

QString defaultDataFileName() { return app::AppGetDbFileExtension(QStringLiteral("Default")); }

} // namespace

// What a radio read may change besides the rows of the working database.
struct HeldConfigurationState {
    // Members are destroyed in reverse order of declaration. Standing before the transaction, this
    // pointer is released after it, so a transaction that ends with the state still has its
    // database.
    std::shared_ptr<plat::dao::Database> db;             // kept while its transaction lives
    std::unique_ptr<plat::dao::Transaction> transaction; // the one the read runs inside
    int16_t networkCount = 0;
    int16_t currentNetwork = 0;
    int16_t radioNetworks = 0;
    int32_t multiNetwork = 0;
    // The types are taken from the globals themselves, so the copies in both directions stay plain
    // assignments when an array there changes its size.
    decltype(ProgramGlobals::accessNumbers) accessNumbers{};
    decltype(ProgramGlobals::lowestTrunkedChannel) lowestChannel{};
    decltype(ProgramGlobals::highestTrunkedChannel) highestChannel{};
    decltype(ProgramGlobals::pageTicks) pageTicks{};
    QString errorLog;
    bool errorLogged = false;
    ConfigurationIdentity identity; // the identity of the radio the data are for

    // Both ways between the program's variables and the state.
    template <typename Self, typename Visit>
    static void each(Self& s, Visit&& v)
    {
        // One list serves both directions: HoldConfiguration assigns variable to kept,
        // PutBackConfiguration kept to variable. A global that a radio read changes and that is
        // not named here keeps the changed value after a failed read. Self is a template parameter
        // so that the state can be const on the way back.
        v(s.networkCount, g_NetworkCount);
        v(s.currentNetwork, g_CurrentNetwork);
        v(s.radioNetworks, g_RadioNetworks);
        v(s.multiNetwork, g_MultiNetwork);
        v(s.accessNumbers, g_AccessNumbers);
        v(s.lowestChannel, g_LowestTrunkedChannel);
        v(s.highestChannel, g_HighestTrunkedChannel);
        v(s.pageTicks, g_PageTicks);
        v(s.errorLog, g_ErrorLog);
        v(s.errorLogged, g_ErrorLogged);
        ConfigurationIdentity::each(s.identity, v);
    }
};

namespace {

plat::dao::Database& database()
{
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *g_DB;
}

// The runs' calls into the networks and the data files (file/RunServices).
void registerRunServices()
{
    RunServices& s = Services();
    s.addSystem = [](const QString& how) { AddSystem(how); };
    s.switchToSystem = [](int network) { SwitchToSystem(static_cast<int16_t>(network)); };
    s.mapFileToData = [](const QString& path) { return MapFileToData(path); };
    s.mapRadioImage = [](const QString& path, const QString& version) { return MapRadioImageToData(path, version); };
    s.mapDataToFile = [](const QString& path) { MapDataToFile(path); };
    s.finalProgramValidation = [] { return FinalProgramValidation(); };
    // The service's signature has an argument that the check does not take, so it is dropped here.
    s.checkUnsupportedFeatures = [](int) { return CheckUnsupportedFeatures(); };
    s.validateRadioPreProgramming = [] { return ValidateRadioPreProgramming(); };
    s.heldItems = [] { return RadioHeldItems(); };
    s.fixedItemSize = [](int16_t item) { return FixedItemSize(item); };
    s.itemShapes = [] { return ItemShapes(); };
    s.prepareRead = [] {
        SetDatabaseDefaults(false, true, g_CurrentNetwork);
        DeleteIdentArrays(true);
    };
    s.restoreAfterFailedRead = [] {
        // With a configuration held, putting it back is the whole recovery. The steps below are
        // for a read that ran with nothing held: they empty the database and load the default data
        // as the only network.
        if (PutBackConfiguration())
            return;
        DeleteDatabaseTables(true, false, false, 0);
        DeleteIdentArrays(true);
        // AddSystem numbers the new network as the count plus one, so the count has to be 0 for
        // the default data to become network 1.
        g_CurrentNetwork = 0;
        g_NetworkCount = 0;
        AddSystem(QStringLiteral("<NONE>"));
    };
    s.setCommonData = [](const QString& field, const QVariant& value) {
        // The trap encloses the call to shared as well, so an absent record set is handled in the
        // same place as a failed update.
        TrappedVoid(QStringLiteral("SetCommonData"), [&] {
            plat::dao::Recordset& rs = shared(g_rsCommonData);
            rs.Edit();
            rs.SetField(field, value);
            rs.Update();
        });
    };
    s.commonData = [](const QString& field) {
        return Trapped<QVariant>(QStringLiteral("CommonData"), QVariant(),
                                 [&] { return shared(g_rsCommonData).Field(field); });
    };
}

} // namespace

void HoldConfiguration()
{
    // A second call during a read leaves the first state alone. Taking a new one would record
    // values the read has already changed and open another transaction.
    if (g_HeldConfiguration)
        return; // one at a time: the first one is what a failure puts back
    auto state = std::make_shared<HeldConfigurationState>();
    HeldConfigurationState::each(*state, [](auto& kept, const auto& variable) { kept = variable; });
    // The transaction begins after the variables are copied, and the state is published last. If
    // opening it raises, g_HeldConfiguration is still empty and nothing counts as held.
    state->transaction = std::make_unique<plat::dao::Transaction>(database());
    state->db = g_DB;
    g_HeldConfiguration = std::move(state);
}

// Called once a read has succeeded: the rows written since HoldConfiguration become permanent and
// the copied variables are discarded. Without a held state it does nothing.
void KeepReadConfiguration()
{
    if (!g_HeldConfiguration)
        return;
    const std::unique_ptr<plat::dao::Transaction> transaction = std::move(g_HeldConfiguration->transaction);
    // The hold is given up before the commit, so the destructor of HeldConfiguration finds nothing
    // to put back, even when Commit raises.
    g_HeldConfiguration.reset();
    transaction->Commit();
}

// Returns true when a held state was restored and false when there was none. The restore service
// uses that answer to choose between this and loading the default data.
bool PutBackConfiguration()
{
    if (!g_HeldConfiguration)
        return false;
    // The global is emptied first, so a further call during or after the restore returns false.
    // The local pointer keeps the database and the transaction alive until the function ends.
    const std::shared_ptr<HeldConfigurationState> held = std::exchange(g_HeldConfiguration, nullptr);
    const HeldConfigurationState& state = *held;
    state.transaction->Rollback();
    // Rows first, then variables: SwitchToSystem below needs g_CurrentNetwork to name the earlier
    // network again, and that network's rows to be back.
    HeldConfigurationState::each(state, [](const auto& kept, auto& variable) { variable = kept; });
    // The record sets of the read stand on rows that are gone.
    ReopenSharedRecordsets();
    SwitchToSystem(g_CurrentNetwork);
    return true;
}

// Undoes a read on every way out of the scope, an early return or an exception included, unless
// KeepReadConfiguration has run. The trap is needed because an exception leaving a destructor
// would end the program.
HeldConfiguration::~HeldConfiguration()
{
    TrappedVoid(QStringLiteral("PutBackConfiguration"), [&] {
        PutBackConfiguration();
    }, true);
}

void SetNetworkPageHooks(NetworkPageHooks h) { hooks() = std::move(h); }
const NetworkPageHooks& CurrentNetworkPageHooks() { return hooks(); }


void InitialiseSystems()
{
    setStartUpValues();
    LoadBandTable();
    UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Setting Up Database")));

    const QString schema = app::AppGetSchema();
    if (schema.isEmpty() && !QFileInfo(app::AppUserFolder()).isWritable()) {
        // The working copy cannot be made: the data folder is the reason,
        // not the program's own database.
        criticalFileMissing(NLSFmt(QStringLiteral("The data folder %0:s cannot be written, so the working database "
                                                  "(%1:s) cannot be made there. Application cannot continue. Make the "
                                                  "folder writable or contact support."),
                                   QStringList{app::AppUserFolder(), app::AppGetString(107)}));
        return;
    }
    if (!FileExists(schema)) {
        criticalFileMissing(
            NLSFmt(QStringLiteral("Cannot find the default database (%0:s). Application cannot continue. Contact support."),
                   QStringList{app::AppGetString(107)}));
        return;
    }
    g_SchemaPath = schema;
    if (!InitialiseDB(g_SchemaPath)) {
        criticalFileMissing(
            NLSFmt(QStringLiteral("The Applications Database is missing or corrupt, please reinstall the application.")));
        return;
    }
    const QString name = defaultDataFileName();
    const QString path = app::AppMakePath({plat::ProgramFolder(), name});
    if (!FileExists(path)) {
        criticalFileMissing(NLSFmt(
            QStringLiteral("Cannot find the default data file (%0:s). Application cannot continue. Contact support."),
            QStringList{name}));
        return;
    }
    // Has to be set before the load below, since AddSystem with "<NONE>" reads the file named
    // here.
    g_DefaultDataFile = path;
    registerRunServices();
    // The default data go in whole or not at all: a working database that
    // cannot store them (a full disk, the file-size limit) ends the start
    // with its reason, once.
    const app::LoadOutcome loaded = app::LoadAsOneTransaction(app::RefusedLoad::Stays,
        [] {
            DeleteDatabaseTables(true, false, true, 0);
            DeleteIdentArrays(true);
            // As the count starts at 0, the default data become network 1. AddSystem's result is
            // the result of the whole load, so a file that was not mapped does not count as
            // loaded.
            g_CurrentNetwork = 0;
            g_NetworkCount = 0;
            return AddSystem(QStringLiteral("<NONE>"));
        },
        app::ReportStartNotStored);
    // Only the flag is raised here, because the reporter passed to the load has the reason to
    // show. Another message would tell the same failure twice.
    if (loaded == app::LoadOutcome::WriteFailed) {
        g_ShuttingDown = true;
        return;
    }
    // A default data file that the reader refuses is no more use than a
    // missing one.
    if (loaded != app::LoadOutcome::Loaded) {
        criticalFileMissing(NLSFmt(
            QStringLiteral("Cannot find the default data file (%0:s). Application cannot continue. Contact support."),
            QStringList{name}));
        return;
    }
    g_DataFilePath = app::AppMakePath({plat::ProgramFolder(), app::AppGetDbFileExtension(QStringLiteral("KV47Temp"))});
    g_CommPort = static_cast<int16_t>(app::AppGetSharedUserSetting(QStringLiteral("CommPortNumber"), 1).toInt());
}

// Replaces all networks by one made from the default data. A silent call leaves out the hooks for
// the tree view and for reverting the form, and opens no page.
void NewSystem(bool silent)
{
    TrappedVoid(QStringLiteral("NewSystem"), [&] {
        if (!silent)
            call(hooks().revertAndCloseCurrentForm);
        // Events still waiting from the closing of the form are handled before g_FormValid is
        // read. A form that is not valid stops the operation while the data are still untouched.
        QCoreApplication::processEvents();
        if (!g_FormValid)
            return;
        if (!silent)
            call(hooks().removeTreeViewTicks);
        {
            // The inner block ends the batch before the tree view and ChangeSystem go on to use
            // the new network.
            const app::WriteBatch batch(g_DB);
            DeleteDatabaseTables(true, false, true, 0);
            g_CurrentNetwork = 0;
            g_NetworkCount = 0;
            AddSystem(QStringLiteral("<NONE>"));
            PutFileNewMenu();
        }
        if (!silent)
            call(hooks().displayTreeView);
        // ChangeSystem opens g_PreviousPage only from 2 to 25. The value 1 of a silent call
        // therefore leaves the program on page 1, while otherwise page 2 opens.
        g_PreviousPage = silent ? 1 : kFirstPage;
        g_CurrentNodeIndex = 1;
        // Step 0 keeps the network number and only selects it again, which also sets
        // g_CurrentPage.
        ChangeSystem(0);
    });
}

namespace {

// The default data's name of network 1 becomes that of the network.
void nameAfterNetwork(plat::dao::Recordset& rs, int16_t network)
{
    // Only the exact default name is replaced: for network 3, "NETWORK1" becomes "NETWORK3", and a
    // name such as "Harbour" stays. The word is looked up through NLSFmt for both the comparison
    // and the new name, so the two agree.
    const QString word = NLSFmt(QStringLiteral("NETWORK"));
    if (rs.Field(QStringLiteral("NetworkName")).toString() == word + QLatin1Char('1')) {
        rs.Edit();
        rs.SetField(QStringLiteral("NetworkName"), word + QString::number(network));
        rs.Update();
    }
}

} // namespace

// The argument selects the source: "<NONE>" loads the default data file, "<DONT MAP DATA>"
// prepares a network for a caller that fills it, and anything else is the path of a file to read.
// MapFileToData may in turn add further networks when its file holds several.
bool AddSystem(const QString& file)
{
    return Trapped<bool>(QStringLiteral("AddSystem"), false, [&] {
        const int maximum = CheckMaxNumberOfSystems();
        // The limit is tested before anything changes, so a refused call leaves the count, the
        // current network and the tables as they were.
        if (g_NetworkCount >= maximum) {
            NLSMsgBox(NLSFmt(QStringLiteral("The maximum number of networks for the %0:s is %1:s."),
                             QStringList{app::AppGetRadioModel(g_RadioModel), QString::number(maximum)}),
                      kInformation);
            return false;
        }
        const app::WriteBatch batch(g_DB);
        const auto network = static_cast<int16_t>(g_NetworkCount + 1);
        // The number is set before the data are read, because MapFileToData reads into the current
        // network.
        g_CurrentNetwork = network;
        g_NetworkCount = network;
        PointGRSTsAtNewTables(network);
        SetDatabaseDefaults(true, false, network);
        if (file == QLatin1String("<NONE>")) {
            g_LoadingDefaultData = true;
            const bool mapped = MapFileToData(g_DefaultDataFile);
            g_LoadingDefaultData = false;
            if (!mapped)
                return false;
            plat::dao::Recordset& rs = shared(g_rsNonGridData);
            // The default network's row is kept as the pattern for later networks. It is copied
            // before nameAfterNetwork runs, so it still holds the default name, which the branch
            // below then adapts to each new number. Network is left out because it is the row's
            // own number.
            QVariantMap& defaults = g_DefaultNetworkRow;
            defaults.clear();
            for (const QString& field : rs.Fields())
                if (field.compare(QLatin1String("Network"), Qt::CaseInsensitive) != 0)
                    defaults.insert(field, rs.Field(field));
            g_DefaultNetworkPresets.clear();
            plat::dao::Recordset& presets = shared(g_rsSDM);
            if (presets.RecordCount() > 0) {
                for (presets.MoveFirst(); !presets.Eof(); presets.MoveNext())
                    g_DefaultNetworkPresets << presets.Field(QStringLiteral("Preset")).toString();
            }
            g_DefaultNetworkBlock.clear();
            plat::dao::Recordset& blocks = shared(g_rsTrunkedChannelBlocks);
            if (blocks.RecordCount() > 0) {
                // Only the first block serves as a pattern. Its ID belongs to that row alone, and
                // PutDefaultChannelBlock fills ChanStart and ChanStop from the range of the
                // network it works on.
                blocks.MoveFirst();
                for (const QString& field : blocks.Fields())
                    if (field != QLatin1String("ID") && field != QLatin1String("ChanStart") &&
                        field != QLatin1String("ChanStop"))
                        g_DefaultNetworkBlock.insert(field, blocks.Field(field));
            }
            nameAfterNetwork(rs, network);
        } else {
            // The caller reads the network's items into it (or the file is
            // read into it here, an appended one): it starts with every
            // value of a network of the default data (an appended file also
            // with its presets, which the file's own item replaces).
            if (!g_DefaultNetworkRow.isEmpty()) {
                plat::dao::Recordset& rs = shared(g_rsNonGridData);
                rs.Edit();
                for (auto it = g_DefaultNetworkRow.cbegin(); it != g_DefaultNetworkRow.cend(); ++it)
                    rs.SetField(it.key(), it.value());
                rs.Update();
                nameAfterNetwork(rs, network);
            }
            if (file != QLatin1String("<DONT MAP DATA>")) {
                // The presets go in before the file is read. In the other order a file's own
                // presets would already be there, or a file without any would leave the network
                // with none.
                PutDefaultNetworkRecords();
                return MapFileToData(file);
            }
        }
        return true;
    });
}

void PutFileNewMenu()
{
    SetDefaultMenu();
    // Without a translator the menu falls back to language number 1.
    SetLanguageDependentUserMenuItems(static_cast<int16_t>(g_Translator ? g_Translator->Language() : 1), true);
}

// Adds the default presets only to a network that has none, so calling it again adds nothing. The
// order of the default data is kept.
void PutDefaultNetworkRecords()
{
    plat::dao::Recordset& presets = shared(g_rsSDM);
    presets.Requery(); // the rows the table holds now (an emptying may have gone before)
    if (presets.RecordCount() > 0)
        return; // the network has its own
    for (const QString& text : g_DefaultNetworkPresets) {
        presets.AddNew();
        presets.SetField(QStringLiteral("Preset"), text);
        presets.Update();
    }
}

// Gives a network without channel blocks one block made from the default pattern, spanning the
// network's own channel range. It does nothing when a block exists or no pattern was kept.
void PutDefaultChannelBlock()
{
    plat::dao::Recordset& blocks = shared(g_rsTrunkedChannelBlocks);
    blocks.Requery();
    if (blocks.RecordCount() > 0 || g_DefaultNetworkBlock.isEmpty())
        return;
    // The range arrays are indexed from 1. Index 0 is refused by the first test, and a negative
    // number turns into a huge size_t that the second one catches.
    const auto network = static_cast<size_t>(g_CurrentNetwork);
    if (network < 1 || network > static_cast<size_t>(kMaxNetworks))
        plat::Raise(plat::ErrNo::SubscriptOutOfRange);
    blocks.AddNew();
    for (auto it = g_DefaultNetworkBlock.cbegin(); it != g_DefaultNetworkBlock.cend(); ++it)
        blocks.SetField(it.key(), it.value());
    // A network whose range is 1 to 1023 gets one block from 1 to 1023. The start is stored as
    // text and the end as a number.
    blocks.SetField(QStringLiteral("ChanStart"), QString::number(g_LowestTrunkedChannel[network]));
    blocks.SetField(QStringLiteral("ChanStop"), g_HighestTrunkedChannel[network]);
    blocks.Update();
    SetTrunkedFrequenciesInBand();
}

void DeleteSystem(int16_t network)
{
    TrappedVoid(QStringLiteral("DeleteSystem"), [&] {
        // The network's row goes, and the later rows are numbered down, in
        // the one transaction that empties and moves down the tables: a
        // failure leaves every network as it was.
        const auto deleteRow = [network] {
            plat::dao::Recordset& rs = shared(g_rsNonGridData);
            // Delete removes the record the set stands on, so it has to stand on the row of the
            // network being deleted when this function runs.
            rs.Delete();
            if (rs.RecordCount() > 0) {
                rs.MoveFirst();
                // The rows must be in network order. Deleting network 2 of 4 leaves 1, 3 and 4:
                // one step from the first row reaches 3, which becomes 2, and 4 becomes 3. After
                // the last network is deleted the move ends past the rows and nothing is
                // renumbered.
                rs.Move(network - 1);
                while (!rs.Eof()) {
                    rs.Edit();
                    rs.SetField(QStringLiteral("Network"), rs.Field(QStringLiteral("Network")).toInt() - 1);
                    rs.Update();
                    rs.MoveNext();
                }
            }
        };
        // On failure the count and the arrays have not been touched yet, so selecting the same
        // network again is enough.
        if (!DeleteDatabaseTables(false, true, true, network, deleteRow)) {
            SwitchToSystem(network);
            return;
        }
        // Both shifts take g_NetworkCount as the index of the last network before the deletion, so
        // the count may only go down after them.
        ShiftSystemTables(network);
        ShiftSystemArrays(network);
        --g_NetworkCount;
        if (g_NetworkCount > 0) {
            SwitchToSystem(1);
        } else {
            // The program does not stay without a network: when the last one goes, the default
            // data take its place as network 1.
            g_CurrentNetwork = 0;
            AddSystem(QStringLiteral("<NONE>"));
        }
    });
}

// Moves to another network by step and opens the earlier page there. The number wraps at both
// ends: with three networks, +1 from 3 gives 4 and so 1, and -1 from 1 gives 0 and so 3.
void ChangeSystem(int16_t step)
{
    call(hooks().closeCurrentForm);
    // Tested after the close hook has run. When the form is not valid, the current network and
    // page stay as they are.
    if (!g_FormValid)
        return;
    if (step != 0) {
        int n = g_CurrentNetwork + step;
        if (n < 1)
            n = g_NetworkCount;
        else if (n > g_NetworkCount)
            n = 1;
        g_CurrentNetwork = static_cast<int16_t>(n);
    }
    SwitchToSystem(g_CurrentNetwork);
    if (g_PreviousPage >= kFirstPage && g_PreviousPage <= kLastPage && hooks().openPage) {
        g_CurrentPage = g_PreviousPage;
        hooks().openPage(g_PreviousPage);
    } else {
        g_CurrentPage = 1;
    }
}

// Looks for a forward slash only and removes at most one: "a/b/" gives "a/b", "a/b//" gives
// "a/b/", and "/" alone gives an empty text.
QString StripTrailingBackslash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path.left(path.size() - 1) : path;
}

void ShiftSystemTables(int16_t network)
{
    const int c = g_NetworkCount;
    if (c < 1 || c > kMaxNetworks || network < 1)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange);
    // Moves the access numbers of the later networks down one place. With network 2 of 4 deleted,
    // row 3 goes to 2 and row 4 to 3, and then row 4 is cleared. For the last network the loop
    // does not run and only the clearing remains.
    for (int k = network; k < c; ++k)
        g_AccessNumbers[static_cast<size_t>(k)] = g_AccessNumbers[static_cast<size_t>(k + 1)];
    for (int a = kFirstAccessNumber; a <= kLastAccessNumber; ++a)
        g_AccessNumbers[static_cast<size_t>(c)][static_cast<size_t>(a)] = 0;
}

void ShiftSystemArrays(int16_t network)
{
    const int c = g_NetworkCount;
    if (c > kMaxNetworks || network < 1)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange);
    // The same move for the channel ranges. The check above keeps k + 1 within kMaxNetworks, and
    // the entry of the former last network is not cleared.
    for (int k = network; k < c; ++k) {
        g_LowestTrunkedChannel[static_cast<size_t>(k)] = g_LowestTrunkedChannel[static_cast<size_t>(k + 1)];
        g_HighestTrunkedChannel[static_cast<size_t>(k)] = g_HighestTrunkedChannel[static_cast<size_t>(k + 1)];
    }
}

// Writes all networks into a temporary file and puts it in place of the target only when every one
// was written. The writer returns nothing, so its failures are read from g_ErrorLogged. A null
// writer means MapDataToFile.
bool SaveAllNetworks(const QString& path, void (*writer)(const QString& path))
{
    if (!writer)
        writer = MapDataToFile;
    // A failure of the save itself (not of a network's items, which the
    // writer has reported) fails it with the writer's text and place.
    const auto failed = [] {
        app::TrapCaught(g_DebugMode, [] {
            g_LastError = QStringLiteral("Cannot Save data to File");
            DisplayError(QStringLiteral("Map Data to File"));
        });
    };
    // The flag is cleared before the loop so that an older error is not taken for one of this
    // save. The earlier value is kept here and returns when the save succeeds.
    const bool loggedBefore = g_ErrorLogged;
    // The file the networks replace: through a symbolic link its target;
    // what is no regular file is refused before anything is written.
    QString target;
    try {
        target = app::SaveTarget(path);
    } catch (...) {
        failed();
        g_ErrorLogged = true;
        return false;
    }
    // The networks go one after the other into a file beside the target,
    // which takes its place once all are written.
    QString temporary;
    try {
        temporary = app::CreateSaveTemporary(target);
    } catch (...) {
        failed();
        g_ErrorLogged = true;
        return false;
    }
    const int16_t current = g_CurrentNetwork;
    const int32_t multiBefore = g_MultiNetwork;
    const int32_t sourceBefore = g_DataSource;
    g_ErrorLogged = false;
    // With these two values MapDataToFile appends to the file. Otherwise each network would
    // replace the one written before it. Both are set back after the loop, whatever its result.
    g_MultiNetwork = 1;
    g_DataSource = 2;
    bool ok = true;
    for (int16_t n = 1; n <= g_NetworkCount && ok; ++n) {
        SwitchToSystem(n);
        writer(temporary);
        // A network counts as written only if no error was logged and it is still the current one.
        // The second test catches a switch that did not take effect, which would have written
        // another network's data under this turn.
        ok = !g_ErrorLogged && g_CurrentNetwork == n;
    }
    SwitchToSystem(current);
    g_MultiNetwork = multiBefore;
    g_DataSource = sourceBefore;
    if (ok) {
        try {
            app::PutFinishedFileInPlace(temporary, target);
        } catch (...) {
            ok = false;
            failed();
        }
    }
    // Covers both a failed writer and a failed replacement, so no half-written file is left beside
    // the target.
    if (!ok)
        app::RemoveSaveTemporary(temporary);
    g_ErrorLogged = ok ? loggedBefore : true;
    return ok;
}

// Runs body as one transaction and undoes it when the load is refused or cannot be stored, so the
// networks held before stay in use. InitialiseSystems passes RefusedLoad::Stays instead, as it has
// no earlier networks to return to.
app::LoadOutcome LoadConfiguration(const QString& path, const std::function<bool()>& body)
{
    return app::LoadAsOneTransaction(
        app::RefusedLoad::Undone, body,
        [&](const QString& why) {
            // The record sets hold the rows of the networks held before again.
            TrappedVoid(QStringLiteral("LoadConfiguration"), [] { ReopenSharedRecordsets(); });
            // The record sets are reopened before this switch, because until then they stand on
            // rows of the undone load.
            SwitchToSystem(g_CurrentNetwork);
            if (why.isEmpty())
                return; // a refused file: the reader has told why
            g_LastError = NLSFmt(QString::fromLatin1(kLoadNotStoredText), QStringList{path, why});
            NLSMsgBox(g_LastError, 16);
        },
        g_NetworkCount, g_CurrentNetwork, g_MultiNetwork, g_AccessNumbers, g_LowestTrunkedChannel,
        g_HighestTrunkedChannel, g_PageTicks, g_DatabaseVersion, g_DatabaseVersionHigh, g_DatabaseVersionLow,
        g_FileFormatVersion, g_MaxPresetCalls, g_FileComments, g_DataFilePath, g_DataSource);
}

} // namespace ralun
