#pragma once
// The receiver level page (page 8): the radio works out its wide-band
// receive level on the standard test signal; the page reads the coarse step
// and fine multiplier back, derives the narrow- and medium-band settings by
// fixed factors (typed ones in internal mode) and stores all three with the
// fixed microphone-path defaults.

#include "pages/CalibrationPage.h"

#include "ui_frmReceiverLevel.h"

namespace vesko {

class frmReceiverLevel : public CalibrationPage {
    Q_OBJECT
public:
    frmReceiverLevel();

    // "Calibrate Receiver Level": the radio's run and the two replies.
    void cmdCalibrateReceiverLevel_Click();
    // Internal mode: the values shown again from the factors typed.
    void cmdRecalc_Click();

    // The replies of the last run ("218 0", "218 1"), empty before one.
    const QString& CoarseReply() const { return m_coarseReply; }
    const QString& FineReply() const { return m_fineReply; }
    bool OutOfBounds() const { return m_outOfBounds; }

    Ui::frmReceiverLevel ui;

protected:
    QStringList InstructionTexts() const override;
    bool SetUpCommands() override;
    void LoadStoredValues() override;
    bool CollectWrites(CalibrationWrites& writes) override;
    const std::vector<StoredCaption>& StoredCaptions() const override;

private:
    struct Levels {
        int64_t nbCoarse = 0, nbFine = 0, mbCoarse = 0, mbFine = 0, wbCoarse = 0, wbFine = 0;
    };
    // The run itself; false after a failure of the link.
    bool calibrate();
    // The three settings from the replies; false (after its message) when
    // a factor typed is no number greater than 0, or one too large, or when
    // there are no replies yet.
    bool calculate(Levels& out);
    bool factor(QLineEdit* box, double fallback, const char* name, const char* message, double& out) const;

    QString m_coarseReply;
    QString m_fineReply;
    bool m_outOfBounds = false;
};

} // namespace vesko
