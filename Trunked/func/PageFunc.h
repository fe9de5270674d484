#pragma once
// The plumbing every page and frame command uses: the busy state, the
// status bar, the placement of a page (the suite's, common/BusyState.h, over
// this program's frame: the busy state also switches the network toolbar
// and the Networks menu, the status bar keeps the data version while it is
// empty, and a failure in any of them is reported under "Common Functions -"
// and the function's name), the tree ticks of the current
// network, the customer/factory mode, the network caption and limit, key
// filters and pauses. The pages bind their controls to their row through
// the page kit (common/ConfigPage.h, RowBinding).

#include "common/BusyState.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QObject;
class QTreeWidget;
class QWidget;

namespace ralun {

// The page tree window and its tree while they exist (null: none). A node
// of the tree holds its key in Qt::UserRole and its image state (1 saved,
// 2 not saved) in Qt::UserRole + 1.
void SetPageTree(QWidget* window, QTreeWidget* tree);
QWidget* LoadedPageTreeWindow();
QTreeWidget* LoadedPageTree();

// The frame's parts only this program has, given by its shell at start:
// the network toolbar's label and the Tools menu's "Radio Messages" entry
// (null while the frame is not loaded).
struct RalunFrameParts {
    std::function<QLabel*()> networkName;
    std::function<QAction*()> radioMessages;
};
void SetRalunFrameParts(RalunFrameParts parts);
QLabel* ToolbarNetworkNameLabel();
QAction* RadioMessagesEntry();
// Sets the image state of the node-th node of the page tree (1 the first,
// in tree order); a number without a node changes nothing.
void SetPageTreeNodeImage(int node, int image);

using app::DisableMenuTreeViewToolBar;
using app::EnableMenuTreeViewToolBar;
using app::Highlight;
using app::PositionForm;
using app::UpdateStatusBar;

// The hourglass and the status text (empty: "Processing .....").
void Busy(const QString& status = {});
// Every hourglass taken back.
void Ready();
void UpdateReadWriteStatusBar(const QString& text);

void UpdateMenuTicks();
void ChangeMode(int mode);
QString SetNetworkName();
// The toolbar's network label for the current network with this name.
QString NetworkLabel(const QString& name);
int CheckMaxNumberOfSystems();
void SetDecimalSymbol();

int CheckForNumericKeys(int keyAscii);
int CheckForFrequency(int keyAscii);
void Delay(double seconds);
void DelayWithEvents(double seconds);
bool NotIn(const QComboBox* combo, const QString& text);


} // namespace ralun
