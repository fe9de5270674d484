#pragma once
// The serial-port control of the programs: class MSComm keeps the properties
// and the behaviour that the programs rely on, over QSerialPort. Every program
// uses it on its one GUI thread and polls for input from loops that pump
// events (plat::WaitUntil, plat::DoEvents); no communication events are sent.
//
// Port numbers and devices
// ------------------------
// The programs address a port by its number n (COM1, COM2, ...). Port n opens
// the device that the installed port resolver gives for n; the programs
// install a resolver that reads the shared setting COM<n> of their settings
// store (for example COM3=/dev/ttyUSB0). A bare device name without a slash
// is taken below /dev (ttyUSB0 means /dev/ttyUSB0). Without a resolver, or
// when it gives an empty text for n, port n is /dev/ttyS<n-1> (COM1 is
// /dev/ttyS0). PortDevice(n) tells the device in force.
//
// The port list of the preferences (EnumeratePorts) holds every device that
// the system detects plus every mapped port number (the numbers the map
// lister names or, without a lister, the numbers 1..32 for which the resolver
// gives a device), sorted by number. A detected device takes the number that
// maps to it; an unmapped /dev/ttyS<k> takes number k+1 when that number is
// not mapped elsewhere; any other detected device is listed with number 0
// after the numbered ones, ordered by device path.
//
// Errors are raised as plat::VbError:
//   8002 Invalid Port Number   port number out of 1..255, or opening a device
//                              that does not exist or is not a serial port
//   8005 Port already open     opening twice, changing CommPort while open, or
//                              the device is busy (held by another program)
//   8090 Permission denied     the device exists but this user may not read
//                              and write it (description: "Permission
//                              denied: <device>"); usually the user is not in
//                              the device's group (dialout)
//   8012 The device is not open    Input/Output on a closed port
//   8018 Operation valid only when the port is open
//                              buffer counts of a closed port
//   380  Invalid property value    a bad Settings text, baud rate, InputLen,
//                              Handshaking, InputMode or buffer size

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QSerialPort;

namespace plat {

// ---- Port numbers ---------------------------------------------------------

// Gives the device of port n, or an empty text for the default device.
using PortResolver = std::function<QString(int n)>;
// Gives the port numbers that have a device of their own in the settings.
using PortMapLister = std::function<QList<int>()>;

void SetPortResolver(PortResolver resolver); // empty function: default mapping
void SetPortMapLister(PortMapLister lister);

// The device path of port n in force (empty for n < 1).
QString PortDevice(int n);

// The number n of a Windows-style port name "COM<n>" (letter case aside,
// with or without the colon of a device name, "COM3:"), 1 to 255; 0 for any
// other text.
int PortNumberOfName(const QString& name);

// A device the system reports.
struct DetectedPort {
    QString device;      // system path, /dev/ttyUSB0
    QString description; // what the driver calls it
};
// Replaces the system's detection (QSerialPortInfo) for EnumeratePorts; an
// empty function restores it. Tests use it for a deterministic list.
void SetPortDetector(std::function<QList<DetectedPort>()> detector);

struct PortEntry {
    int number = 0;      // 0: detected device without a port number
    QString name;        // "COM3"; the device's own name (ttyACM0) when number is 0
    QString device;      // device path
    QString description; // from the detection, empty for a device not detected
    bool detected = false;
    bool mapped = false; // the number has a device of its own in the settings
};

// The port list for the preferences; see the top of this file.
QList<PortEntry> EnumeratePorts();

// ---- Locks and the end of a program -------------------------------------------

// An open port holds the device's lock file in the system's lock folder,
// named after the path it was opened by (/var/lock/LCK..ttyUSB0 for
// /dev/ttyUSB0, LCK.._tmp_x_port for /tmp/x/port); the first line of the
// file is the holder's process id. The process that holds the lock of the
// device: 0 when there is no lock or it names no process.
qint64 PortLockHolder(const QString& device);

// Closes every port this process has open, so that its locks go with it.
// The programs' way out calls it, however the event loop ended.
void CloseOpenPorts();

// ---- The control ------------------------------------------------------------

class MSComm {
public:
    enum Handshake { comNone = 0, comXOnXoff = 1, comRTS = 2, comRTSXOnXOff = 3 };
    enum InputModeValue { comInputModeText = 0, comInputModeBinary = 1 };

    MSComm();
    ~MSComm();
    MSComm(const MSComm&) = delete;
    MSComm& operator=(const MSComm&) = delete;

