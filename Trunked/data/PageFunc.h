#pragma once
// The plumbing every page and frame command uses: the busy state, the
// status bar, the placement of a page, the tree ticks of the current
// network, the customer/factory mode, the network caption and limit, key
// filters and pauses. The pages bind their controls to their row through
// the page kit (common/ConfigPage.h, RowBinding).

#include <QString>
#include <QVariant>

#include <cstdint>

class QComboBox;
class QObject;
class QTreeWidget;
class QWidget;

namespace ralun {

// The page tree window and its tree while they exist (null: none). A node
// of the tree holds its key in Qt::UserRole and its image state (1 saved,
// 2 not saved) in Qt::UserRole + 1.
void SetPageTree(QWidget* window, QTreeWidget* tree);
// Sets the image state of the node-th node of the page tree (1 the first,
// in tree order); a number without a node changes nothing.
void SetPageTreeNodeImage(int node, int image);

void DisableMenuTreeViewToolBar();
void EnableMenuTreeViewToolBar();
void Busy(const QString& status = {});
void Ready();
void UpdateStatusBar(const QString& minimum, const QString& maximum, const QString& step, const QString& status);
void UpdateReadWriteStatusBar(const QString& text);
void PositionForm(QWidget* page);

void UpdateMenuTicks();
void ChangeMode(int mode);
QString SetNetworkName();
// The toolbar's network label for the current network with this name.
QString NetworkLabel(const QString& name);
int CheckMaxNumberOfSystems();
void SetDecimalSymbol();

int CheckForNumericKeys(int keyAscii);
int CheckForFrequency(int keyAscii);
void Highlight(QObject* field);
void Delay(double seconds);
void DelayWithEvents(double seconds);
bool NotIn(const QComboBox* combo, const QString& text);


} // namespace ralun
