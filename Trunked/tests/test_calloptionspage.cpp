// The call options page of the current network: what each access level and
// radio model may change, the Callback Cancel / Delete SDM interlock, the
// abbreviated dialling limit, and the radio-menu functions a save ticks.
#include "PageHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace ralun;
using app::CloseCurrentForm, app::RevertCurrentForm, app::ValidateCurrentForm;

namespace {

class CallOptionsPage : public raluntest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        // The shipped menu's entries, unticked.
        for (const char* label : {"QUEUE", "QUIET"}) {
            ASSERT_GE(MenuTick(label), 0) << label;
            g_DB->Execute(QStringLiteral("UPDATE RadioMenuTreeCurrent SET Checked = 0 WHERE FunctionLabel = ?"),
                          {QString::fromLatin1(label)});
        }
        Store("CallbackCancel", 0);
        Store("DeleteSDMCallInTheQueue", 0);
        Store("AbbreviatedDialling", 1);
        Store("AbbreviatedDiallingLimit", 10);
        Store("UnansweredCallTimer", 30);
        Store("CallQueuing", "Last");
        Store("DoNotDisturb", 0);
    }
    app::ConfigPage* OpenPage() { return page = Open("frmCallOptions"); }
    QCheckBox* Box(const char* name) { return Control<QCheckBox>(page, name); }
    QWidget* W(const char* name) { return Control<QWidget>(page, name); }
    static int MenuTick(const char* label)
    {
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT Checked FROM RadioMenuTreeCurrent WHERE FunctionLabel = '%1'")
                                          .arg(QString::fromLatin1(label)),
                                      plat::dao::Snapshot);
        return rs->Eof() ? -1 : rs->Field(0).toInt();
    }

    app::ConfigPage* page = nullptr;
};

// The controls each level and model may change: the call-type labels by
// their access letters ("M" from level 1, "H" from level 2), the restricted
// call types from level 2, callback by model.
TEST_F(CallOptionsPage, WhatEachLevelAndModelMayChange)
{
    const char* const names[] = {"lblChkBoxes_0",       "lblChkBoxes_6",      "lblChkBoxes_7",
                                 "lblChkBoxes_8",       "lblChkBoxes_16",     "chkPSTNCalls",
                                 "chkTalkerID",         "chkTechnicianCalls", "chkALLICalls",
                                 "chkCallbackFacility", "chkCallbackCancel",  "lblDeleteSDMCallInTheQueue",
                                 "cboCallQueuing",      "txtUnansweredCallTimer"};
    const struct {
        int level;
        int model;
        const char* enabled; // one letter per name above
    } cases[] = {
        {0, 19, "00000010000000"}, {1, 19, "10001110011111"}, {2, 19, "11111111111111"},
        {3, 19, "11111111111111"}, {2, 17, "11110111100001"}, {1, 17, "10000110000001"},
        {2, 16, "11111111110011"}, {2, 18, "11111111111111"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", model " + std::to_string(c.model));
        g_AccessLevel = static_cast<int16_t>(c.level);
        g_RadioModel = static_cast<int16_t>(c.model);
        OpenPage();
        QString shown;
        for (const char* name : names)
            shown += W(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(shown, QString::fromLatin1(c.enabled));
        page->Unload();
    }
}

// With the preference set, level 2 and above draw the Technician Calls box
// alone highlighted; level 1 draws none.
TEST_F(CallOptionsPage, OnlyTechnicianCallsIsHighlighted)
{
    g_HighlightRestrictedFields = true;
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        g_AccessLevel = static_cast<int16_t>(level);
        OpenPage();
        QStringList highlighted;
        for (QWidget* w : page->findChildren<QWidget*>())
            if (!w->styleSheet().isEmpty())
                highlighted << w->objectName();
        EXPECT_EQ(highlighted, level >= 2 ? QStringList{"chkTechnicianCalls"} : QStringList{});
        page->Unload();
    }
    g_HighlightRestrictedFields = false;
}

// The KV4730 queues the last call only: the list shows "Last", and the next
// save stores it and leaves "QUEUE" as it was.
TEST_F(CallOptionsPage, TheKV4730QueuesTheLastCallOnly)
{
    Store("CallQueuing", "Full");
    g_RadioModel = 17;
    OpenPage();
    EXPECT_EQ(Control<QComboBox>(page, "cboCallQueuing")->currentText(), "Last");
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(Stored("CallQueuing"), "Last");
    EXPECT_EQ(MenuTick("QUEUE"), 0);
}