    // Port number (1..255, default 1); 8005 while the port is open.
    int CommPort() const { return m_commPort; }
    void SetCommPort(int n);

    // "baud,parity,data,stop", default "9600,n,8,1": parity n/e/o/m/s, data
    // bits 5..8, stop bits 1, 1.5 or 2. Read back in that normal form. An
    // open port takes a new value at once.
    QString Settings() const;
    void SetSettings(const QString& text);
    // Changes only the baud rate of Settings.
    void SetBaudRate(int baud);

    // Opening: 8005 when this object has the port open already or the device
    // is busy, 8002 when the device does not exist. Closing a closed port
    // does nothing.
    bool PortOpen() const;
    void SetPortOpen(bool open);
    // The device that the port has open (empty when closed).
    QString OpenDevice() const;

    // Sends text as Windows-1252 bytes, or bytes as they are; 8012 when closed.
    // The data leaves at once; what the device does not take within a short
    // time is sent while events are processed (OutBufferCount).
    void Output(const QString& text);
    void Output(const QByteArray& bytes);

    // How much Input/InputBytes take at most (0 = all that is waiting).
    int InputLen() const { return m_inputLen; }
    void SetInputLen(int n);

    // Takes up to InputLen bytes of what has arrived; empty when nothing has.
    // Input decodes them as Windows-1252. 8012 when closed.
    QString Input();
    QByteArray InputBytes();

    // Bytes waiting to be taken; setting 0 discards them together with what
    // the system still holds for the port. 8018 when closed.
    int InBufferCount();
    void SetInBufferCount(int n);
    // Bytes not yet handed to the device; setting 0 discards them.
    int OutBufferCount();
    void SetOutBufferCount(int n);

    // comNone, comXOnXoff, comRTS or comRTSXOnXOff (default comNone).
    int Handshaking() const { return m_handshaking; }
    void SetHandshaking(int h);

    // Modem lines raised while the port is open (DTR default on, RTS off).
    // A device without modem lines (a pseudo-terminal) ignores them. RTS is
    // left to the device under RTS/CTS handshaking.
    bool RTSEnable() const { return m_rts; }
    void SetRTSEnable(bool on);
    bool DTREnable() const { return m_dtr; }
    void SetDTREnable(bool on);

    // Kept for the programs' sake: InputMode (text or binary) does not
    // change what Input and InputBytes return; the thresholds and the output
    // buffer size are stored only (no events are raised).
    int InputMode() const { return m_inputMode; }
    void SetInputMode(int mode);
    int RThreshold() const { return m_rThreshold; }
    void SetRThreshold(int n) { m_rThreshold = n; }
    int SThreshold() const { return m_sThreshold; }
    void SetSThreshold(int n) { m_sThreshold = n; }
    // The receive buffer: at most this many characters wait to be taken
    // (default 1024, at least 1); what arrives beyond waits in the port and
    // the system until characters are taken, and is never dropped. An open
    // port takes a new size at once and keeps what it holds.
    int InBufferSize() const { return m_inBufferSize; }
    void SetInBufferSize(int n);
    int OutBufferSize() const { return m_outBufferSize; }
    void SetOutBufferSize(int n) { m_outBufferSize = n; }

private:
    // The controls with a port open (CloseOpenPorts closes them).
    static void NoteOpen(MSComm* comm);
    static void ForgetOpen(MSComm* comm);

    struct LineSettings {
        int baud = 9600;
        char parity = 'n';
        int dataBits = 8;
        QString stopBits = QStringLiteral("1");
    };
    static LineSettings ParseSettings(const QString& text);
    bool ApplyLine(const LineSettings& s);
    void ApplyHandshake();
    void ApplyModemLines();
    void SetLine(const LineSettings& s);
    void Poll();
    QByteArray Take();
    void Keep(QSerialPort& p);
    void RequireOpen(long number) const;

    int m_commPort = 1;
    LineSettings m_line;
    int m_inputLen = 0;
    int m_handshaking = comNone;
    bool m_rts = false;
    bool m_dtr = true;
    int m_inputMode = comInputModeText;
    int m_rThreshold = 0;
    int m_sThreshold = 0;
    int m_inBufferSize = 1024;
    int m_outBufferSize = 512;
    std::unique_ptr<QSerialPort> m_port;
    QString m_device;
    QByteArray m_rx; // arrived and not yet taken, at most m_inBufferSize
};

// Opens the control on port, closing it first when it is open. A port that
// does not open is no failure: the pending error is cleared, and false.
bool OpenCommPort(MSComm& comm, int port);

} // namespace plat
