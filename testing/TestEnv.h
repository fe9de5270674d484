#pragma once
// Test environment shared by every suite.
#include "platform/MessageSink.h"
#include "testing/QtPrinters.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kvtest {

// The scale of the programs' waits in every test process and in the programs
// the tests start (KV_TIME_SCALE, where the environment does not set one).
inline constexpr const char* kTestTimeScale = "0.05";

// The scripted sink that the test entry point installs; each test resets it.
plat::ScriptedSink& Sink();

// The temporary root of this test process; XDG_CONFIG_HOME, XDG_CONFIG_DIRS,
// XDG_DATA_HOME and XDG_RUNTIME_DIR point below it.
QString Root();

// A fresh, empty folder below Root() (unique per call). One made while a
// case runs is removed when the case ends (after its fixture is gone); one
// made outside a case (a suite's set-up) lasts as long as the process.
QString FreshDir(const QString& hint = QStringLiteral("dir"));

// The test entry point's bracket of each case.
void BeginCase();
void EndCase();

// Removes and recreates the settings folders (user and machine roots).
void ClearSettings();

// Writes a file (creating its folder).
bool WriteFile(const QString& path, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);

// A data file's text (its lines) cut at a line end inside an item: the
// item's lines after the first `kept` of its run are gone, every other line
// stays.
struct CutInsideItem {
    int item;
    int kept;
    QStringList lines;
};
// Every such cut of the lines of a data file (its header, up to "---", and
// "~~~" lines passed over), each item of several lines cut at each line end
// inside it, in file order.
std::vector<CutInsideItem> CutsInsideItems(const QStringList& lines);
// The same lines with the last line of one item a byte short (its length
// one less, its checksum made anew: 256 less the sum of its bytes), once
// for each item's run of lines that holds a byte (kept: its lines).
std::vector<CutInsideItem> LastLinesAByteShort(const QStringList& lines);
// The same lines with the last line of one item a byte long (a byte 00
// added, its length one more, its checksum made anew), once for each
// item's run of lines whose last line holds fewer than 32 bytes.
std::vector<CutInsideItem> LastLinesAByteLong(const QStringList& lines);

} // namespace kvtest
