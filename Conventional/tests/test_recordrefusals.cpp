// The refusals of the record pages' Add and Delete, each with its exact
// message, reached as the user reaches them: the shipped default data in
// the frame, the pages opened from the tree, the state that makes the
// refusal set up on the pages themselves by clicks and keys, then Add or
// Delete clicked. A refused Delete keeps its row; a refused Add adds none.
#include "test_pages_support.h"

#include "common/ArrayGridPage.h"
#include "common/RecordPage.h"
#include "data/DataFunc.h"
#include "common/Application.h"
#include "platform/Dao.h"
#include "platform/MessageSink.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>

using namespace mavek;

namespace {

using kvtest::PageDriver;

// The scan groups grid's first member column.
constexpr int kMember1 = 5;
// The channels grid's network column.
constexpr int kChannelNetwork = 9;

class RecordRefusals : public mavektest::Pages {
protected:
    GridPage* openGrid(const char* key, int page)
    {
        auto* p = dynamic_cast<GridPage*>(open(key, page));
        EXPECT_NE(p, nullptr) << key;
        return p;
    }
    // Leaves the shown page by a click on another node: the page saves.
    void leaveTo(const char* key, int page)
    {
        sink().Reset();
        click(key);
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
        EXPECT_EQ(g_CurrentPage, page);
    }
    static void clickButton(QWidget* p, const char* name)
    {
        auto* button = control<QPushButton>(p, name);
        ASSERT_NE(button, nullptr);
        PageDriver::Click(button);
    }
    // Ticks a check box by a click on its box.
    static void tick(QCheckBox* box)
    {
        ASSERT_NE(box, nullptr);
        QStyleOptionButton option;
        option.initFrom(box);
        PageDriver::Click(box, box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center());
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    }
    static void showTab(QWidget* p, const char* tabs, int index)
    {
        auto* strip = control<QTabWidget>(p, tabs);
        ASSERT_NE(strip, nullptr);
        QTabBar* bar = strip->tabBar();
        PageDriver::Click(bar, bar->tabRect(index).center());
        EXPECT_EQ(strip->currentIndex(), index);
    }
    static int rowOf(GridPage* p, const QString& ident)
    {
        for (int r = 0; r < p->Model()->rowCount(); ++r)
            if (p->Model()->CellText(r, 0) == ident)
                return r;
        return -1;
    }
    // The shipped data's one channel and more added on the channels page:
    // channels 1 to 6 in no network, then a channel for each network given
    // (from channel 7), the network typed into its cell; saved by leaving
    // the page.
    void addChannels(const QStringList& networks)
    {
        GridPage* p = openGrid("Channels", 7);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->Model()->rowCount(), 1);
        const int count = 6 + static_cast<int>(networks.size());
        while (p->Model()->rowCount() < count)
            clickButton(p, "cmdAdd");
        for (int i = 0; i < networks.size(); ++i)
            EXPECT_TRUE(PageDriver::TypeIntoCell(p->Grid(), rowOf(p, QString::number(7 + i)), kChannelNetwork,
                                                 networks[i]));
        leaveTo("TxSetup", 4);
    }
    // On the MDC1200 page: system 1 added with its defaults; saved by
    // leaving the page.
    void addMdc1200System()
    {
        ConfigPage* p = open("MDC1200Setup", 28);
        ASSERT_NE(p, nullptr);
        clickButton(p, "cmdAdd");
        leaveTo("TxSetup", 4);
    }
    // On the networks page: a network added for each transmit type given
    // (its system 1 picked unless NONE); saved by leaving the page.
    void addNetworks(const QStringList& txTypes)
    {
        ConfigPage* p = open("NetworkIdent", 26);
        ASSERT_NE(p, nullptr);
        for (const QString& type : txTypes) {
            clickButton(p, "cmdAdd");
            if (type == QLatin1String("NONE"))
                continue;
            ASSERT_TRUE(PageDriver::PickByKeys(control<QComboBox>(p, "cboTxSignallingType"), type));
            ASSERT_TRUE(PageDriver::PickByKeys(control<QComboBox>(p, "cboTxSignallingID"), "1"));
        }
        leaveTo("TxSetup", 4);
    }
    // On the network emergency page: emergency enabled on each network in
    // turn (> to the next) with its channel given (network 1's first) as
    // its dedicated channel; saved by leaving the page.
    void dedicateEmergencyChannels(const QStringList& channels)
    {
        auto* p = dynamic_cast<app::RecordPage*>(open("NetworkEmergency", 27));
        ASSERT_NE(p, nullptr);
        for (int i = 0; i < channels.size(); ++i) {
            if (i > 0)
                clickButton(p, "cmdNext");
            const int network = p->CurrentIdent();
            ASSERT_TRUE(network >= 1 && network <= channels.size()) << network;
            tick(control<QCheckBox>(p, "chkEmergencyEnabled"));
            ASSERT_TRUE(PageDriver::PickByKeys(control<QComboBox>(p, "cboEmergencyChannelType"), "Dedicated"));
            ASSERT_TRUE(PageDriver::PickByKeys(control<QComboBox>(p, "cboEmergencyChannelID"),
                                                 channels[network - 1]));
        }
        leaveTo("TxSetup", 4);
    }
    // On the scan groups page: a group of channels 2 and 4 added on the
    // members tab, channels 3 and 5 typed as the background members; saved
    // by leaving the page. The group's identifier.
    QString makeScanMembers()
    {
        GridPage* p = openGrid("Scan", 11);
        if (!p)
            return {};
        showTab(p, "ScanGroupTab", 1);
        const int before = p->Model()->rowCount();
        clickButton(p, "cmdAdd");
        EXPECT_EQ(p->Model()->rowCount(), before + 1);
        const int row = p->Grid()->CurrentRow();
        EXPECT_TRUE(PageDriver::TypeIntoCell(p->Grid(), row, kMember1, "2"));
        EXPECT_TRUE(PageDriver::TypeIntoCell(p->Grid(), row, kMember1 + 1, "4"));
        const QString group = p->Model()->CellText(row, 0);
        showTab(p, "ScanGroupTab", 2);
        PageDriver::TypeOver(control<QLineEdit>(p, "txtMem_1"), "3");
        PageDriver::TypeOver(control<QLineEdit>(p, "txtMem_2"), "5");
        leaveTo("TxSetup", 4);
        EXPECT_EQ(GetStaticData("txtMember1"), "3");
        EXPECT_EQ(GetStaticData("txtMember2"), "5");
        return group;
    }
    // On the key settings page: a programmable key given the action
    // "Channel Selection n" and the selection the identifier; saved by
    // leaving the page.
    void selectOnAKey(int n, const QString& ident)
    {
        ConfigPage* p = open("Key", 5);
        ASSERT_NE(p, nullptr);
        const QString action = QStringLiteral("Channel Selection %1").arg(n);
        QComboBox* key = nullptr;
        for (QComboBox* c : p->findChildren<QComboBox*>())
            if (c->objectName().contains(QLatin1String("FuncKey")) && c->isVisible() && c->isEnabled() &&
                c->findText(action) >= 0 && c->currentText() == QLatin1String("None")) {
                key = c;
                break;
            }
        ASSERT_NE(key, nullptr) << "no free key offers " << action.toStdString();
        ASSERT_TRUE(PageDriver::PickByKeys(key, action));
        auto* selection = control<QComboBox>(p, QStringLiteral("cboChanSel%1").arg(n).toLatin1().constData());
        ASSERT_NE(selection, nullptr);
        ASSERT_TRUE(PageDriver::PickByKeys(selection, ident));
        leaveTo("TxSetup", 4);
        EXPECT_EQ(GetStaticData(QStringLiteral("txtChannelSelection%1").arg(n)), ident);
    }
    // Selects the row of the identifier by the arrow keys, clicks Delete:
    // the message shown, and whether the row went.
    QStringList deleteRow(GridPage* p, const QString& ident)
    {
        const int row = rowOf(p, ident);
        EXPECT_GE(row, 0) << ident.toStdString();
        if (row < 0)
            return {};
        EXPECT_TRUE(PageDriver::MoveToCell(p->Grid(), row, 1));
        sink().Reset();
        clickButton(p, "cmdDelete");
        return shownTexts();
    }
};

