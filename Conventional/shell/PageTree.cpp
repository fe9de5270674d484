// The contents of the page tree: the page nodes of the current model and
// features, the four group nodes and the tick images.
#include "Globals.h"
#include "common/PageTreeRows.h"
#include "func/CommonFunc.h"
#include "pagefunc/PageDispatch.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "shell/PageTreeWindow.h"


namespace mavek {

namespace {

enum class Condition { Always, Selcall, Model15Or16, NetworkEmergency };

// A node: a page of the page table (its caption and key come from there)
// or a group node of its own.
using NodeRow = app::TreeRow<Condition>;

// The nodes in the order they are added.
const NodeRow kNodes[] = {
    {2, "", "", "", Condition::Always},
    {6, "", "", "", Condition::Always},
    {3, "", "", "", Condition::Always},
    {4, "", "", "", Condition::Always},
    {12, "", "", "", Condition::Always},
    {13, "", "", "", Condition::Always},
    {16, "", "", "", Condition::Always},
    {0, "Selcall and Status", "Sel", "", Condition::Always},
    {17, "", "", "Sel", Condition::Always},
    {21, "", "", "Sel", Condition::Selcall},
    {19, "", "", "Sel", Condition::Selcall},
    {18, "", "", "Sel", Condition::Selcall},
    {20, "", "", "Sel", Condition::Selcall},
    {23, "", "", "Sel", Condition::Selcall},
    {0, "MDC1200", "MDC1200", "", Condition::Always},
    {28, "", "", "MDC1200", Condition::Always},
    {29, "", "", "MDC1200", Condition::Model15Or16},
    {30, "", "", "", Condition::Always},
    {31, "", "", "", Condition::Always},
    {0, "Networks", "Net", "", Condition::Always},
    {26, "", "", "Net", Condition::Always},
    {27, "", "", "Net", Condition::NetworkEmergency},
    {0, "Channels Setup", "Chan", "", Condition::Always},
    {7, "", "", "Chan", Condition::Always},
    {9, "", "", "Chan", Condition::Always},
    {10, "", "", "Chan", Condition::Always},
    {11, "", "", "Chan", Condition::Always},
    {8, "", "", "Chan", Condition::Model15Or16},
    {24, "", "", "", Condition::Model15Or16},
    {5, "", "", "", Condition::Always},
    {14, "", "", "", Condition::Always},
    {22, "", "", "", Condition::Always},
    {25, "", "", "", Condition::Always},
};

bool holds(Condition c)
{
    switch (c) {
    case Condition::Always: return true;
    case Condition::Selcall: return g_SelcallEnabled;
    case Condition::Model15Or16: return g_RadioModel == 15 || g_RadioModel == 16;
    case Condition::NetworkEmergency: return g_NetworkEmergencyEnabled;
    }
    return false;
}

bool isGroupKey(const QString& key) { return app::IsHeadingKey(kNodes, key); }

} // namespace

void frmMain::UpdateTreeview()
{
    TrappedVoid(QStringLiteral("UpdateTreeView"), [&] {
        const QString highlighted = NodeKey(m_nodes.Selected());
        m_nodes.Clear();
        for (const NodeRow& row : kNodes) {
            if (!holds(row.condition))
                continue;
            const auto [caption, key] = app::TreeCaptionAndKey(row);
            addNode(QString::fromLatin1(row.parent), key, NLSFmt(caption), row.page == 0);
        }
        // The highlight stays on the node it was on (the node a click is
        // opening), else it goes to the open page's node.
        int node = highlighted.isEmpty() ? 0 : NodeIndexOfKey(highlighted);
        if (const PageInfo* open = PageByNumber(g_CurrentPage); !node && open)
            node = NodeIndexOfKey(QString::fromLatin1(open->key));
        if (node)
            m_nodes.Select(node);
    });
}

void frmMain::RemoveTreeViewTicks()
{
    m_nodes.ResetImages(kImagePage, [this](int i) { return isGroupKey(NodeKey(i)); });
}

} // namespace mavek
