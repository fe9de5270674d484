#include "Frames.h"

#include "LogFile.h"
#include "State.h"

#include "platform/Error.h"

#include <cctype>

namespace quelm {

namespace {

struct CommandName {
    uint8_t code;
    const char* name;
};

constexpr CommandName kCommandNames[] = {
    {Cmd::SetBaudRate, "Set Baud Rate"},
    {Cmd::ReportConfiguration, "Report Configuration"},
    {Cmd::UnlockFlash, "Unlock Flash"},
    {Cmd::EraseFlash, "Erase Flash"},
    {Cmd::SetFlashAddress, "Set Flash Address"},
    {Cmd::WriteFlashData, "Write Flash Data"},
    {Cmd::ResetRadio, "Reset Radio"},
    {Cmd::ReportFlashStructure, "Report Flash Structure"},
    {Cmd::ConfirmReady, "Confirm Ready"},
    {Cmd::LockFlash, "Lock Flash"},
    {Cmd::SetMemoryTarget, "Set Memory Target"},
    {Cmd::SetFlashAddressInflate, "Set Flash Address (Inflate)"},
    {Cmd::WriteFlashDataInflate, "Write Flash Data (Inflate)"},
    {Cmd::ReportFlashRegions, "Report Flash Structure Regions"},
    {Cmd::AuthoriseByMask, "Authorise Firmware Load by restriction mask"},
    {Cmd::AuthoriseByZNumber, "Authorise Firmware Load by Z Number"},
    {Cmd::FlashId, "Flash ID"},
    {Cmd::FlashOtp, "Flash OTP"},
};

bool IsReplyType(const QString& byteHex)
{
    return byteHex == QLatin1String("43") || byteHex == QLatin1String("46") || byteHex == QLatin1String("49")
        || byteHex == QLatin1String("52");
}

} // namespace

QString CommandLogName(uint8_t code)
{
    for (const CommandName& c : kCommandNames)
        if (c.code == code)
            return QString::fromLatin1(c.name);
    return {};
}

void AppendChecksum(QByteArray& frame, int first, int last)
{
    uint32_t sum = 0;
    for (int i = first; i <= last; i += 2) {
        const uint8_t hi = static_cast<uint8_t>(frame[i]);
        const uint8_t lo = i + 1 <= last ? static_cast<uint8_t>(frame[i + 1]) : 0;
        sum += static_cast<uint32_t>(hi << 8 | lo);
    }
    const uint16_t check = static_cast<uint16_t>(0xFFFF - (sum & 0xFFFF));
    if (frame.size() < last + 3)
        frame.resize(last + 3);
    frame[last + 1] = static_cast<char>(check >> 8);
    frame[last + 2] = static_cast<char>(check & 0xFF);
}

QString CalcChecksumText(const QString& hex)
{
    uint32_t sum = 0;
    for (qsizetype i = 0; i < hex.size(); i += 4) {
        bool ok = false;
        const QString group = hex.mid(i, 4);
        const uint32_t v = group.toUInt(&ok, 16);
        if (!ok || group.startsWith(QLatin1Char('+')) || group.startsWith(QLatin1Char('-'))) {
            SetLastError(Err::ChecksumError);
            return {};
        }
        sum += v;
    }
    return QStringLiteral("%1").arg(0xFFFF - (sum & 0xFFFF), 4, 16, QLatin1Char('0')).toUpper();
}

QByteArray BuildFrame(uint8_t code, const QByteArray& data)
{
    QByteArray frame;
    frame.reserve(data.size() + 4);
    frame.append(static_cast<char>(code));
    frame.append(static_cast<char>(data.size() / 2));
    frame.append(data);
    AppendChecksum(frame, 0, static_cast<int>(frame.size()) - 1);
    return frame;
}

QByteArray HexToBytes(const QString& hex)
{
    const QByteArray latin = hex.toLatin1();
    for (char c : latin)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            plat::Raise(plat::ErrNo::TypeMismatch);
    return QByteArray::fromHex(latin);
}

long ParseResponse(const QString& response, bool& flashLocked)
{
    flashLocked = false;
    const QString h = response.left(4);
    if (h == QLatin1String("AFAF")) {
        SetLastError(0);
        return 0;
    }
    if (h == QLatin1String("AEAE")) {
        QString positions;
        int position = 0;
        for (qsizetype i = 0; i < response.size(); i += 4) {
            const QString w = response.mid(i, 4);
            if (w == QLatin1String("AFAF") || w == QLatin1String("AEAE")) {
                ++position;
                continue;
            }
            if (w.startsWith(QLatin1String("49")) || w.startsWith(QLatin1String("46")) || w.startsWith(QLatin1String("43"))) {
                positions.clear();
                break;
            }
            positions += QStringLiteral("%1").arg(position % 100, 2, 10, QLatin1Char('0'));
            ++position;
        }
        if (positions.isEmpty()) {
            SetLastError(0);
            return 0;
        }
        DownloadLog(QStringLiteral("Error (Block id in position ") + positions + QLatin1Char(')'));
        SetLastError(Err::BlockError);
        return LastError();
    }
    long error = 0;
    if (h == QLatin1String("8001")) {
        error = Err::CommandNotRecognised;
    } else if (h == QLatin1String("8002")) {
        error = Err::ChecksumError;
    } else if (h == QLatin1String("8003")) {
        error = Err::ParserIntercharTimeout;
    } else if (h.startsWith(QLatin1String("81")) && h.size() == 4) {
        bool ok = false;
        const int low = h.mid(2, 2).toInt(&ok, 16);
        if (ok && low >= 0x01 && low <= 0x0C) {
            error = 8100 + low;
            flashLocked = error == Err::FlashLocked;
        } else if (ok && low == 0x0E) {
            error = 0;
        } else if (ok && low == 0x0F) {
            error = Err::NotAuthorised;
        } else {
            error = Err::UnknownError;
        }
    } else {
        error = IsReplyType(h.left(2)) ? 0 : Err::UnknownError;
    }
    SetLastError(error);
    return error;
}

long ExtractPayload(const QString& frame, QString& payload)
{
    payload.clear();
    if (frame.isEmpty()) {
        SetLastError(Err::NoData);
        return LastError();
    }
    bool ok = false;
    const int n = frame.mid(2, 2).toInt(&ok, 16);
    if (!ok || frame.mid(2, 2).size() != 2 || frame.size() != 4 * n + 8) {
        SetLastError(Err::LengthError);
        return LastError();
    }
    const QString check = CalcChecksumText(frame.left(frame.size() - 4));
    if (check.isEmpty() || check != frame.right(4)) {
        SetLastError(Err::ChecksumError);
        return LastError();
    }
    payload = frame.mid(4, 4 * n);
    SetLastError(0);
    return 0;
}

} // namespace quelm