TEST_F(RecordRefusals, ChannelsDeleteRefusesEveryReferencedChannelWithItsMessage)
{
    addMdc1200System();
    addNetworks({"NONE", "MDC1200"});
    addChannels({"1", "2"});
    makeScanMembers();
    selectOnAKey(1, "6");
    dedicateEmergencyChannels({"7", "8"});
    GridPage* p = openGrid("Channels", 7);
    ASSERT_NE(p, nullptr);
    const struct {
        const char* ident;
        const char* message;
    } refused[] = {
        {"2", "Channel 2 is a Scan Group member and therefore cannot be deleted!"},
        {"4", "Channel 4 is a Scan Group member and therefore cannot be deleted!"},
        {"3", "Channel 3 is a Background Scan Group member and therefore cannot be deleted!"},
        {"5", "Channel 5 is a Background Scan Group member and therefore cannot be deleted!"},
        {"6", "Channel 6 is in use as a specified Channel for a Function Key action and therefore cannot be deleted."},
        {"7", "Channel ID 7 is defined as an Emergency Channel for Network 1 and therefore cannot be deleted!"},
        {"8", "Channel ID 8 is defined as a MDC1200 Emergency Channel for Network 2 and therefore cannot be deleted!"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.ident);
        EXPECT_EQ(deleteRow(p, c.ident), QStringList{c.message});
        EXPECT_NE(rowOf(p, c.ident), -1);
    }
    // The one channel nothing refers to goes without a word.
    EXPECT_TRUE(deleteRow(p, "1").isEmpty());
    EXPECT_EQ(rowOf(p, "1"), -1);
    EXPECT_EQ(p->Model()->rowCount(), 7);
}