// Delete SDM Call In The Queue needs Callback Cancel: the clicks undo the
// breaking change with their message; stored data that breaks the rule
// shows both messages at save and nothing is written.
TEST_F(CallOptionsPage, DeleteSdmNeedsCallbackCancel)
{
    const QString selected = "Delete SDM Call In The Queue can only be Enabled if Callback Cancel is Selected.";
    const QString enabled = "Delete SDM Call In The Queue can only be Enabled if Callback Cancel is Enabled.";
    OpenPage();
    QCheckBox* cancel = Box("chkCallbackCancel");
    QCheckBox* sdm = Box("chkDeleteSDMCallInTheQueue");
    sdm->click();
    EXPECT_EQ(shownTexts(), QStringList{enabled});
    EXPECT_FALSE(sdm->isChecked());
    cancel->click();
    sdm->click();
    EXPECT_TRUE(sdm->isChecked());
    sink().Reset();
    cancel->click();
    EXPECT_EQ(shownTexts(), QStringList{selected});
    EXPECT_TRUE(cancel->isChecked());
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Stored("CallbackCancel"), "1");
    EXPECT_EQ(Stored("DeleteSDMCallInTheQueue"), "1");
    page->Unload();

    Store("CallbackCancel", 0);
    sink().Reset();
    OpenPage();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(Box("chkDeleteSDMCallInTheQueue")->isChecked());
    const size_t images = Images().size();
    CloseCurrentForm();
    EXPECT_EQ(shownTexts(), (QStringList{selected, enabled}));
    EXPECT_FALSE(g_FormValid);
    EXPECT_TRUE(page->IsLoaded());
    EXPECT_EQ(Stored("CallbackCancel"), "0");
    EXPECT_EQ(Images().size(), images);

    // Leaving Delete SDM shows its message and lets the focus go.
    sink().Reset();
    Focus(Box("chkDeleteSDMCallInTheQueue"));
    Focus(Box("chkPSTNCalls"));
    EXPECT_EQ(shownTexts(), QStringList{enabled});
    EXPECT_TRUE(Box("chkPSTNCalls")->hasFocus());
}

// The limit is used, tested and changeable only with abbreviated dialling;
// the unanswered call timer always.
TEST_F(CallOptionsPage, TheDiallingLimitFollowsItsCheckBox)
{
    Store("AbbreviatedDiallingLimit", 0);
    Store("AbbreviatedDialling", 0);
    OpenPage();
    auto* limit = Control<QLineEdit>(page, "txtAbbreviatedDiallingLimit");
    EXPECT_FALSE(limit->isEnabled());
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(Stored("AbbreviatedDiallingLimit"), "0");

    Box("chkAbbreviatedDialling")->click();
    EXPECT_TRUE(limit->isEnabled());
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts().size(), 1);
    Enter(limit, "49", Control<QLineEdit>(page, "txtUnansweredCallTimer"));
    Enter(Control<QLineEdit>(page, "txtUnansweredCallTimer"), "256", limit);
    EXPECT_EQ(Control<QLineEdit>(page, "txtUnansweredCallTimer")->text(), "30");
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(Stored("AbbreviatedDiallingLimit"), "49");
    EXPECT_EQ(Stored("AbbreviatedDialling"), "1");

    // Level 0 changes neither, whatever the check box says.
    page->Unload();
    g_AccessLevel = 0;
    OpenPage();
    EXPECT_FALSE(Control<QLineEdit>(page, "txtAbbreviatedDiallingLimit")->isEnabled());
}

// A save ticks "QUEUE" for a queuing mode other than "Last" and "QUIET" for
// Do Not Disturb; it never clears them. A revert returns to the last save.
TEST_F(CallOptionsPage, ASaveTicksQueueAndQuiet)
{
    const struct {
        const char* queuing;
        bool quiet;
        int queueTick;
        int quietTick;
    } cases[] = {{"Last", false, 0, 0}, {"Full", false, 1, 0}, {"Unanswered", true, 1, 1}, {"Last", true, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.queuing) + (c.quiet ? " quiet" : ""));
        g_DB->Execute(QStringLiteral("UPDATE RadioMenuTreeCurrent SET Checked = 0"));
        OpenPage();
        auto* list = Control<QComboBox>(page, "cboCallQueuing");
        list->setCurrentIndex(list->findText(QString::fromLatin1(c.queuing)));
        Box("chkDoNotDisturb")->setChecked(c.quiet);
        ValidateCurrentForm();
        EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
        EXPECT_EQ(Stored("CallQueuing"), c.queuing);
        EXPECT_EQ(MenuTick("QUEUE"), c.queueTick);
        EXPECT_EQ(MenuTick("QUIET"), c.quietTick);
        page->Unload();
    }
    // Saved values come back on revert; the row is untouched by it.
    OpenPage();
    Box("chkPSTNCalls")->setChecked(!Box("chkPSTNCalls")->isChecked());
    const bool stored = Stored("PSTNCalls") != "0";
    RevertCurrentForm();
    EXPECT_EQ(Box("chkPSTNCalls")->isChecked(), stored);
    EXPECT_EQ(Images().back(), 2);
    EXPECT_EQ(Ticks(18)[0], 2);
}

} // namespace
