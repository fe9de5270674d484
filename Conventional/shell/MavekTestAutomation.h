#pragma once
// The automation class of the conventional program on the session bus:
// bus name "KV4700Conventional.MavekTestAutomation", object
// "/MavekTestAutomation", interface "KV4700Conventional._MavekTestAutomation".
// A test tool reads and programs a radio and loads and saves data files
// through it, without any dialog. Results: 0 success, 1 refused or failed,
// 5 the file to load does not exist, 99 the radio exchange failed; the
// property ErrorCode holds the last error text.
//
// Read and Program answer when the radio run has ended (minutes for a large
// configuration), so clients raise their call time-out. Release, or the last
// client that called a method leaving the bus, ends the program at once,
// without the frame window's exit steps.
#include "platform/Automation.h"

namespace app {
class AutomationHost;
}

#include <QDBusContext>
#include <QObject>
#include <QString>

#include <cstdint>

namespace mavek {

inline const plat::AutomationName kMavekTestAutomationName{
    QStringLiteral("KV4700Conventional"), QStringLiteral("MavekTestAutomation"), QStringLiteral("_MavekTestAutomation")};

class MavekTestAutomation : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "KV4700Conventional._MavekTestAutomation")
    Q_PROPERTY(QString ErrorCode READ ErrorCode SCRIPTABLE true)
public:
    // Class_Initialize: opens the specification page (when another page or
    // none is open) and validates it. host may be null (no bus).
    explicit MavekTestAutomation(app::AutomationHost* host = nullptr, QObject* parent = nullptr);

    QString ErrorCode() const;

public slots:
    Q_SCRIPTABLE int Read();
    Q_SCRIPTABLE int Program();
    Q_SCRIPTABLE int LoadFile(const QString& strFileName);
    Q_SCRIPTABLE int SaveFile(const QString& strFileName);
    // Releases the object: the program ends.
    Q_SCRIPTABLE void Release();

private:
    // Runs a method under its trap ("Application Error", result 1); a call
    // that arrives while another one runs is refused.
    template <class Body>
    int32_t serve(Body&& body);

    app::AutomationHost* m_host;
};

// The automation object of an automation run, published on the session bus
// once the program has its specification page open; the program ends when
// the object is released. False (with the reason on stderr) when the bus is
// not there or the name is taken.
bool PublishAutomationObject();
// The same for the start of a run the bus started: published as soon as the
// page tree's timer has opened the specification page (or has run without
// opening it, when the object's creation opens it), while the timer's pause
// still runs; a publication that fails ends the program with status 1.
void PublishAutomationObjectWhenReady();
// Drops the published object (the end of the program).
void WithdrawAutomationObject();

} // namespace mavek