TEST_F(RecordRefusals, NetworksRefuseANetworkAChannelUsesAndTheHundredAndFirst)
{
    addNetworks({"NONE"});
    addChannels({"1"});
    auto* p = dynamic_cast<app::RecordPage*>(open("NetworkIdent", 26));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->CurrentIdent(), 1);
    sink().Reset();
    clickButton(p, "cmdDelete");
    EXPECT_EQ(shownTexts(), QStringList{"This Network is being used by one or more Channels and can not be deleted."});
    EXPECT_EQ(p->RecordCount(), 1);

    sink().Reset();
    while (p->RecordCount() < 100 && shownTexts().isEmpty())
        clickButton(p, "cmdAdd");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    ASSERT_EQ(p->RecordCount(), 100);
    clickButton(p, "cmdAdd");
    EXPECT_EQ(shownTexts(), QStringList{"Maximum number of Network systems reached."});
    EXPECT_EQ(p->RecordCount(), 100);
}

TEST_F(RecordRefusals, ScanGroupsRefuseARepeatedBackgroundMemberAFunctionKeysGroupAndTheTwentyFirstGroup)
{
    addChannels({});
    const QString group = makeScanMembers();
    ASSERT_FALSE(group.isEmpty());
    selectOnAKey(2, group);
    GridPage* p = openGrid("Scan", 11);
    ASSERT_NE(p, nullptr);

    // A member typed a second time is refused as the box is left.
    showTab(p, "ScanGroupTab", 2);
    auto* third = control<QLineEdit>(p, "txtMem_3");
    ASSERT_NE(third, nullptr);
    sink().Reset();
    PageDriver::TypeOver(third, "3");
    PageDriver::Key(Qt::Key_Tab);
    EXPECT_EQ(shownTexts(), QStringList{"A background scan  member must not be repeated."});
    EXPECT_EQ(QApplication::focusWidget(), third);
    PageDriver::TypeOver(third, "");
    PageDriver::Key(Qt::Key_Tab);

    showTab(p, "ScanGroupTab", 1);
    const struct {
        QString ident;
        QString message;
    } refused[] = {
        {group, QStringLiteral("Scan Group %1 is in use as a specified Channel for a Function Key action and "
                               "therefore cannot be deleted.")
                    .arg(group)},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.ident.toStdString());
        EXPECT_EQ(deleteRow(p, c.ident), QStringList{c.message});
        EXPECT_NE(rowOf(p, c.ident), -1);
    }

    // Add up to the model's twenty groups, then the refusal.
    sink().Reset();
    while (p->Model()->rowCount() < 20 && shownTexts().isEmpty())
        clickButton(p, "cmdAdd");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    ASSERT_EQ(p->Model()->rowCount(), 20);
    clickButton(p, "cmdAdd");
    EXPECT_EQ(shownTexts(), QStringList{"The maximum number of Scan Groups is 20"});
    EXPECT_EQ(p->Model()->rowCount(), 20);
}

