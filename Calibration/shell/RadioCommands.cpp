// The frame window's radio commands: Read, Program, the factory/customer
// mode switch, the transmit-timer switch and the guided calibration of all
// pages after a read.
#include "shell/FrameWindow.h"

#include "Globals.h"
#include "common/Application.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "link/ReadWriteRadio.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "platform/Wait.h"
#include "pagefunc/BusyState.h"
#include "nls/NLS.h"
#include "pagefunc/PageDispatch.h"
#include "shell/PageTreeWindow.h"
#include "shell/StringTable.h"

#include <QAction>
#include <QPointer>

#include <cmath>

namespace vesko {

namespace {

constexpr int kInformation = 64;
constexpr int kYesNoInformation = 68;
// The band indexes that hold band data.
constexpr int kFirstBand = 1;
constexpr int kLastBand = 9;

// The pages of the guided calibration in their order and the band codes a
// page is limited to (none: every band).
struct CalibrationStep {
    int32_t page;
    const char* bands[2];
};
const CalibrationStep kCalibrationSteps[] = {
    {Page::Battery, {}},       {Page::PABias, {}},        {Page::TCXO, {}},  {Page::TwoFiveOffset, {"B1", "C0"}},
    {Page::Tuning, {}},        {Page::ReceiverLevel, {}}, {Page::RSSI, {}},  {Page::SquelchFull, {}},
    {Page::Modulation, {}},    {Page::Power, {}},
};

bool stepApplies(const CalibrationStep& step)
{
    if (!step.bands[0])
        return true;
    for (const char* band : step.bands)
        if (band && g_BandCode == QLatin1String(band))
            return true;
    return false;
}

// The question of Read and Program; True on Yes.
bool confirmed(const char* question)
{
    return NLSMsgBox(NLSFmt(QString::fromLatin1(question)), kYesNoInformation) == plat::Answer::Yes;
}

// The common end of Read and Program: the status text, the tree for the
// data now held and the radio information page again; the busy state ends.
void finishRadioCommand(const QString& statusText)
{
    UpdateStatusBar(statusText);
    if (frmMain* tree = LoadedMainForm()) {
        tree->UpdateTreeView();
        tree->timOpenDefaultForm.start();
    }
    EnableMenuTreeViewToolBar();
}

void runRadioWindow(QWidget* frame, int32_t operation)
{
    g_Operation = operation;
    RunReadWriteRadio(frame);
}

// The texts of the transmit-timer entry.
const QString kDisableTxTimer = QStringLiteral("Disable Tx Timer");
const QString kEnableTxTimer = QStringLiteral("Enable Tx Timer");
const QString kTxTestSwitch = QStringLiteral("TxTestSwitch");

} // namespace

void frmMDI::mnuReadRadio_Click()
{
    // The source of the data held: a read that does not complete keeps the
    // data, and the Specifications page goes on showing where they are from.
    const QString source = g_DataSourceText;
    app::Trap<void>([&] {
        g_DataSourceText.clear();
        CloseCurrentForm();
        if (!g_FormValid) {
            g_DataSourceText = source;
            return;
        }
        DisableMenuTreeViewToolBar();
        bool read = false;
        if (confirmed("Reading a radio will erase existing data in this appplication. Continue?")) {
            g_RadioRunFailed = false;
            // A read that did not complete leaves the working data and the
            // identity as they were; so does an image the reader refuses
            // (it says why). Only data that were read can be marked.
            read = ReadRadioIntoWorkingData(this);
            if (read) {
                g_LastAction = NLSFmt(QStringLiteral("Last Action: Read Radio"));
                if (g_CalChecksumError)
                    g_DataSourceText = g_StatusTexts[Status::CalibrationDataError];
            }
            if (frmMain* tree = LoadedMainForm())
                tree->RemoveTreeViewTicks();
        }
        if (!read)
            g_DataSourceText = source;
        finishRadioCommand(QString());
    }, app::kTrapAlways, [&] {
        g_DataSourceText = source;
        EnableMenuTreeViewToolBar();
        DisplayError(QStringLiteral("mnuRead"));
    });
}

void frmMDI::mnuProgramRadio_Click()
{
    app::Trap<void>([&] {
        CloseCurrentForm();
        if (!g_FormValid)
            return;
        DisableMenuTreeViewToolBar();
        QString statusText;
        if (confirmed("Programing a radio will erase existing data in the radio. Continue?")) {
            UpdateStatusBar(NLSFmt(QStringLiteral("Programming Items...")));
            g_RadioRunFailed = false;
            // The radio's transmit calibration frequencies, in steps of
            // 1.25 kHz, three bytes each.
            if (g_BandIndex < kFirstBand || g_BandIndex > kLastBand)
                plat::Raise(plat::ErrNo::SubscriptOutOfRange);
            const auto& frequencies = g_TxCalFrequencies(g_BandIndex);
            for (int k = 0; k <= 3; ++k) {
                const auto value = static_cast<int32_t>(std::nearbyint(frequencies[static_cast<size_t>(k)] * 800.0));
                const QString digit = QString::number(k);
                WriteThreeByteValue(QStringLiteral("M1_CalibFreq") + digit, QStringLiteral("M2_CalibFreq") + digit,
                                    QStringLiteral("M3_CalibFreq") + digit, value);
            }
            runRadioWindow(this, 2);
            if (!g_RadioRunFailed && !g_CommTimeout) {
                if (frmMain* tree = LoadedMainForm())
                    tree->RemoveTreeViewTicks();
                g_LastAction = NLSFmt(QStringLiteral("Last Action: Programmed Radio"));
            } else {
                // The run has said what went wrong; the last action stays.
                statusText = NLSFmt(QStringLiteral("The radio has not been programmed."));
            }
        }
        finishRadioCommand(statusText);
    }, app::kTrapAlways, [&] {
        EnableMenuTreeViewToolBar();
        DisplayError(QStringLiteral("mnuProgram"));
    });
}

void frmMDI::mnuMode_Click()
{
    CloseCurrentForm();
    if (!g_FormValid)
        return;
    const QString toFactory = NLSFmt(QStringLiteral("Change to Factory &Mode"));
    const bool toCustomer = mnuMode->text() != toFactory;
    g_FactoryMode = !toCustomer;
    mnuMode->setText(toCustomer ? toFactory : NLSFmt(QStringLiteral("Change to Customer &Mode")));
    setWindowTitle(AppGetResString(104) + QStringLiteral(" - ") +
                   g_StatusTexts[toCustomer ? Status::CustomerMode : Status::FactoryMode] + QStringLiteral(" - ") +
                   g_StatusTexts[Status::Version]);
    mnuTxTestSwitch->setVisible(g_FactoryMode);
    mnuToolsSep4->setVisible(g_FactoryMode);
    if (frmMain* tree = LoadedMainForm()) {
        tree->UpdateTreeView();
        tree->timOpenDefaultForm.start();
    }
}

void frmMDI::mnuTxTestSwitch_Click()
{
    const long current = app::SettingNumber(app::AppGetUserSetting(0, kTxTestSwitch, 1));
    const bool limited = current == 1;
    mnuTxTestSwitch->setText(limited ? kEnableTxTimer : kDisableTxTimer);
    app::AppSaveUserSetting(0, kTxTestSwitch, limited ? 0 : 1);
}

// --- Calibrate all -------------------------------------------------------------------

void frmMDI::CalibrateAll()
{
    Trapped(QStringLiteral("CalibrateAll"), [&] {
        calibrateAll();
    });
}

namespace {

// Closing the program, or its being asked to end from outside (a signal),
// ends the sequence: its waits have no other end.
bool programEnding() { return g_ShuttingDown || plat::TerminationRequested(); }

} // namespace

void frmMDI::calibrateAll()
{
    CloseCurrentForm();
    if (!g_FormValid)
        return;
    g_CommTimeout = false;
    g_RadioRunFailed = false;
    // Only a completed read is calibrated: a refused or broken read, or an
    // image the reader refuses, ends the sequence with the data as they were.
    if (!ReadRadioIntoWorkingData(this) || programEnding())
        return;
    // The sequence calibrates the radio it read: data that replace them
    // meanwhile (New, Open, a recent file, another read) end it.
    const quint64 loads = WorkingDataLoads();
    const auto ended = [loads] { return programEnding() || g_CommTimeout || WorkingDataLoads() != loads; };
    for (const CalibrationStep& step : kCalibrationSteps) {
        if (ended())
            return;
        // A band the page is not for, or a page the program does not have.
        if (!stepApplies(step) || !IsPageRegistered(step.page))
            continue;
        // The radio information page a commit brought back closes before
        // the next page opens: no page stays open behind it, to show the
        // radio read after a New or an Open has replaced its data.
        if (g_CurrentPage == Page::Specification) {
            CloseCurrentForm();
            if (!g_FormValid)
                return;
        }
        // The page marks its own node when it stores; the tree highlights
        // it as the open page, as a click on it would.
        if (frmMain* tree = LoadedMainForm())
            if (const int node = tree->NodeIndexOfKey(QString::fromLatin1(PageByNumber(step.page)->key))) {
                g_CurrentNodeIndex = static_cast<int16_t>(node);
                tree->SelectNode(node);
            }
        QPointer<app::PageForm> page = PageWindow(step.page);
        if (page)
            app::AppShowForm(page, 0, nullptr);
        DelayWithEvents(3);
        waitForPageToClose(page);
    }
    if (ended())
        return;
    NLSMsgBox(NLSFmt(QStringLiteral("Calibrate All is finished.")), kInformation);
}

// Waits, letting the engineer work, until the page shown has unloaded (its
// commit or close), then until the radio information page that a commit
// brings back has opened, so that the next page becomes the open one.
// Another window that opens a page meanwhile does not end the wait; closing
// the program does.
void frmMDI::waitForPageToClose(app::PageForm* page)
{
    const QPointer<app::PageForm> shown(page);
    plat::WaitUntil([&shown] { return programEnding() || !shown || !shown->IsLoaded(); }, -1);
    plat::WaitUntil(
        [] {
            const frmMain* tree = LoadedMainForm();
            return programEnding() || !tree || !tree->timOpenDefaultForm.isActive();
        },
        -1);
}

} // namespace vesko
