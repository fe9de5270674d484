#include "pages/signalling/NetworkPages.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <QTabWidget>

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

NetworkRecordPage::NetworkRecordPage(app::RecordTraits traits)
    : RecordPage(std::move(traits))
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

void NetworkRecordPage::LoadValues()
{
    RecordPage::LoadValues();
    FollowShownNetwork();
    SetTabActions();
}

void NetworkRecordPage::RevertValues()
{
    RecordPage::RevertValues();
    FollowShownNetwork();
}

void NetworkRecordPage::SetTabStrip(QTabWidget* tabs, app::TabStops stops, const char* location)
{
    m_tabs = tabs;
    m_tabStops = std::move(stops);
    m_tabLocation = QString::fromLatin1(location);
    for (size_t i = 1; i < m_tabStops.controls.size(); ++i)
        setTabOrder(m_tabStops.controls[i - 1].first, m_tabStops.controls[i].first);
    connect(tabs, &QTabWidget::currentChanged, this, [this] { SetTabActions(); });
}

void NetworkRecordPage::SetTabActions()
{
    if (m_tabs)
        app::Trapped(m_tabLocation, [this] { app::SetTabStops(m_tabStops, m_tabs->currentIndex()); });
}

app::FieldSpec NetworkRecordPage::ListField(QWidget* list, const char* key, QStringList items)
{
    return app::Field(list, {.key = key ? QString::fromLatin1(key) : app::kNoKey,
                             .kind = app::FieldKind::ListText,
                             .freeText = key != nullptr,
                             .items = std::move(items),
                             .keyDown = app::ArrowsAndTabOnly([] { QApplication::beep(); })});
}

app::FieldSpec NetworkRecordPage::CheckField(QWidget* box, const char* key)
{
    return app::Field(box, {.key = key ? QString::fromLatin1(key) : app::kNoKey,
                            .kind = app::FieldKind::Check,
                            .nonZeroIsSet = true});
}

void NetworkRecordPage::ShowEntry(QComboBox* list, const QString& text)
{
    const QSignalBlocker quiet(list);
    int i = list->findText(text);
    if (i < 0 && !text.isEmpty()) {
        list->addItem(text);
        i = list->count() - 1;
    }
    if (i >= 0)
        list->setCurrentIndex(i);
}

} // namespace mavek