// A signalling system a network receives, or the DTMF preset it dials,
// stays; so does the only Selcall system (without a word).
TEST_F(RecordRefusals, SystemsANetworkUsesRefuseTheirDelete)
{
    {
        ConfigPage* selcall = open("Ident", 17);
        ASSERT_NE(selcall, nullptr);
        // Selcall switched on makes the first system.
        tick(control<QCheckBox>(selcall, "chkSelcallEnabled"));
        ASSERT_EQ(dynamic_cast<app::RecordPage*>(selcall)->RecordCount(), 1);
        sink().Reset();
        clickButton(selcall, "cmdDelete");
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
        EXPECT_EQ(dynamic_cast<app::RecordPage*>(selcall)->RecordCount(), 1) << "the only system stays";
        clickButton(selcall, "cmdAdd");
        leaveTo("TxSetup", 4);
    }
    {
        ConfigPage* twoTone = open("TwoTone", 31);
        ASSERT_NE(twoTone, nullptr);
        clickButton(twoTone, "cmdAdd");
        // Two tones of the standard set make a tone set that decodes.
        ASSERT_TRUE(PageDriver::PickByKeys(control<QComboBox>(twoTone, "cboStdToneA"), "517.5"));
        ASSERT_TRUE(PageDriver::PickByKeys(control<QComboBox>(twoTone, "cboStdToneB"), "532.5"));
        leaveTo("TxSetup", 4);
    }
    {
        auto* dtmf = dynamic_cast<app::ArrayGridPage*>(open("DTMF", 13));
        ASSERT_NE(dtmf, nullptr);
        clickButton(dtmf, "cmdAdd");
        const int row = dtmf->Grid()->CurrentRow();
        EXPECT_TRUE(PageDriver::TypeIntoCell(dtmf->Grid(), row, 1, "123"));
        EXPECT_EQ(dtmf->Model()->Cell(row + 1, 0), "1");
        leaveTo("TxSetup", 4);
    }
    {
        // Network 1 receives Selcall system 1 and dials DTMF preset 1;
        // network 2 receives Two-Tone system 1.
        ConfigPage* networks = open("NetworkIdent", 26);
        ASSERT_NE(networks, nullptr);
        const struct {
            const char* type;
            const char* dtmf;
        } received[] = {{"Selcall", "1"}, {"TwoTone", ""}};
        for (const auto& r : received) {
            SCOPED_TRACE(r.type);
            clickButton(networks, "cmdAdd");
            ASSERT_TRUE(PageDriver::PickByKeys(control<QComboBox>(networks, "cboRxSignallingType"), r.type));
            ASSERT_TRUE(PageDriver::PickByKeys(control<QComboBox>(networks, "cboRxSignallingID"), "1"));
            if (*r.dtmf)
                PageDriver::TypeOver(control<QLineEdit>(networks, "txtDTMFID"), r.dtmf);
        }
        leaveTo("TxSetup", 4);
    }
    const struct {
        const char* key;
        int page;
        const char* message;
    } refused[] = {
        {"Ident", 17, "This Selcall System is being used by one or more Networks and cannot be deleted."},
        {"TwoTone", 31, "This TwoTone System is being used by one or more Networks and cannot be deleted."},
        {"DTMF", 13, "This DTMF System is being used by one or more Networks and cannot be deleted."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.key);
        ConfigPage* p = open(c.key, c.page);
        ASSERT_NE(p, nullptr);
        if (auto* grid = dynamic_cast<app::ArrayGridPage*>(p)) {
            app::KitGrid* g = grid->Grid();
            PageDriver::Click(g->viewport(), g->visualRect(g->model()->index(0, 1)).center());
            EXPECT_EQ(g->CurrentRow(), 0);
        }
        else if (auto* records = dynamic_cast<app::RecordPage*>(p))
        {
            EXPECT_EQ(records->CurrentIdent(), 1);
        }
        sink().Reset();
        clickButton(p, "cmdDelete");
        EXPECT_EQ(shownTexts(), QStringList{c.message});
        leaveTo("TxSetup", 4);
    }
}

