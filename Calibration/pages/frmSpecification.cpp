// The radio information page.
#include "pages/frmSpecification.h"

#include "Globals.h"
#include "common/BusyState.h"
#include "common/Application.h"
#include "common/RadioItemZero.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "link/CommsFunc.h"
#include "link/ReadWriteRadio.h"
#include "platform/Error.h"
#include "pagefunc/BusyState.h"
#include "nls/NLS.h"

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace vesko {

namespace {

// The newest calibration database version the program supports ("0104").
constexpr int kNewestCalDatabase = 104;

// A version text shown as major.minor; empty when the text is no version
// (the label then reads "Unknown").
QString versionShown(const QString& version)
{
    try {
        return app::DatabaseVersionDisplay(version);
    } catch (const plat::VbError&) {
        // Not reported: a text that is no version leaves the label's "Unknown".
        return {};
    }
}

// Joins two stored items into one version: a major part of "01" and a minor part of "04" give
// "1.04", since only the major part passes through a number and loses its leading zero. A major
// part that is no number gives an empty text, which SetString turns into the unknown caption.
QString calDatabaseShown()
{
    bool ok = false;
    const int major = GetStaticData(QStringLiteral("DB_Major")).trimmed().toInt(&ok);
    if (!ok)
        return {};
    return QString::number(major) + QLatin1Char('.') + GetStaticData(QStringLiteral("DB_Minor"));
}

} // namespace

// setupUi has to run first, because it creates the controls that BindFrame and the connection to
// cmdReadRadio rely on.
frmSpecification::frmSpecification()
    : TestPage(app::Descriptor(staticMetaObject),
               {.radio = false, .setUpAtLoad = true, .translated = false, .stores = false, .endNeedsSetUp = false,
                .closeOnly = true, .failureResetsFrame = false})
{
    setupUi(this);
    BindFrame();
    connect(cmdReadRadio, &QPushButton::clicked, this, [this] { cmdReadRadio_Click(); });
}

void frmSpecification::RunTestSetUp()
{
    // Set before FillInTheData runs, because SetString falls back on this translated word for each
    // value that is empty.
    strUnknown = NLSFmt(QStringLiteral("Unknown"));
    // The link's failure flag cleared; no status text.
    BeginSetUp(QString());
    setStatusColour(false);
    FillInTheData();
    FinishSetUp(QString());
}

void frmSpecification::showEvent(QShowEvent* event)
{
    // The base class handles the event first, so the focus given to the button afterwards is the
    // one that stays.
    TestPage::showEvent(event);
    cmdReadRadio->setFocus();
}

void frmSpecification::setStatusColour(bool red)
{
    // Works on a copy of the label's own palette, so only the text colour changes and the other
    // roles stay as they are.
    QPalette palette = lblCurrentStatus->palette();
    palette.setColor(QPalette::WindowText, red ? QColor(255, 0, 0) : QColor(0, 0, 0));
    lblCurrentStatus->setPalette(palette);
}

// An empty text is the agreed sign for a value that is not known; callers pass it on instead of
// choosing a caption themselves.
void frmSpecification::SetString(QLabel* label, const QString& text)
{
    Trapped(QStringLiteral("SetString "), [&] {
        label->setText(text.isEmpty() ? strUnknown : text);
    });
}

// Runs at set-up and again after a successful read, and takes its values from the program state.
// It therefore has to undo what an earlier call left on the labels, such as the red status colour.
void frmSpecification::FillInTheData()
{
    Trapped(QStringLiteral("FillInTheData"), [&] {
        // With no data source there is nothing to show, and the labels keep the captions they
        // have.
        if (g_DataSourceText.isEmpty())
            return;
        // Default data describes no particular radio: only the status label is filled, and the
        // value labels are left alone.
        if (NLSFmt(g_DataSourceText) == g_StatusTexts[Status::DefaultData]) {
            SetString(lblCurrentStatus, g_DataSourceText);
            return;
        }
        // The version check near the end can only switch to red, so a warning from an earlier fill
        // has to be cleared here.
        setStatusColour(false);
        SetString(lblCurrentStatus, g_DataSourceText);
        SetString(lblDbVersion, versionShown(g_ProgDatabaseVersion));
        SetString(lblCalDBVersion, calDatabaseShown());
        SetString(lblHWVersion, g_HardwareVersion);
        // The stored word "Unknown" is turned into an empty text, so it does not go through the
        // version formatting and the label gets the translated word.
        SetString(lblSwVersion, g_FirmwareVersion == QLatin1String("Unknown")
                                    ? QString()
                                    : app::FirmwareVersionDisplay(g_FirmwareVersion));
        SetString(lblRadioSerialNumber, g_RadioSerialNumber);
        SetString(lblCBSerialNumber, g_CBSerialNumber);
        SetString(lblBand, g_BandCode);
        // SetString has just put up the bare band code or the unknown caption; a known code is now
        // replaced by its description.
        if (!g_BandCode.isEmpty())
            lblBand->setText(GetFreqBandDescription(g_BandCode));
        SetString(lblProductCode, QStringLiteral("KV") + app::AppGetRadioModel(g_AttachedRadioModel));
        if (g_DataSourceText != g_StatusTexts[Status::OldDataFile]) {
            ValidateRadioModel(g_RadioTypeValid ? lblProductCode->text() : g_ProductCode);
            SetString(lblType, ReturnRadioTypeString(static_cast<int16_t>(g_ProductType)));
            SetString(lblModel, app::AppGetRadioModel(g_AttachedRadioModel));
        } else {
            lblType->setText(QStringLiteral("Unknown"));
            lblModel->setText(QStringLiteral("Unknown"));
        }
        bool ok = false;
        // The version is compared as a whole number: "0104" becomes 104 and passes, while "0105"
        // becomes 105 and gives the warning. An empty text or one that is no number gives none.
        const int calVersion = g_CalDatabaseVersion.trimmed().toInt(&ok);
        if (!g_CalDatabaseVersion.isEmpty() && ok && calVersion > kNewestCalDatabase) {
            // This comes after the status label was given the data source, because the warning
            // takes the place of that text.
            setStatusColour(true);
            lblCurrentStatus->setText(NLSFmt(QStringLiteral("Error - Incompatible calibration database.")));
        }
        // The values shown whole.
        if (IsLoaded())
            FitToControls();
    });
}

void frmSpecification::cmdReadRadio_Click()
{
    // Shared by the two ways a read can fail, a false result and an error raised on the way. It
    // closes the port and clears both failure flags, so the failed read does not count against the
    // next use of the link.
    auto failed = [] {
        CloseCommPort();
        g_CommTimeout = false;
        g_RadioRunFailed = false;
    };
    app::Trap<void>([&] {
        g_RadioRunFailed = false;
        // A failed run, or an image the reader refuses (reported), changed
        // nothing.
        if (!ReadRadioIntoWorkingData(nullptr)) {
            failed();
            return;
        }
        // Reached only after a successful read, so the labels, the status bar and the page tree
        // change together and a failed read leaves them as they were.
        FillInTheData();
        g_LastAction = QStringLiteral("Last Action: Read Radio");
        UpdateStatusBar({}, {}, {}, {});
        app::RebuildPageTree();
    }, app::kTrapAlways, [&] {
        DisplayError(QStringLiteral("mnuRead"));
        failed();
    });
}

KV_PAGE(frmSpecification)

} // namespace vesko
