#pragma once
// What the dialog tests share: answering the next modal dialog, serial
// ports mapped to a pseudo-terminal (opens) or a missing device (does not),
// and counters on the page-tree hooks.
#include "RalunTestSupport.h"

#include "Pty.h"
#include "data/Networks.h"
#include "link/CommsPort.h"
#include "platform/Serial.h"

#include <QApplication>
#include <QTimer>

#include <map>
#include <memory>

namespace raluntest {

// Runs answer on the next modal dialog of type T (polling the event loop
// while the caller's own modal call runs).
template <typename T, typename F>
void WhenModal(F answer)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, ticks] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        } else if (++*ticks > 1000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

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

    void Map(const std::map<int, bool>& ports)
    {
        m_devices.clear();
        for (const auto& [n, opens] : ports)
            m_devices[n] = opens ? m_pty.device : QStringLiteral("/nonexistent/kv4700-port%1").arg(n);
        plat::SetPortResolver([this](int n) { return m_devices.count(n) ? m_devices.at(n) : QString(); });
        plat::SetPortMapLister([this] {
            QList<int> numbers;
            for (const auto& d : m_devices)
                numbers << d.first;
            return numbers;
        });
    }
    // The port stops opening (another program took it, or it went).
    void Lose(int n) { m_devices[n] = QStringLiteral("/nonexistent/kv4700-gone%1").arg(n); }

private:
    radiosim::Pty m_pty;
    std::map<int, QString> m_devices;
};

// Counts the page tree's rebuilds, tick removals and default-page starts.
struct TreeCounts {
    int displays = 0;
    int tickRemovals = 0;
    int defaultPages = 0;
    TreeCounts()
    {
        ralun::NetworkPageHooks hooks;
        hooks.displayTreeView = [this] { ++displays; };
        hooks.removeTreeViewTicks = [this] { ++tickRemovals; };
        hooks.openDefaultPage = [this] { ++defaultPages; };
        ralun::SetNetworkPageHooks(std::move(hooks));
    }
    ~TreeCounts() { ralun::SetNetworkPageHooks({}); }
    TreeCounts(const TreeCounts&) = delete;
    TreeCounts& operator=(const TreeCounts&) = delete;
};

} // namespace raluntest
