// Command frames, checksums and the judging of replies.
#include "Frames.h"
#include "LogFile.h"
#include "State.h"

#include "testing/TestEnv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace quelm;

namespace {

QString Hex(const QByteArray& b) { return QString::fromLatin1(b.toHex(' ').toUpper()); }

// A download log switched on for one test.
struct LogCapture {
    LogCapture()
    {
        G().debug = true;
        path = QDir(kvtest::FreshDir(QStringLiteral("log"))).filePath(QStringLiteral("Download.log"));
        log.SetFileName(path);
        log.OpenLogFile();
        G().downloadLog = &log;
    }
    ~LogCapture()
    {
        log.CloseLogFile();
        G().downloadLog = nullptr;
        G().debug = false;
    }
    QString Text() const
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    QString path;
    clsLogFile log;
};

} // namespace

TEST(DownloadFrames, CommandFramesByteForByte)
{
    struct Case {
        uint8_t code;
        QByteArray data;
        const char* wire;
    };
    const Case cases[] = {
        {Cmd::ConfirmReady, {}, "38 00 C7 FF"},
        {Cmd::ResetRadio, {}, "36 00 C9 FF"},
        {Cmd::SetBaudRate, QByteArray::fromHex("0060"), "30 01 00 60 CF 9E"},
        {Cmd::ReportConfiguration, {}, "31 00 CE FF"},
        {Cmd::UnlockFlash, QByteArray::fromHex("0005"), "32 01 00 05 CD F9"},
        {Cmd::EraseFlash, QByteArray::fromHex("0005"), "33 01 00 05 CC F9"},
        {Cmd::LockFlash, QByteArray::fromHex("0005"), "39 01 00 05 C6 F9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(BuildFrame(c.code, c.data)), QLatin1String(c.wire)) << int(c.code);
}

TEST(DownloadFrames, ChecksumTextMatchesFrameChecksum)
{
    EXPECT_EQ(CalcChecksumText(QStringLiteral("30010060")), QStringLiteral("CF9E"));
    EXPECT_EQ(CalcChecksumText(QStringLiteral("4900")), QStringLiteral("B6FF"));
    SetLastError(0);
    EXPECT_TRUE(CalcChecksumText(QStringLiteral("49ZZ")).isEmpty());
    EXPECT_EQ(LastError(), Err::ChecksumError);
}

TEST(DownloadFrames, RepliesAreJudgedByTheirFirstWord)
{
    struct Case {
        const char* reply;
        long error;
        bool locked;
    };
    const Case cases[] = {
        {"AFAF", 0, false},
        {"AEAEAEAE4900B6FFAFAF", 0, false},
        {"AEAE8105AFAF", Err::BlockError, false},
        {"810EAFAF", 0, false},
        {"810DAFAF", Err::UnknownError, false},
        {"5200AFAF", 0, false},
        {"4400AFAF", Err::UnknownError, false},
        {"", Err::UnknownError, false},
        {"8001AFAF", 8001, false},
        {"8002AFAF", Err::ChecksumError, false},
        {"8003AFAF", 8003, false},
        {"8101AFAF", 8101, false},
        {"8104AFAF", 8104, true},
        {"810AAFAF", 8110, false},
        {"810CAFAF", 8112, false},
        {"810FAFAF", 8113, false},
    };
    for (const Case& c : cases) {
        bool locked = !c.locked;
        EXPECT_EQ(ParseResponse(QString::fromLatin1(c.reply), locked), c.error) << c.reply;
        EXPECT_EQ(LastError(), c.error) << c.reply;
        EXPECT_EQ(locked, c.locked) << c.reply;
    }
}

TEST(DownloadFrames, FailedBlockPositionsAreLogged)
{
    LogCapture log;
    bool locked = false;
    EXPECT_EQ(ParseResponse(QStringLiteral("AEAE8105AFAF"), locked), Err::BlockError);
    EXPECT_EQ(ParseResponse(QStringLiteral("AEAE8105AEAE8106AFAF"), locked), Err::BlockError);
    const QString text = log.Text();
    EXPECT_TRUE(text.contains(QStringLiteral("Error (Block id in position 01)"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Error (Block id in position 0103)"))) << qPrintable(text);
}

TEST(DownloadFrames, PayloadsAreCheckedForLengthAndChecksum)
{
    QString payload;
    // A frame of one word: 49 01 00 60 and its checksum.
    const QString good = QStringLiteral("49010060") + CalcChecksumText(QStringLiteral("49010060"));
    EXPECT_EQ(ExtractPayload(good, payload), 0);
    EXPECT_EQ(payload, QStringLiteral("0060"));
    // The length byte says 2 words, the frame carries 3.
    const QString three = QStringLiteral("4902000100020003");
    EXPECT_EQ(ExtractPayload(three + CalcChecksumText(three), payload), Err::LengthError);
    EXPECT_TRUE(payload.isEmpty());
    // A checksum off by one.
    QString bad = good;
    bad.replace(bad.size() - 1, 1, QString::number(bad.right(1).toInt(nullptr, 16) ^ 1, 16).toUpper());
    EXPECT_EQ(ExtractPayload(bad, payload), Err::ChecksumError);
    EXPECT_EQ(ExtractPayload(QString(), payload), Err::NoData);
}
