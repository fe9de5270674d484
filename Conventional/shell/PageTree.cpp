// The contents of the page tree: the page nodes of the current model and
// features, the four group nodes and the tick images.
#include "Globals.h"
#include "pagefunc/CommonFunc.h"
#include "platform/Error.h"
#include "shell/NLS.h"
#include "shell/PageTreeWindow.h"

#include <QTreeWidget>

namespace mavek {

namespace {

enum class Condition { Always, Selcall, Model15Or16, NetworkEmergency };

struct NodeRow {
    const char* caption;
    const char* key;
    const char* parent; // empty: a root node
    bool group;
    Condition condition;
};

// The nodes in the order they are added.
const NodeRow kNodes[] = {
    {"Specifications", "Spec", "", false, Condition::Always},
    {"Subaudible Signalling", "SubSig", "", false, Condition::Always},
    {"Receive Monitoring", "RecMon", "", false, Condition::Always},
    {"Transmitter Setup", "TxSetup", "", false, Condition::Always},
    {"Power Save Features", "PowerSave", "", false, Condition::Always},
    {"DTMF", "DTMF", "", false, Condition::Always},
    {"Address Book", "Alpha", "", false, Condition::Always},
    {"Selcall and Status", "Sel", "", true, Condition::Always},
    {"Identity & Setup", "Ident", "Sel", false, Condition::Always},
    {"Features", "Features", "Sel", false, Condition::Selcall},
    {"Rx Decode Setup", "RxDecode", "Sel", false, Condition::Selcall},
    {"Control Status", "Control", "Sel", false, Condition::Selcall},
    {"Custom Tone Set", "UserTones", "Sel", false, Condition::Selcall},
    {"MDC1200", "MDC1200", "", true, Condition::Always},
    {"Identity & Setup", "MDC1200Setup", "MDC1200", false, Condition::Always},
    {"Rx Decode Setup", "MDC1200Decode", "MDC1200", false, Condition::Model15Or16},
    {"G-Star", "GStar", "", false, Condition::Always},
    {"Two-Tone", "TwoTone", "", false, Condition::Always},
    {"Networks", "Net", "", true, Condition::Always},
    {"Basic Settings", "NetworkIdent", "Net", false, Condition::Always},
    {"Emergency", "NetworkEmergency", "Net", false, Condition::NetworkEmergency},
    {"Channels Setup", "Chan", "", true, Condition::Always},
    {"Channels", "Channels", "Chan", false, Condition::Always},
    {"Channel Selection", "ChannelSelection", "Chan", false, Condition::Always},
    {"Birdie Channels", "Birdie", "Chan", false, Condition::Always},
    {"Scan Groups", "Scan", "Chan", false, Condition::Always},
    {"Channel Signalling", "ChannelSig", "Chan", false, Condition::Model15Or16},
    {"User Defined Menu", "Menu", "", false, Condition::Model15Or16},
    {"Key Settings", "Key", "", false, Condition::Always},
    {"Data Parameters", "Data", "", false, Condition::Always},
    {"User Selectable", "User", "", false, Condition::Always},
    {"General Options", "GenOptions", "", false, Condition::Always},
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

bool isGroupKey(const QString& key)
{
    return key == QLatin1String("Sel") || key == QLatin1String("MDC1200") || key == QLatin1String("Net") ||
           key == QLatin1String("Chan");
}

} // namespace

void frmMain::UpdateTreeview()
{
    try {
        TreeView1->clear();
        m_nodes.clear();
        for (const NodeRow& row : kNodes) {
            if (!holds(row.condition))
                continue;
            addNode(QString::fromLatin1(row.parent), QString::fromLatin1(row.key), NLSFmt(QString::fromLatin1(row.caption)),
                    row.group);
        }
    } catch (...) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(QStringLiteral("UpdateTreeView"));
    }
}

void frmMain::RemoveTreeViewTicks()
{
    for (int i = 1; i <= NodeCount(); ++i) {
        QTreeWidgetItem* node = m_nodes[static_cast<size_t>(i - 1)];
        if (!node->isHidden() && !isGroupKey(NodeKey(i)))
            SetNodeImage(i, kImagePage);
    }
}

} // namespace mavek
