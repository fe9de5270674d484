// Address book numbers against the selcall system of their channel's network.
#include "validation/AddressBookNumbers.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <optional>

namespace mavek {

namespace {

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

plat::dao::Database& db()
{
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *g_DB;
}

// The ident of the selcall system that the channel's network transmits
// with, when the channel exists and its network transmits selcall.
std::optional<QString> selcallSystemOfChannel(const QString& chanId)
{
    if (!g_rsChannel)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    const auto channels = g_rsChannel->Clone();
    if (channels->RecordCount() == 0)
        return std::nullopt;
    const bool found = channels->FindFirst(
        [&chanId](const plat::dao::Recordset& rs) { return sameText(rs.Field(QStringLiteral("ChanID")).toString(), chanId); });
    if (!found)
        return std::nullopt;
    const QString networkId = channels->Field(QStringLiteral("Network_ID")).toString();
    channels->Close();
    if (IsNone(networkId))
        return std::nullopt;

    const auto network = db().OpenRecordset(QStringLiteral("SELECT TxSignallingType, TxSignallingID FROM NetworkTable "
                                                           "WHERE NetworkID = ? LIMIT 1;"),
                                            plat::dao::Snapshot, {networkId});
    std::optional<QString> system;
    if (network->RecordCount() > 0) {
        network->MoveFirst();
        if (sameText(network->Field(QStringLiteral("TxSignallingType")).toString(), NLSFmt(QStringLiteral("Selcall"))))
            system = network->Field(QStringLiteral("TxSignallingID")).toString();
    }
    network->Close();
    return system;
}

} // namespace

bool ValidateAddressBookSelcallNumbers(const QString& number, const QString& newChannel, const QString& name,
                                       bool bShowMsg)
{
    if (IsNone(newChannel))
        return true;

    const std::optional<QString> system = selcallSystemOfChannel(newChannel);
    bool matches = false;
    bool systemFound = false;
    QString txFormat;
    if (system) {
        const auto selcall = db().OpenRecordset(QStringLiteral("SELECT * FROM SelcallTable WHERE SelcallID = ? LIMIT 1;"),
                                                plat::dao::Snapshot, {*system});
        if (selcall->RecordCount() > 0) {
            selcall->MoveFirst();
            systemFound = true;
            const qsizetype length = number.length();
            matches = length == selcall->Field(QStringLiteral("TxFormatRBurstLength")).toLongLong()
                      || length == selcall->Field(QStringLiteral("TxFormatCBurstLength")).toLongLong();
            txFormat = selcall->Field(QStringLiteral("TxFormat")).toString();
        }
        selcall->Close();
    }

    // A network that names a selcall system the table does not hold leads
    // to no selcall system at all.
    if (!systemFound) {
        if (bShowMsg) {
            g_MessageText = NLSFmt(QStringLiteral("The New Channel for Address Book entry '%0:s' does not have a valid "
                                                  "Selcall Network associated with it."),
                                   QStringList{name});
            NLSMsgBox(g_MessageText, 64);
        }
        return false;
    }
    if (matches)
        return true;
    if (!bShowMsg)
        return false;
    NLSMsgBox(NLSFmt(QStringLiteral("'%3:s': The Address Book Number '%0:s' for Channel '%1:s' does not match the 'R' "
                                    "or 'C' bursts in the associated Selcall system (%2:s)."),
                     QStringList{number, newChannel, txFormat, name}),
              64);
    return true;
}

} // namespace mavek
