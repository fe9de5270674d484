#pragma once
// The radio link window: one radio read (g_Operation 1) into the temporary
// radio image, or one programming run (g_Operation 2) of the working
// database into the radio. The run starts from a one-shot timer once the
// window is shown and ends by setting g_CommsFinished (it went to its end)
// or g_CommTimeout (it failed); the caller waits for either flag while
// events run and then unloads the window (RunRadioLinkWindow does all of it).

#include "common/LinkWindows.h"

#include <QFile>
#include <QString>

#include <cstdint>
#include <vector>

class QLabel;

namespace mavek {

// The identity of the loaded configuration, which a run that fails gives
// back.
struct ConfigurationIdentity;

// The suite's link window (common/LinkWindows.h) with the conventional
// rows (product code second) and the run of the one database a radio holds.
class frmReadRadio : public app::RadioLinkWindow {
    Q_OBJECT
public:
    explicit frmReadRadio(QWidget* parent = nullptr);

    // Window events.
    void Form_Load();
    void Form_Unload();

    // The whole run selected by g_Operation.
    void ReadWriteToRadio();
    // Reads every readable item of the item list into the image; False when
    // the read failed (g_CommTimeout then set, or a trapped failure shown).
    bool ReadItemList();
    // Writes the image's writable records into the radio; False when the
    // writing failed.
    bool WriteItems();

    // "1E" is not read; items that are never written, and the band item
    // outside factory mode, by the database version in force.
    static bool IsItemReadable(const QString& itemNumber);
    static bool IsItemWritable(const QString& itemNumber);
    // Removes a leading lower-case "f" from the record line and returns it.
    static QString StripNewFormatFlag(QString& recordLine);
    // What the radio's reply to the item must be to be taken (heldItems:
    // the items every radio holds), by the database version in force.
    static app::ItemReplyShape ReplyShape(int16_t number, const std::vector<int16_t>& heldItems);

    void SetStatusText(const QString& text);

    // The dynamic-memory check before writing: the bytes the image needs in
    // the radio's two pools against their sizes less 100 (pool sizes are
    // unsigned). A refusal is told to the user and gives False.
    static bool DynamicMemoryFits();

    // Part of the identity decoding (RadioIdentity.h) on this window's
    // labels; the read's item-0 record is kept by the window.
    bool ProcessItemZero(const QString& itemZeroData);
    bool CompareFileItemZeroWithRadio();

    // State of the run, for the frame window and the tests.
    const QString& ItemZeroRecord() const { return m_itemZeroRecord; }
    const QString& BandItem() const { return m_bandItem; }

    // Controls.
    QLabel* lblRadioSWVersion = nullptr;
    QLabel* lblRadioHardwareVersion = nullptr;
    QLabel* lblRadioDBVersion = nullptr;

protected:
    void run() override { ReadWriteToRadio(); }

private:
    // The steps of the run (app::RunRadioSteps).
    app::RunStep openRun();
    app::RunStep identifyRadio();
    app::RunStep admitRadio();
    app::RunStep readRadio();
    app::RunStep programRadio();
    // The end of the run: g_CommsFinished when it went to its end; else
    // g_CommTimeout, the radio released unless the link stopped the run, and
    // the identity, the serial number and the image as they were before.
    void end(app::RunStep how, const ConfigurationIdentity& identityBefore);

    QLabel* m_statusPanel = nullptr;
    app::OpenedRun m_opened;
    // The data's band item layout (version 1.01 on) of the radio.
    bool m_newLayout = false;
    // The serial number that the data held before the run took the
    // radio's: a run that fails gives it back.
    bool m_serialTaken = false;
    QString m_serialBefore;
    QFile m_image;
    QString m_itemZeroRecord;
    QString m_bandItem;
    // The items of a configuration every radio of the model and version
    // holds (RadioHeldItems without the band item).
    std::vector<int16_t> m_heldItems;
};

// The frame window's part of a read or programming run: shows the link
// window for g_Operation modeless (owned by owner), waits while events run
// until the run has ended, and unloads it. g_CommTimeout then tells a failed
// run, g_CommsFinished a run that went to its end.
void RunRadioLinkWindow(QWidget* owner);

} // namespace mavek
