// The programming-mode serial link and its small helpers.
#include "link/CommsFunc.h"

#include "Globals.h"
#include "common/ProgLink.h"
#include "common/RadioModels.h"
#include "link/CommsPort.h"
#include "pagefunc/CommonFunc.h"
#include "platform/Error.h"
#include "platform/Wait.h"
#include "nls/NLS.h"

#include <utility>

namespace mavek {

namespace {

constexpr int kCritical = 16;

// Reports a trapped failure of a link procedure (rethrown in debug mode).
void reportFailure(const char* location)
{
    if (g_DebugMode)
        throw;
    plat::Err().Capture();
    DisplayError(QString::fromLatin1(location));
}

QString stripRecord(QString& line) { return StripRecord(line); }
QString stripList(QString& line) { return StripItemListRecord(line); }

app::ProgLink& link()
{
    static app::ProgLink* l = [] {
        app::ProgLinkParameters p;
        p.errorReplies = {
            {QStringLiteral("{C01}"), QStringLiteral("{C01} - Command not recognized.")},
            {QStringLiteral("{C02}"), QStringLiteral("{C02} - Record corrupted.")},
            {QStringLiteral("{C03}"), QStringLiteral("{C03} - Record not accepted.")},
            {QStringLiteral("{C04}"), QStringLiteral("{C04} - Item not recognized.")},
            {QStringLiteral("{C05}"), QStringLiteral("{C05} - Record size error.")},
            {QStringLiteral("{C06}"), QStringLiteral("{C06} - Item size overflow.")},
            {QStringLiteral("{C07}"), QStringLiteral("{C07} - Read only item error.")},
            {QStringLiteral("{C08}"), QStringLiteral("{C08} - Record too long.")},
            {QStringLiteral("{C09}"), QStringLiteral("{C09} - Dynamic database full.")},
            {QStringLiteral("{C10}"), QStringLiteral("{C10} - Database write error or database is full.")},
            {QStringLiteral("{X31}"), QStringLiteral("{X31} - Model configuration error.")},
            {QStringLiteral("{X32}"), QStringLiteral("{X32} - Database is corrupted.")},
            {QStringLiteral("{X33}"), QStringLiteral("Invalid Radio ESN and Checksum")},
        };
        p.unknownReply = QStringLiteral("%0:s - Unknown error reply.");
        p.errorTitle = QStringLiteral("Radio reported error");
        p.noCharacterReceived = QStringLiteral("No character received. Expected %0:s. %1:s");
        p.reportCharReadFailures = true;
        p.stripRecord = stripRecord;
        p.stripList = stripList;
        p.port = []() -> plat::MSComm& { return MSComm1(); };
        p.startTimer = [] { StartCommTimer(); };
        p.stopTimer = [] { StopCommTimer(); };
        p.displayError = [](const QString& location) { DisplayError(location); };
        return new app::ProgLink(app::ProgramLinkFlags(false), std::move(p));
    }();
    return *l;
}

} // namespace

void InitComms() { link().InitComms(); }

void PutIntoProgMode() { link().PutIntoProgMode(); }

void ExitProgMode()
{
    if (MSComm1().PortOpen())
        MSComm1().Output(QStringLiteral("^"));
}

QString GetCharFromComms() { return link().GetCharFromComms(); }

bool WaitForChar(const QString& expected) { return link().WaitForChar(expected, false); }

void GetErrorMessage() { link().GetErrorMessage(); }

QString RadioErrorText(const QString& reply) { return link().RadioErrorText(reply); }

void ProcessErrorMessage() { link().ProcessErrorMessage(); }

QString ReadRadioReply(const QString& mode) { return link().ReadRadioReply(mode); }

QString ReadItemWithRetry(const QString& itemNumber) { return link().ReadItemWithRetry(itemNumber); }

RadioReplyParser::RadioReplyParser(bool list)
    : app::RadioReplyParser(list, stripRecord, stripList)
{
}

bool CheckIsItemEmpty(const QString& recordLine)
{
    try {
        return recordLine.mid(4, 2) == QLatin1String("00");
    } catch (...) {
        reportFailure("CheckIsItemEmpty");
    }
    return false;
}

QString ConvATwoByteHexNumToInteger(const QString& fourHexDigits)
{
    QString result;
    try {
        if (fourHexDigits.size() != 4) {
            NLSMsgBox(NLSFmt(QStringLiteral("Data must have four hex characters.")), kCritical);
            return result;
        }
        int32_t value = ConHexByteToInt(fourHexDigits.left(2)) * 256 + ConHexByteToInt(fourHexDigits.mid(2, 2));
        if (value > 32767)
            value -= 65536; // the four digits are a signed 16-bit number
        result = QString::number(value);
    } catch (...) {
        reportFailure("ConvATwoByteHexNumToInteger");
    }
    return result;
}

QString ReturnRadioTypeString(int16_t radioType)
{
    try {
        const QString name = app::RadioTypeName(radioType);
        return name.isEmpty() ? name : NLSFmt(name);
    } catch (...) {
        reportFailure("ReturnRadioTypeString");
    }
    return {};
}

} // namespace mavek
