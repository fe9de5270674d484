// The radio interrogation window.
#include "link/frmRadioInterrogation.h"

#include "Globals.h"
#include "data/RadioModels.h"
#include "common/Application.h"
#include "link/CommsFunc.h"
#include "link/CommsPort.h"
#include "link/RadioIdentity.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "platform/Wait.h"
#include "nls/NLS.h"
#include "func/ProductCode.h"

#include <QLabel>

namespace mavek {

namespace {

constexpr int kCritical = 16;
constexpr int kInformation = 64;

// Shared by three refusals: an unknown record layout, a model text with another prefix, and a
// trunked model.
void refuseNotConventional()
{
    NLSMsgBox(NLSFmt(QStringLiteral("This application can only read/program Conventional radios.")), kInformation);
}

} // namespace

frmRadioInterrogation::frmRadioInterrogation(QWidget* parent)
    : app::InterrogationWindow(
          {.order = {Field::Model, Field::ProductCode, Field::Band, Field::Software, Field::Hardware, Field::Database,
                     Field::Type, Field::RadioSerial, Field::BoardSerial},
           .hideOkWhileAsking = true,
           .stopTimer = [] { StopCommTimer(); },
           .pause = [] { plat::DelayWithEvents(500); },
           .link = [] () -> app::ProgLink& { return Link(); },
           .exitProgMode = [] { ExitProgMode(); },
           .displayError = [](const QString& location) { DisplayError(location); },
           .trapEvent = [](const QString& location,
                           const std::function<void()>& handler) { AtBoundary(location, handler); },
           // Traps its failures also in debug mode.
           .unloadPassesThrough = {},
           .closeOnFailedActivation = true,
           .releaseOnlyInProgrammingMode = true},
          parent)
{
    // Called here and not left to the base constructor, because only now do m_identity and this
    // class's overrides exist.
    Form_Load();
}

frmRadioInterrogation::~frmRadioInterrogation() = default;

bool frmRadioInterrogation::interrogate(app::InterrogatedRadio& radio)
{
    // On failure the caller's radio is left untouched.
    if (!ReadRadioIdentity())
        return false;
    radio = app::Interrogated(m_identity, ReturnRadioTypeString(m_identity.radioType), g_ProductCodeValid);
    return true;
}

bool frmRadioInterrogation::ReadRadioIdentity()
{
    // The base window's askRadio drives the exchange through these callbacks. Item 0 has to be
    // decoded first, because the numbers of the later items depend on the database version it
    // gives.
    Asking asking;
    asking.decodeItemZero = [this](const QString& itemZero) { return DecodeRadioItemZero(itemZero); };
    asking.itemNumber = [this](AskedItem item) {
        // Worked out at each call, since the version is still empty when the callback is set up.
        // "0104" counts as 104 and takes the new numbers (40, 3D, 49), "0100" as 100 and takes the
        // old ones (2A, 27, 32).
        const bool newLayout = app::SettingNumber(m_identity.databaseVersion) >= 101;
        switch (item) {
        case AskedItem::Band: return newLayout ? QStringLiteral("40") : QStringLiteral("2A");
        case AskedItem::RadioSerial: return newLayout ? QStringLiteral("3D") : QStringLiteral("27");
        case AskedItem::BoardSerial: break;
        }
        return newLayout ? QStringLiteral("49") : QStringLiteral("32");
    };
    asking.decodeBand = [this](const QString& band) {
        // The band item is decoded by the radio's database version; the
        // program's own version is put back at once.
        const QString programVersion = g_DatabaseVersion;
        g_DatabaseVersion = m_identity.databaseVersion;
        bool bandKnown = false;
        try {
            bandKnown = ProcessFreqBandInfo(band, m_identity.productCode, m_identity.bandIndex);
        } catch (...) {
            // The version has to be put back on this path too; otherwise the loaded configuration
            // would keep the radio's version and a later save would write it.
            g_DatabaseVersion = programVersion;
            throw;
        }
        g_DatabaseVersion = programVersion;
        return bandKnown;
    };
    asking.radioSerial = [this](const QString& reply) { ProcessRadioSerialNumber(reply); };
    asking.boardSerial = [this](const QString& reply) { ProcessCBSerialNumber(reply); };
    return askRadio(asking);
}

// Follows the same steps as ProcessItemZero but fills m_identity, so the loaded configuration
// keeps its own identity and nothing has to be restored after a refusal.
bool frmRadioInterrogation::DecodeRadioItemZero(const QString& itemZeroData)
{
    RadioItemZeroFields f;
    if (!SplitRadioItemZero(itemZeroData, f)) {
        refuseNotConventional();
        return false;
    }
    const QString modelText = HexPairsToText(f.modelHex);
    if (!modelText.startsWith(QLatin1String("KV4"))) {
        refuseNotConventional();
        return false;
    }
    Identity& id = m_identity;
    id.productCode = QStringLiteral("KVCH52xx0");
    const QString six = modelText.left(6);
    const ConventionalModel* row = FindConventionalModel(six);
    if (!row) {
        if (IsTrunkedModelText(six)) {
            id.radioType = 2;
            refuseNotConventional();
        } else {
            NLSMsgBox(NLSFmt(QStringLiteral("Not a valid radio type.")), kCritical);
        }
        return false;
    }
    id.modelId = row->id;
    id.tier = row->tier;
    id.radioType = 1;
    // Indexes count from 0 here, so 7 and 6 are the 8th and 7th characters of the pattern. Tier 3
    // gives "KVCH52310"; the tier must be a single digit.
    id.productCode[7] = QLatin1Char('1');
    id.productCode[6] = QChar(static_cast<char16_t>(u'0' + row->tier));
    // Shown at once, while the band and serial numbers are still to be asked; the other values
    // reach the window through interrogate.
    lblModel->setText(app::AppGetRadioModel(id.modelId));

    const QString versions = HexPairsToText(f.versionsHex);
    id.radioVersion = versions.right(4);
    id.firmwareVersion = FirmwareVersionOf(versions);
    const QString database = HexPairsToText(f.databaseHex).left(4);
    DatabaseVersionDisplay(database); // first two characters must be a number
    // Set only after the check above has passed, as the item numbers asked next are chosen by it.
    id.databaseVersion = database;
    return true;
}

QString frmRadioInterrogation::serialNumberText(const QString& reply)
{
    if (reply.isEmpty())
        return {};
    // Tested before the conversion, because FFFFFFFF is also a valid 32-bit number and would be
    // shown as 4294967295.
    if (reply.compare(QLatin1String("FFFFFFFF"), Qt::CaseInsensitive) == 0)
        return NLSFmt(QStringLiteral("NOT SET"));
    uint32_t value = 0;
    // "0001E240" gives 123456. More than eight digits, or a character that is not hex, raises a
    // type mismatch.
    if (!HexToUnsigned32(reply, value))
        plat::Raise(plat::ErrNo::TypeMismatch);
    return QString::number(value);
}

void frmRadioInterrogation::ProcessRadioSerialNumber(const QString& reply)
{
    // Trapped in debug mode as well. A bad reply raises before the assignment, so the field keeps
    // its former text and the failure does not travel up into askRadio.
    TrappedVoid(QStringLiteral("ProcessRadioSerialNumber"), [&] {
        m_identity.radioSerialNumber = serialNumberText(reply);
    }, true);
}

void frmRadioInterrogation::ProcessCBSerialNumber(const QString& reply)
{
    // Has its own trap, so a bad reply here leaves the radio's serial number as already read.
    TrappedVoid(QStringLiteral("ProcessCBSerialNumber"), [&] {
        m_identity.cbSerialNumber = serialNumberText(reply);
    }, true);
}

void ShowRadioInterrogation()
{
    // Set before the window is built, so its code never runs under the 1 or 2 of an earlier read
    // or programming run.
    g_Operation = 3;
    frmRadioInterrogation window;
    // The window lives on the stack, which works because the modal call returns only after it has
    // closed.
    app::AppShowForm(&window, 1, nullptr);
}

} // namespace mavek
