#pragma once
// The radio simulator program as a test's radio: started with the program's
// options around the test's own, it names the device of its pseudo-terminal
// on its first line, and every command it receives on a line "CMD <command>".

#include "testing/PrivateBus.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace kvtest {

class SimulatorProcess {
public:
    // leading and trailing go before and after the options each Start names
    // (the radio kind in front, the data file that seeds it at the end).
    SimulatorProcess(QString program, QStringList leading, QStringList trailing)
        : m_program(std::move(program)), m_leading(std::move(leading)), m_trailing(std::move(trailing))
    {
    }
    ~SimulatorProcess() { Stop(); }
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    bool Start(const QStringList& options, QString* error)
    {
        m_process.start(m_program, m_leading + options + m_trailing);
        if (!m_process.waitForStarted(kProcessBoundMs)) {
            *error = m_process.errorString();
            return false;
        }
        while (!m_process.canReadLine() && m_process.waitForReadyRead(kProcessBoundMs)) {
        }
        device = QString::fromUtf8(m_process.readLine()).trimmed();
        if (device.isEmpty())
            *error = QString::fromLocal8Bit(m_process.readAllStandardError());
        return !device.isEmpty();
    }
    void Stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(kProcessBoundMs)) {
            m_process.kill();
            m_process.waitForFinished(kProcessBoundMs);
        }
    }
    // The commands the radio received so far.
    QStringList Commands()
    {
        while (m_process.waitForReadyRead(200)) {
        }
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        QStringList out;
        for (const QString& line : m_output.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("CMD ")))
                out << line.mid(4).trimmed();
        return out;
    }

    QString device;

private:
    QString m_program;
    QStringList m_leading;
    QStringList m_trailing;
    QProcess m_process;
    QString m_output;
};

} // namespace kvtest