// The channels page's Add stops at the model's channels: the KV4710 picked
// on the specifications page, its seventy-five channels added.
TEST_F(RecordRefusals, ChannelsAddStopsAtTheModelsChannels)
{
    ConfigPage* spec = open("Spec", 2);
    ASSERT_NE(spec, nullptr);
    const QString model = app::AppGetRadioModel(14);
    sink().Push(plat::Answer::Yes);
    ASSERT_TRUE(PageDriver::PickByKeys(control<QComboBox>(spec, "cboModel"), model));
    sink().Reset();
    click("TxSetup");
    ASSERT_EQ(g_CurrentPage, 4) << shownTexts().join('\n').toStdString();
    ASSERT_EQ(g_RadioModel, 14);

    GridPage* p = openGrid("Channels", 7);
    ASSERT_NE(p, nullptr);
    sink().Reset();
    while (p->Model()->rowCount() < 75 && shownTexts().isEmpty())
        clickButton(p, "cmdAdd");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    ASSERT_EQ(p->Model()->rowCount(), 75);
    for (const char* button : {"cmdAdd", "cmdRepeat"}) {
        SCOPED_TRACE(button);
        sink().Reset();
        clickButton(p, button);
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("The maximum number of Channels for a %1 is 75.").arg(model)});
        EXPECT_EQ(p->Model()->rowCount(), 75);
    }
}

