#pragma once
// What the dialog tests share: answering the next modal dialog, serial
// ports mapped to a pseudo-terminal (opens) or a missing device (does not),
// and counters on the page-tree hooks.
#include "RalunTestSupport.h"

#include "Pty.h"
#include "file/Networks.h"
#include "link/CommsPort.h"
#include "platform/Serial.h"
#include "shell/DefaultPage.h"
#include "testing/DialogWatch.h"
#include "testing/PortMap.h"

#include <QApplication>
#include <QTimer>

#include <map>
#include <memory>

namespace raluntest {

using kvtest::WhenModal;

// Port numbers mapped to devices: a pseudo-terminal for a port that opens,
// a missing device for one that does not.
class PortMap {
public:
    PortMap()
    {
        QString error;
        m_pty.Open(&error);
        plat::SetPortDetector([] { return QList<plat::DetectedPort>{}; });
    }
    ~PortMap()
    {
        ralun::CloseCommPort();
        plat::SetPortDetector({});
        plat::SetPortResolver({});
        plat::SetPortMapLister({});
        m_pty.Close();
    }
    PortMap(const PortMap&) = delete;
    PortMap& operator=(const PortMap&) = delete;

    void Map(const std::map<int, bool>& ports) { kvtest::MapPorts(m_devices, ports, m_pty.device); }
    // The port stops opening (another program took it, or it went).
    void Lose(int n) { m_devices[n] = QStringLiteral("/nonexistent/kv4700-gone%1").arg(n); }

private:
    radiosim::Pty m_pty;
    std::map<int, QString> m_devices;
};

// Counts the page tree's rebuilds and tick removals; a default-page timer
// that never fires by itself stands in for the page-tree window's.
struct TreeCounts {
    int displays = 0;
    int tickRemovals = 0;
    QTimer defaultPage;
    TreeCounts()
    {
        ralun::NetworkPageHooks hooks;
        hooks.displayTreeView = [this] { ++displays; };
        hooks.removeTreeViewTicks = [this] { ++tickRemovals; };
        ralun::SetNetworkPageHooks(std::move(hooks));
        defaultPage.setSingleShot(true);
        defaultPage.setInterval(24 * 3600 * 1000);
        ralun::SetDefaultPageTimer(&defaultPage);
    }
    ~TreeCounts()
    {
        ralun::SetDefaultPageTimer(nullptr);
        ralun::SetNetworkPageHooks({});
    }
    TreeCounts(const TreeCounts&) = delete;
    TreeCounts& operator=(const TreeCounts&) = delete;
};

} // namespace raluntest
