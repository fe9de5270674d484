#include "pages/signalling/NetworkPages.h"

#include "Globals.h"
#include "pagefunc/CommonFunc.h"
#include "pagefunc/IdentPools.h"

namespace mavek {

app::RecordTraits NetworkTraits(const char* leaveText, QStringList unboundColumns)
{
    return {.table = "NetworkTable",
            .identColumn = "NetworkID",
            .listName = "cboNetworkSystems",
            .entryText = "Network System ID: %0s",
            .addLimitText = "Maximum number of Network systems reached.",
            .repeatLimitText = "Maximum number of Network systems reached.",
            .leaveText = QString::fromLatin1(leaveText),
            .repeatedColumns = {"RxSignallingType",    "RxSignallingID",       "TxSignallingType",
                                "TxSignallingID",      "LeadingANI",           "SelectiveCallMute",
                                "DTMFID",              "RandomANI",            "TrailingANI",
                                "ProceedToTalk",       "EmergencyFlag",        "ANISuppressionTimer",
                                "EmergencyChannelType", "EmergencyChannel",    "NumberCallOuts",
                                "CallOutRepeatInterval", "CyclingType",        "NumberCycles",
                                "RxCycleTime",         "ForcedAudioMute",      "TxCycleTime",
                                "EmergencyANI",        "UseDTMF",              "RepeaterInSequence",
                                "EmergencySequence",   "CallOutType",          "SignallingEmphasis"},
            .unboundColumns = std::move(unboundColumns),
            .shared = {&g_rsNetwork, "SELECT * FROM NetworkTable;"}};
}

NetworkRecordPage::NetworkRecordPage(const char* window, app::RecordTraits traits)
    : RecordPage(window, std::move(traits))
{
}

int NetworkRecordPage::NextFreeIdent() const { return NextFreeNetworkIdent(); }
void NetworkRecordPage::TagIdent(int ident) { TagNetworkIdent(static_cast<int16_t>(ident)); }
void NetworkRecordPage::FreeIdent(int ident) { FreeNetworkIdent(static_cast<int16_t>(ident)); }
void NetworkRecordPage::FreeAllIdents() { g_NetworkIdents.fill(false); }
std::vector<std::pair<QString, QVariant>> NetworkRecordPage::NewRecord() const { return NetworkDefaults(); }
bool NetworkRecordPage::InUse(int) const { return false; }

int NetworkRecordPage::OpeningRecord() const { return g_CurrentNetwork != 0 ? RecordOf(g_CurrentNetwork) : 0; }

void NetworkRecordPage::FollowShownNetwork()
{
    if (CurrentRecord() < 0) {
        g_CurrentNetwork = 0;
        return;
    }
    g_CurrentNetwork = static_cast<int16_t>(CurrentIdent());
    g_NetworkRxSignallingType = GetNetworkCode(RecordValue(QStringLiteral("RxSignallingType")).toString());
    g_NetworkTxSignallingType = GetNetworkCode(RecordValue(QStringLiteral("TxSignallingType")).toString());
}

} // namespace mavek
