// The programming-mode serial link and its small helpers.
#include "link/CommsFunc.h"

#include "Globals.h"
#include "common/ProgLink.h"
#include "common/RadioModels.h"
#include "link/CommsPort.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "platform/Wait.h"
#include "nls/NLS.h"

#include <QTimer>

#include <utility>

namespace mavek {

namespace {

// Reports a trapped failure of a link procedure (rethrown in debug mode).
void reportFailure(const char* location)
{
    // Call this only from a catch block: the debug-mode rethrow needs an exception in flight.
    // Outside debug mode it returns, and the caller then falls through to its default result.
    app::TrapCaught(g_DebugMode, [location] { DisplayError(QString::fromLatin1(location)); });
}

// Both strippers take the line by reference and may change it, so a caller that still needs the
// line passes a copy. The link and RadioReplyParser get the same pair, which keeps their idea of a
// reply's data the same.
QString stripRecord(QString& line) { return StripRecord(line); }
QString stripList(QString& line) { return StripItemListRecord(line); }

} // namespace

app::ProgLink& Link()
{
    // Built on the first call and never deleted, so a reference to the link stays valid while the
    // program shuts down.
    static app::ProgLink* l = [] {
        app::ProgLinkParameters p;
        p.errorReplies = app::RadioErrorReplies({
            QStringLiteral("{C01} - Command not recognized."),
            QStringLiteral("{C02} - Record corrupted."),
            QStringLiteral("{C03} - Record not accepted."),
            QStringLiteral("{C04} - Item not recognized."),
            QStringLiteral("{C05} - Record size error."),
            QStringLiteral("{C06} - Item size overflow."),
            QStringLiteral("{C07} - Read only item error."),
            QStringLiteral("{C08} - Record too long."),
            QStringLiteral("{C09} - Dynamic database full."),
            QStringLiteral("{C10} - Database write error or database is full."),
            QStringLiteral("{X31} - Model configuration error."),
            QStringLiteral("{X32} - Database is corrupted."),
            QStringLiteral("Invalid Radio ESN and Checksum"),
        });
        p.unknownReply = QStringLiteral("%0:s - Unknown error reply.");
        p.errorTitle = QStringLiteral("Radio reported error");
        p.noCharacterReceived = QStringLiteral("No character received. Expected %0:s. %1:s");
        p.reportCharReadFailures = true;
        p.stripRecord = stripRecord;
        p.stripList = stripList;
        // Asked anew at each call, because the timer starts and stops with every wait.
        p.timerActive = [] { return timCommError().isActive(); };
        // The port is handed over as the function MSComm1, not as an object, so filling in these
        // parameters does not itself create the control.
        return app::NewProgramLink(std::move(p), {MSComm1, StartCommTimer, StopCommTimer, DisplayError});
    }();
    return *l;
}

void InitComms() { Link().InitComms(); }

void PutIntoProgMode() { Link().PutIntoProgMode(); }

void ExitProgMode()
{
    // A run that failed early can come here without an open port, hence the test before sending.
    if (MSComm1().PortOpen())
        MSComm1().Output(QStringLiteral("^"));
}

QString GetCharFromComms() { return Link().GetCharFromComms(); }

bool WaitForChar(const QString& expected) { return Link().WaitForChar(expected, false); }

void GetErrorMessage() { Link().GetErrorMessage(); }

QString RadioErrorText(const QString& reply) { return Link().RadioErrorText(reply); }

void ProcessErrorMessage() { Link().ProcessErrorMessage(); }

QString ReadRadioReply(const QString& mode) { return Link().ReadRadioReply(mode); }

QString ReadItemWithRetry(const QString& itemNumber) { return Link().ReadItemWithRetry(itemNumber); }

RadioReplyParser::RadioReplyParser(bool list)
    : app::RadioReplyParser(list, stripRecord, stripList)
{
}

bool CheckIsItemEmpty(const QString& recordLine)
{
    try {
        // Counted from 0, the length field follows two digits of item and two of counter: "2A0000"
        // gives "00" and True, "2A0004" gives "04" and False. A line of four characters or fewer
        // gives an empty text and so False.
        return recordLine.mid(4, 2) == QLatin1String("00");
    } catch (...) {
        reportFailure("CheckIsItemEmpty");
    }
    // After a failure the line counts as holding data, so the callers keep it rather than skip it.
    return false;
}

QString ReturnRadioTypeString(int16_t radioType)
{
    try {
        const QString name = app::RadioTypeName(radioType);
        // An unknown type has no name, and the empty text is returned as it is instead of being
        // looked up for translation.
        return name.isEmpty() ? name : NLSFmt(name);
    } catch (...) {
        reportFailure("ReturnRadioTypeString");
    }
    return {};
}

} // namespace mavek
