#pragma once
// The networks of the working database (its procedures call a network a
// "system"): the start-up set-up, the reset to the default data, adding,
// deleting and changing networks, and the save of every network into one
// file. Making a network current is the store's (data/CurrentNetwork.h),
// which comes with this header.

#include "Globals.h"
#include "common/WorkingDatabase.h"
#include "data/CurrentNetwork.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace ralun {

// Loads a configuration (body: False when the file did not map) as one
// transaction of the working database: a write it could not store undoes the
// whole load, the networks held before (with the version and identity of
// their data) are there again, and the refusal naming the path is shown. A
// file the body refused is undone in the same way (Refused), without a
// further message: every load of a file, the window's and the automation's,
// keeps what was there when the file is refused.
app::LoadOutcome LoadConfiguration(const QString& path, const std::function<bool()>& body);
// The refusal of a load whose writes the database could not store (the
// path at %0:s, the engine's text at %1:s).
inline constexpr char kLoadNotStoredText[] =
    "The file %0:s could not be loaded: the working database could not store it (%1:s). The configuration held "
    "before is kept.";

// Start-up: the model variables, the band table, the working database and
// the default data file as network 1. A missing schema database, a
// database that does not open or a missing default data file is reported
// ("Critical file missing") and sets g_ShuttingDown.
void InitialiseSystems();
// One network holding the default data (File New); silent: no page is
// closed or opened and the tree is left alone.
void NewSystem(bool silent);
// The records of the default data's network that every data file holds
// and replaces with its own item (the short data message presets) into the
// current network's empty tables: what a network a file fills starts from,
// as File > New gives it. Nothing for a table that holds rows.
void PutDefaultNetworkRecords();
// File > New's channel block into the current network when it holds none
// (a file's network without its item 42): over the network's channel
// range, its frequencies at the start of the band.
void PutDefaultChannelBlock();
// File > New's user menu (radio-wide) in the interface language: what a
// file without its item 57 holds.
void PutFileNewMenu();
// Adds a network after the last one: "<NONE>" fills it from the default
// data file, "<DONT MAP DATA>" leaves it with its default row, any other
// text is a data file mapped into it. Beyond the model's maximum it says so
// and adds nothing. False when nothing was added or its data did not map.
bool AddSystem(const QString& file);
// Deletes the current network n; the later ones move down and network 1
// becomes current (or the default network when none is left).
void DeleteSystem(int16_t network);
// Closes the open page, moves by step (-1, 0, +1, wrapping) and opens the
// page again for that network; nothing changes while the page is invalid.
void ChangeSystem(int16_t step);
QString StripTrailingBackslash(const QString& path);
// The access numbers and the trunked channel ranges of the networks after n
// move down by one.
void ShiftSystemTables(int16_t network);
void ShiftSystemArrays(int16_t network);

// Writes every network into one file (network 1 with the header, then each
// further one after "~~~"; the current network is made current again at
// the end). The file is written beside the target and put in its place
// only when every network was written; False (the target untouched) when a
// network could not be written.
// writer writes the current network (MapDataToFile, or the QEL writer).
bool SaveAllNetworks(const QString& path, void (*writer)(const QString& path) = nullptr);

// The configuration as it stood before a radio read replaces it: the rows
// of the working database, held in a transaction that the read runs
// inside, and the state that goes with them (the networks, their access
// numbers, channel ranges and page ticks, the read-correction log, and the
// identity of the radio the data are for). A read that fails puts it back;
// one that succeeds keeps what it read. One configuration is held at a time.
void HoldConfiguration();
void KeepReadConfiguration();
// False when no configuration was held.
bool PutBackConfiguration();

// Holds the configuration for the time of a read: one still held when the
// guard ends (a failure on the way) is put back.
class HeldConfiguration {
public:
    HeldConfiguration() { HoldConfiguration(); }
    ~HeldConfiguration();
    HeldConfiguration(const HeldConfiguration&) = delete;
    HeldConfiguration& operator=(const HeldConfiguration&) = delete;
};

// The pages the network switch closes and opens again, until the page tree
// provides them: closing sets g_FormValid; opening shows the page of the id
// (2 to 25) for the current network. Without them no page is open.
struct NetworkPageHooks {
    std::function<void()> closeCurrentForm;
    std::function<void()> revertAndCloseCurrentForm;
    std::function<void(int32_t pageId)> openPage;
    std::function<void()> removeTreeViewTicks;
    std::function<void()> displayTreeView;
};
void SetNetworkPageHooks(NetworkPageHooks hooks);
// The hooks in force (the shell's dialogs reach the page tree through them).
const NetworkPageHooks& CurrentNetworkPageHooks();

} // namespace ralun
