#pragma once
// Serial ports by number for the port list tests: a device that opens for
// a port that works, a missing device for one that does not.
#include "platform/Serial.h"

#include <QList>
#include <QString>

#include <map>

namespace kvtest {

// Fills devices from ports (number: opens or not), with openingDevice for
// each port that opens, and makes the port map answer from devices: the
// resolver gives a port's device, the lister the numbers mapped. devices
// must outlive the mapping.
inline void MapPorts(std::map<int, QString>& devices, const std::map<int, bool>& ports, const QString& openingDevice)
{
    devices.clear();
    for (const auto& [n, opens] : ports)
        devices[n] = opens ? openingDevice : QStringLiteral("/nonexistent/kv4700-port%1").arg(n);
    plat::SetPortResolver([&devices](int n) { return devices.count(n) ? devices.at(n) : QString(); });
    plat::SetPortMapLister([&devices] {
        QList<int> numbers;
        for (const auto& d : devices)
            numbers << d.first;
        return numbers;
    });
}

} // namespace kvtest
