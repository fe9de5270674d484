// A program asked to end while it talks to the radio closes its port on its
// way out, and the port's lock goes with it: the next program to open a
// device of that name is not kept out by a lock of a process that is gone
// or going.
#include "testing/desktop/DesktopCase.h"
#include "testing/PortLock.h"
#include "testing/SimulatorProcess.h"

#include <QFileInfo>

namespace kvtest {
namespace {

struct EndCase {
    const DesktopProgram* program;
    QStringList radio; // the simulator's options, before the seed
    const char* seed;  // a file of the program's folder
    const char* menu;
    const char* command;
    const char* question; // words of a box answered Yes first, or null
};

class PortAtTheEnd : public DesktopCase, public ::testing::WithParamInterface<EndCase> { };

TEST_P(PortAtTheEnd, IsClosedAndLeavesNoLock)
{
    const EndCase& c = GetParam();
    // A radio on a slow line: the run keeps the port open for seconds.
    const QStringList slowLine{QStringLiteral("--baud"), QStringLiteral("300")};
    SimulatorProcess radio(QStringLiteral(RADIOSIM_PROGRAM), c.radio + slowLine,
                           {QFileInfo(QString::fromLatin1(c.program->executable)).absolutePath() + QLatin1Char('/') +
                            QLatin1String(c.seed)});
    QString error;
    ASSERT_TRUE(radio.Start({}, &error)) << error.toStdString();
    com1 = radio.device;
    ASSERT_TRUE(Start(*c.program));
    const qint64 pid = desk.ProgramPid();
    ASSERT_TRUE(MenuCommand(QString::fromLatin1(c.menu), QString::fromLatin1(c.command)));
    if (c.question) {
        const std::optional<QJsonObject> box = Box(QString::fromLatin1(c.question));
        ASSERT_TRUE(box);
        ASSERT_TRUE(ClickButton(*box, QStringLiteral("Yes")));
    }
    ASSERT_TRUE(DesktopSession::Until([&] { return !LocksOf(pid).isEmpty(); })) << "the port never opened";
    ASSERT_TRUE(desk.EndProgram()) << "the program did not end by its way out";
    EXPECT_EQ(LocksOf(pid), QStringList()) << "the port's lock outlived the program";
}

const QStringList kTrunkedRadio{QStringLiteral("--trunked"),  QStringLiteral("--model"), QStringLiteral("KV4740"),
                                QStringLiteral("--identity"), QStringLiteral("32"),      QStringLiteral("--firmware"),
                                QStringLiteral("0205000000")};
const QStringList kCalibrationRadio{QStringLiteral("--calibration"), QStringLiteral("--identity"),
                                    QStringLiteral("32")};

INSTANTIATE_TEST_SUITE_P(
    EveryProgram, PortAtTheEnd,
    ::testing::Values(EndCase{&kMavek, {}, "Default.v47p", "Radio", "Interrogate", nullptr},
                      EndCase{&kRalun, kTrunkedRadio, "Default.v47t", "Radio", "Interrogate", nullptr},
                      EndCase{&kVesko, kCalibrationRadio, "Default.v47c", "Tools", "Update Band",
                              "erase existing calibration data"}),
    [](const ::testing::TestParamInfo<EndCase>& info) {
        return QFileInfo(QString::fromLatin1(info.param.program->executable)).baseName().toStdString();
    });

} // namespace
} // namespace kvtest
