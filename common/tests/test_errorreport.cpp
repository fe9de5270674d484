// The failure reporter's words for a port in use: the program's own text,
// and, where another process holds the device's lock, the device and that
// process.
#include "RadioSim.h"
#include "common/ErrorReport.h"
#include "platform/Error.h"
#include "platform/Serial.h"
#include "testing/PortLock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

constexpr std::array<app::ErrorWording, 1> kWordings{{
    {plat::ErrNo::CommPortAlreadyOpen, "Communication port %0:s already in use, please select another port."},
}};

// The English text with its arguments in place.
QString fill(const QString& text, const QStringList& args)
{
    QString out = text;
    for (qsizetype i = 0; i < args.size(); ++i)
        out.replace(QStringLiteral("%%1:s").arg(i), args[i]);
    return out;
}

QString reportOfPortInUse()
{
    plat::ErrObject error;
    error.Number = plat::ErrNo::CommPortAlreadyOpen;
    return app::ErrorReportText(error, QStringLiteral("Where"), kWordings, fill, 3);
}

} // namespace

TEST(ErrorReport, APortInUseNamesTheDeviceAndTheProcessThatHoldsIt)
{
    radiosim::RadioSim sim;
    ASSERT_TRUE(sim.Start());
    const QString device = sim.DevicePath();
    plat::SetPortResolver([&](int n) { return n == 3 ? device : QString(); });
    const QString inUse = QStringLiteral("Communication port 3 already in use, please select another port.");

    // No lock, or the lock of this program itself (another of its controls
    // has the port): the program's text alone.
    EXPECT_EQ(reportOfPortInUse(), inUse);
    {
        plat::MSComm own;
        own.SetCommPort(3);
        own.SetPortOpen(true);
        EXPECT_EQ(reportOfPortInUse(), inUse);
    }

    // Another process holds it.
    {
        kvtest::PortHeldElsewhere holder(3);
        ASSERT_GT(holder.pid, 0) << "the other process could not open the port";
        ASSERT_NE(holder.pid, QCoreApplication::applicationPid());
        plat::MSComm comm;
        comm.SetCommPort(3);
        long number = 0;
        try {
            comm.SetPortOpen(true);
        } catch (const plat::VbError& e) {
            number = e.number();
        }
        EXPECT_EQ(number, plat::ErrNo::CommPortAlreadyOpen);
        EXPECT_EQ(reportOfPortInUse(),
                  inUse + QStringLiteral(" The device %1 is locked by process %2.").arg(device).arg(holder.pid));
    }

    // Let go by the other process: the text alone again.
    EXPECT_EQ(reportOfPortInUse(), inUse);
    plat::SetPortResolver({});
}
