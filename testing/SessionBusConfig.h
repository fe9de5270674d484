#pragma once
// The configuration of a session bus of one's own (for the tests that meet
// a staged program as its automation clients do, and for the start-up
// benchmark): it listens in listenDir and names servicesDir as its services
// folder, so that the first call on a program's name makes the bus start
// the program its service file there names.
#include <QByteArray>
#include <QString>

namespace kvtest {

inline QByteArray SessionBusConfig(const QString& listenDir, const QString& servicesDir)
{
    return QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                          " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                          "<busconfig>\n"
                          "  <type>session</type>\n"
                          "  <listen>unix:dir=%1</listen>\n"
                          "  <servicedir>%2</servicedir>\n"
                          "  <policy context=\"default\">\n"
                          "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                          "    <allow eavesdrop=\"true\"/>\n"
                          "    <allow own=\"*\"/>\n"
                          "  </policy>\n"
                          "</busconfig>\n")
        .arg(listenDir, servicesDir)
        .toUtf8();
}

} // namespace kvtest
