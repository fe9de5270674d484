#pragma once
// The COM-port list text of the preferences: the numbered ports of the
// suite's port list (plat::EnumeratePorts; a device without a number is left
// out) as "n:|" entries, sorted by number into "|n:|n:|", and the numbers
// read back from such a text.

#include <QList>
#include <QString>

namespace app {

// "10:|1:|3:|" for the ports 10, 1 and 3 as listed; empty without ports.
QString AvailableComPortsText();
// Sorts the entries of a list text by their numbers: "10:|1:|3:|" gives
// "|1:|3:|10:|", an empty list "|". An entry that is no number counts 0.
QString SortComPorts(const QString& list);
// The numbers of a sorted list text, in its order: each starts behind a
// "|" and ends before the next ":|".
QList<int> ComPortNumbers(const QString& sorted);

} // namespace app
