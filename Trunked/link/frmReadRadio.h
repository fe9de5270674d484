#pragma once
// The trunked radio link window: one radio read (g_Operation 1) of every
// network the radio holds into the temporary radio image, each mapped into a
// new network, or one programming run (g_Operation 2) of every network of
// the configuration. The run starts from a 10 ms timer once the window has
// loaded and ends in one of four ways (app::RunStep), each setting
// g_CommsFinished before the window unloads itself; a run that failed leaves
// g_CommTimeout set.

#include "common/LinkWindows.h"
#include "func/ConfigurationIdentity.h"

#include <QFile>
#include <QString>

class QLabel;

#include <cstdint>
#include <vector>

namespace ralun {

// The suite's link window (common/LinkWindows.h) with the trunked rows
// (product code last) and the run over every network.
class frmReadRadio : public app::RadioLinkWindow {
    Q_OBJECT
public:
    explicit frmReadRadio(QWidget* parent = nullptr);

    void Form_Load();
    void Form_Unload();

    // The run of g_Operation; True when it went to its end.
    bool ReadWriteToRadio();
    bool ProcessItemZero(const QString& data);
    bool CompareFileItemZeroWithRadio();
    void ReadItemList();
    void WriteItems();
    static bool CheckIsItemRead(const QString& item);
    static bool IsItemWritable(const QString& item);

    // The temporary radio image ("KV47Temp.v47t" in the per-user data folder).
    QString TempFilePath() const { return m_tempPath; }
    bool Unloaded() const { return m_unloaded; }

    QLabel* lblSWVersion = nullptr;
    QLabel* lblHWVersion = nullptr;
    QLabel* lblDBVersion = nullptr;

protected:
    void run() override { ReadWriteToRadio(); }

private:
    // The steps of the run (app::RunRadioSteps).
    app::RunStep openRun();
    app::RunStep identifyRadio();
    app::RunStep admitRadio();
    app::RunStep readRadio();
    app::RunStep programRadio();
    // One network into the radio (written to the image, then its items
    // sent): Next when the radio took it, Failed when the run ends there.
    app::RunStep programNetwork(long capacity, int committed);
    // Whether the network just written may be programmed: a model of one
    // network takes only the first, and the dynamic memory holds it.
    bool networkFits(long capacity);
    // The radio's serial number into the common data, once programmed.
    void storeSerialNumber();
    // The end of the run, each way setting g_CommsFinished, a refused or
    // failed run also g_CommTimeout; the window unloads itself.
    void end(app::RunStep how);
    // "^" once, when the radio entered programming mode.
    void leaveProgMode();
    // One item of the read into the image; False when the read must end.
    bool readOneItem(const QString& item);
    // What the reply to an item (two hex digits) must be to be taken.
    app::ItemReplyShape replyShape(const QString& item) const;
    // An item of the identification (the identity, the band item): its
    // data, or nothing when the read must end (g_CommTimeout set).
    QString readIdentificationItem(const QString& item);

    QFile m_temp;
    QString m_tempPath;
    // What the opening of the run found (item 0, the band item, the reply
    // to "#").
    app::OpenedRun m_opened;
    QString m_itemZero;
    QString m_bandItem;
    // The items of a configuration every network of the radio holds
    // (RunServices heldItems without the band item).
    std::vector<int16_t> m_heldItems;
    long m_dynamicTotal = 0;
    bool m_unloaded = false;
    bool m_inProgMode = false;
    // The configuration's identity before a programming run, which a run
    // that fails puts back.
    ConfigurationIdentity m_identityBefore;
};

// The frame's part of Read and Program: shows the window without blocking
// and waits, letting events run, until the run has finished or failed.
void RunRadioLinkWindow();

} // namespace ralun
