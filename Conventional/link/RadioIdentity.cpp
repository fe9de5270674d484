// Decoding of the attached radio's item 0 and the identity checks of the
// read and programming runs.
#include "link/RadioIdentity.h"

#include "Globals.h"
#include "data/RadioModels.h"
#include "common/Application.h"
#include "link/CommsFunc.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "func/HelpLocale.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <QLabel>

namespace mavek {

namespace {

constexpr int kCritical = 16;
constexpr int kInformation = 64;


void setLabel(QLabel* label, const QString& text)
{
    // Without labels the decoding still fills the program-wide identity, so it can run with no
    // window at all.
    if (label)
        label->setText(text);
}

// Overwrites one character (1-based) of a text that is long enough.
void putChar(QString& text, int position, QChar c)
{
    // Position 1 is the first character and size() the last. Anything outside raises a run-time
    // error instead of writing past the text.
    if (position < 1 || position > text.size())
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    text[position - 1] = c;
}


} // namespace

uint32_t DynamicMemorySize(const QString& sizeText)
{
    // The prefix is taken in either case: "&H1F40" and "&h1F40" both give 8000.
    if (!sizeText.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        return 0;
    uint32_t value = 0;
    const QString digits = sizeText.mid(2);
    // Four digits at most keep the result within 65535, and a bare "&H" is refused as well. The 0
    // of a refused text becomes a limit of -100 in DynamicMemoryFits, so no amount of data passes
    // for a pool whose size is unknown.
    if (digits.size() > 4 || !HexToUnsigned32(digits, value))
        return 0;
    return value;
}

// The globals are written step by step, so a refusal or a raised error can leave some of them
// already changed. ReadWriteToRadio therefore keeps a ConfigurationIdentity from before the run
// and restores it when the run fails.
bool ProcessItemZero(const QString& itemZeroData, const RadioIdentityLabels& labels, QString& itemZeroRecord)
{
    RadioItemZeroFields f;
    // A record of unknown layout is refused here, before any global has been touched.
    if (!SplitRadioItemZero(itemZeroData, f)) {
        NLSMsgBox(NLSFmt(QStringLiteral("The radio database version is not supported. Please upgrade.")), kInformation);
        return false;
    }

    const QString modelText = HexPairsToText(f.modelHex);
    g_ProductCodeValid = modelText.startsWith(QLatin1String("KV4"));
    if (!g_ProductCodeValid) {
        NLSMsgBox(NLSFmt(QStringLiteral("This application can only read/program KV4700 Conventional radios.")),
                  kInformation);
        return false;
    }

    // A nine-character pattern whose 7th and 8th characters are filled in once the model is known.
    // With tier 2 it becomes "KVCH52210".
    g_ProductCode = QStringLiteral("KVCH52xx0");
    const QString six = modelText.left(6);
    const ConventionalModel* row = FindConventionalModel(six);
    // The trunked check only chooses the message and the product type; either way the radio is
    // refused.
    if (!row) {
        if (IsTrunkedModelText(six)) {
            g_ProductType = 2;
            NLSMsgBox(NLSFmt(QStringLiteral("This application can only read/program KV4700 Conventional radios.")),
                      kInformation);
            return false;
        }
        NLSMsgBox(NLSFmt(QStringLiteral("Not a valid radio type.")), kCritical);
        return false;
    }
    g_RadioModel = row->id;
    g_RadioTier = row->tier;
    g_ProductType = 1;
    putChar(g_ProductCode, 8, QLatin1Char('1'));
    // The tier has to be a single digit, 0 to 9, since it is added to the character code of '0'.
    putChar(g_ProductCode, 7, QChar(static_cast<char16_t>(u'0' + row->tier)));
    const QString modelNumber = app::AppGetRadioModel(g_RadioModel);
    setLabel(labels.lblModel, modelNumber);
    setLabel(labels.lblProductCode, QStringLiteral("KV") + modelNumber);

    const QString versions = HexPairsToText(f.versionsHex);
    g_RadioVersion = versions.right(4);
    setLabel(labels.lblRadioHardwareVersion, g_RadioVersion);
    g_FirmwareVersion = FirmwareVersionOf(versions);
    setLabel(labels.lblRadioSWVersion, FirmwareVersionDisplay(g_FirmwareVersion));

    const QString database = HexPairsToText(f.databaseHex);
    const QString databaseVersion = database.left(4);
    // Formatted before the global is set: a version whose first two characters are not a number
    // raises here and leaves g_DatabaseVersion as it was.
    const QString shown = DatabaseVersionDisplay(databaseVersion);
    g_DatabaseVersion = databaseVersion;
    setLabel(labels.lblRadioDBVersion, shown);

    // A two-byte pool field has four digits, so both sizes get the same value. In a five-byte
    // field the first and last two bytes are the sizes and the middle byte is not used.
    g_DynamicMemorySize1 = QStringLiteral("&H") + f.poolsHex.left(4);
    g_DynamicMemorySize2 = QStringLiteral("&H") + f.poolsHex.right(4);

    if (g_Operation == 1)
        itemZeroRecord = QStringLiteral("000011") + f.modelHex + f.databaseHex.left(8) + f.versionsHex.right(8);
    return true;
}

bool CompareFileItemZeroWithRadio()
{
    // Relies on ProcessItemZero having set the radio's model and versions. The checks form one
    // chain, so the user sees one refusal at most.
    return Trapped(QStringLiteral("CompareFileItemZeroWithRadio"), false, [&] {
        bool result = true;
        // Only programming compares models; a read accepts whichever supported model is attached.
        if (g_Operation == 2 && g_RadioModel != g_SelectedRadioModel) {
            g_MessageText = NLSFmt(QStringLiteral("Can not program a %0:s as a %1:s."),
                                   QStringList{app::AppGetRadioModel(g_RadioModel),
                                               app::AppGetRadioModel(g_SelectedRadioModel)});
            NLSMsgBox(g_MessageText, kInformation);
            result = false;
            // The program goes on with the data's model.
            g_RadioModel = g_SelectedRadioModel;
            // Model, tier and the stored model text are changed together so that they keep
            // describing the same radio.
            g_RadioTier = app::AppGetRadioTier(g_SelectedRadioModel);
            SetStaticData(QStringLiteral("cboRadioModel"), app::AppGetRadioModel(g_SelectedRadioModel));
        } else if (DatabaseVersionNumber() == 206 && g_FirmwareVersion.size() == 8) {
            NLSMsgBox(NLSFmt(QStringLiteral("The radio contains customised firmware. Please contact your authorised "
                                            "Dolv dealer for the correct programming software.")),
                      kInformation);
            result = false;
        } else if (!ValidateDatabaseVersion(g_DatabaseVersion)) {
            NLSMsgBox(NLSFmt(QStringLiteral("The radio database version is not supported. Please upgrade.")),
                      kInformation);
            result = false;
        }
        return result;
    });
}

} // namespace mavek