// The signalling systems' pages stop at their hundred systems (the
// Two-Tone systems repeated from one whose tone set decodes).
TEST_F(RecordRefusals, SystemPagesRefuseTheHundredAndFirstSystem)
{
    {
        ConfigPage* p = open("Ident", 17);
        ASSERT_NE(p, nullptr);
        tick(control<QCheckBox>(p, "chkSelcallEnabled"));
    }
    const struct {
        const char* key;
        int page;
        const char* more; // the button that makes the next system
        const char* message;
    } cases[] = {
        {"Ident", 17, "cmdAdd", "Maximum number of Selcall systems reached."},
        {"TwoTone", 31, "cmdRepeat", "Maximum number of TwoTone systems reached."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto* p = dynamic_cast<app::RecordPage*>(open(c.key, c.page));
        ASSERT_NE(p, nullptr);
        if (p->RecordCount() == 0) {
            clickButton(p, "cmdAdd");
            ASSERT_TRUE(PageDriver::PickByKeys(control<QComboBox>(p, "cboStdToneA"), "517.5"));
            ASSERT_TRUE(PageDriver::PickByKeys(control<QComboBox>(p, "cboStdToneB"), "532.5"));
        }
        sink().Reset();
        while (p->RecordCount() < 100 && shownTexts().isEmpty())
            clickButton(p, c.more);
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
        ASSERT_EQ(p->RecordCount(), 100);
        for (const char* button : {"cmdAdd", "cmdRepeat"}) {
            SCOPED_TRACE(button);
            sink().Reset();
            clickButton(p, button);
            EXPECT_EQ(shownTexts(), QStringList{c.message});
            EXPECT_EQ(p->RecordCount(), 100);
        }
        sink().Reset();
        RevertCurrentForm();
        click("TxSetup");
        ASSERT_EQ(g_CurrentPage, 4);
    }
}

// The status labels follow the Selcall transmit format: one status digit
// takes sixteen labels, a format without one takes none.
TEST_F(RecordRefusals, StatusLabelsAddStopsAtWhatTheTransmitFormatSends)
{
    {
        ConfigPage* p = open("Ident", 17);
        ASSERT_NE(p, nullptr);
        tick(control<QCheckBox>(p, "chkSelcallEnabled"));
        leaveTo("TxSetup", 4);
    }
    {
        auto* p = dynamic_cast<app::ArrayGridPage*>(open("Control", 18));
        ASSERT_NE(p, nullptr);
        sink().Reset();
        while (p->Model()->LastRow() < 16 && shownTexts().isEmpty())
            clickButton(p, "cmdAdd");
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
        ASSERT_EQ(p->Model()->LastRow(), 16);
        clickButton(p, "cmdAdd");
        EXPECT_EQ(shownTexts(), QStringList{"The maximum number of Status Labels allowed is 16"});
        EXPECT_EQ(p->Model()->LastRow(), 16);
        sink().Reset();
        RevertCurrentForm();
        leaveTo("TxSetup", 4);
    }
    {
        ConfigPage* p = open("Ident", 17);
        ASSERT_NE(p, nullptr);
        PageDriver::TypeOver(control<QLineEdit>(p, "txtTxFormat"), "RRRRR");
        leaveTo("TxSetup", 4);
    }
    auto* p = dynamic_cast<app::ArrayGridPage*>(open("Control", 18));
    ASSERT_NE(p, nullptr);
    const int before = p->Model()->LastRow();
    sink().Reset();
    clickButton(p, "cmdAdd");
    EXPECT_EQ(shownTexts(), QStringList{"Selcall Tx Status not defined"});
    EXPECT_EQ(p->Model()->LastRow(), before);
}

// The array-grid pages' Add stops at their twenty rows with the page's
// message.
TEST_F(RecordRefusals, TheListPagesRefuseTheRowBeyondTheirMaximum)
{
    const struct {
        const char* key;
        int page;
        const char* message;
    } cases[] = {
        {"ChannelSig", 8, "The maximum number of Channel Signalling presets allowed is 20"},
        {"DTMF", 13, "The maximum number of DTMF Presets allowed is 20"},
        {"Alpha", 16, "The maximum number of address book entries allowed is 20"},
        {"MDC1200Decode", 29, "The maximum number of MDC1200 ID's allowed is 20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ConfigPage* p = open(c.key, c.page);
        ASSERT_NE(p, nullptr);
        sink().Reset();
        for (int i = 0; i < 21 && shownTexts().isEmpty(); ++i)
            clickButton(p, "cmdAdd");
        EXPECT_EQ(shownTexts(), QStringList{c.message});
        // The refused rows are not saved: the page goes back to its data.
        sink().Reset();
        RevertCurrentForm();
        click("TxSetup");
        ASSERT_EQ(g_CurrentPage, 4);
    }
}

} // namespace
