#pragma once
// The lowest layer of the download protocol: the port interface, its serial
// implementation over the platform's serial-port control, the component's
// single time-out timer and the byte-assembly helpers.
//
// Bytes go out as byte arrays; replies come back as text of upper-case hex
// digits, two per byte in arrival order. Every chunk sent or received is
// written to the download log. Reads and waits are polling loops that
// process window events on every pass.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace plat {
class MSComm;
}

namespace quelm {

// ---- Time-out timer ---------------------------------------------------------

// Starts the one-shot time-out (scaled by the test setting), stopping a
// running one first; clears the time-out flag and the last error.
void StartTimeout(int milliseconds);
// Stops the running timer, if any.
void StopTimeout();
// Serves the timer: sets the time-out flag (and stops the timer) once its
// period has passed. Returns the flag.
bool TimeoutExpired();

// ---- Byte assembly ----------------------------------------------------------

// high * 256 + low as a signed 16-bit value.
int16_t MakeWord(uint8_t low, uint8_t high);
// high * 65536 plus the low half taken unsigned.
int32_t MakeLong(int16_t low, int16_t high);

// Two upper-case hex digits per byte.
QString BytesToHex(const QByteArray& bytes);

// ---- Port interface ---------------------------------------------------------

class IPort {
public:
    virtual ~IPort() = default;
    virtual void OpenPort() = 0;
    // Reads a reply as hex text. A terminator of four digits selects word
    // mode (counted blocks of type 43, busy markers restart the time-out),
    // any other length stream mode (the terminator anywhere in the text).
    virtual void ReadBinary(int timeoutMs, const QString& terminator, bool& endFlag, QString& data) = 0;
    // Discards unread input, sends the bytes and logs them.
    virtual void WriteBinary(const QByteArray& bytes) = 0;
    virtual void ClosePort() = 0;
    // Re-opens the port at the baud rate, 8 data bits, no parity, 1 stop bit.
    virtual void SetPortParameters(const QString& baud, long inputMode) = 0;
    // Waits up to 2000 ms for the radio's reset answer.
    virtual void WaitForReset(bool& result, bool acceptFrameEnd) = 0;
    virtual int Step() = 0;
    // Sends the reset byte 5E ("^").
    virtual void ResetRadio() = 0;
    virtual void PortType(plat::MSComm* control) = 0;
    virtual void StopTimer() = 0;
};

class clsSerial : public IPort {
public:
    void OpenPort() override;
    void ReadBinary(int timeoutMs, const QString& terminator, bool& endFlag, QString& data) override;
    void WriteBinary(const QByteArray& bytes) override;
    void ClosePort() override;
    void SetPortParameters(const QString& baud, long inputMode) override;
    void WaitForReset(bool& result, bool acceptFrameEnd) override;
    int Step() override { return 2; }
    void ResetRadio() override;
    void PortType(plat::MSComm* control) override { m_port = control; }
    void StopTimer() override { StopTimeout(); }

    // Total bytes sent and received through this object.
    qint64 BytesSent() const { return m_sent; }
    qint64 BytesReceived() const { return m_received; }

private:
    // One waiting byte as two hex digits, or an empty text.
    QString ReadByte();
    bool InputWaiting();
    plat::MSComm& Port();

    plat::MSComm* m_port = nullptr;
    qint64 m_sent = 0;
    qint64 m_received = 0;
};

} // namespace quelm
