// The trunked radio interrogation window.
#include "link/frmRadioInterrogation.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/RadioItemZero.h"
#include "func/CommonFunc.h"
#include "func/PageFunc.h"
#include "link/CommsFunc.h"
#include "link/CommsPort.h"
#include "func/LinkState.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <QLabel>

namespace ralun {

namespace {

constexpr int kCritical = 16;
constexpr int kInformation = 64;

} // namespace

frmRadioInterrogation::frmRadioInterrogation(QWidget* parent)
    : app::InterrogationWindow(
          {.order = {Field::Model, Field::Type, Field::ProductCode, Field::Band, Field::Software, Field::Hardware,
                     Field::Database, Field::RadioSerial, Field::BoardSerial},
           .hideOkWhileAsking = false,
           .stopTimer = [] { StopCommTimer(); },
           .pause = [] { DelayWithEvents(0.5); },
           .link = [] () -> app::ProgLink& { return Link(); },
           .exitProgMode = [] { ExitProgMode(); },
           .displayError = [](const QString& location) { DisplayError(location); },
           .trapEvent = [](const QString& location,
                           const std::function<void()>& handler) { TrappedVoid(location, handler); },
           .unloadPassesThrough = [] { return g_DebugMode; },
           // The window stays open with OK disabled.
           .closeOnFailedActivation = false,
           .releaseOnlyInProgrammingMode = false},
          parent)
{
    // Runs in the constructor body, when the base window already holds the callbacks given above.
    Form_Load();
}

frmRadioInterrogation::~frmRadioInterrogation() = default;

bool frmRadioInterrogation::interrogate(app::InterrogatedRadio& radio)
{
    // On failure the caller's radio is left unchanged; the refusal has been reported further down.
    if (!InterrogateRadio())
        return false;
    // Must follow the interrogation, which fills m_identity step by step through the callbacks.
    radio = app::Interrogated(m_identity, ReturnRadioTypeString(m_identity.radioType), g_ProductCodeValid);
    return true;
}

bool frmRadioInterrogation::InterrogateRadio()
{
    // The radio's answer to "#" is not examined: a radio that reports a
    // corrupt database is interrogated like any other.
    Asking asking;
    asking.decodeItemZero = [this](const QString& itemZero) { return ProcessRadioItemZero(itemZero); };
    asking.itemNumber = [](AskedItem item) {
        switch (item) {
        case AskedItem::Band: return QStringLiteral("40");
        case AskedItem::RadioSerial: return QStringLiteral("3D");
        case AskedItem::BoardSerial: break;
        }
        // The board serial number breaks out of the switch to this line, which also gives the
        // function a result on every path.
        return QStringLiteral("49");
    };
    // The band item is decoded by the interrogated radio's own database
    // version, not by the version of the last run or data file.
    asking.decodeBand = [this](const QString& band) {
        // Needs the database version and product code that item 0 supplies, so item 0 must be
        // decoded first. The band then replaces characters of that code: in "KVCH52520", positions
        // 4 and 5 are "H5" and position 6 is "2".
        return ProcessFreqBandInfo(band, m_identity.productCode, m_identity.bandIndex, m_identity.databaseVersion);
    };
    // The two serial-number callbacks return nothing, so a bad number is displayed as an error but
    // is not passed back as a refusal.
    asking.radioSerial = [this](const QString& reply) { ProcessRadioSerialNumber(reply); };
    asking.boardSerial = [this](const QString& reply) { ProcessCBSerialNumber(reply); };
    return askRadio(asking);
}

bool frmRadioInterrogation::ProcessRadioItemZero(const QString& data)
{
    // Decodes straight into the window's own identity, so after a refusal it can hold some of the
    // radio's fields. Code that reads it should go by the result first.
    switch (DecodeTrunkedItemZero(data, m_identity)) {
    case IdentityRefusal::None:
        // Shown as soon as the radio is identified, ahead of the complete result that
        // interrogate() hands over.
        lblModel->setText(app::AppGetRadioModel(m_identity.modelId));
        return true;
    case IdentityRefusal::UnknownModel:
        NLSMsgBox(NLSFmt(QStringLiteral("Not a valid radio type.")), kCritical);
        return false;
    // These three share a message because each means the radio is not one of this program's
    // trunked radios; an unknown model within the family gets its own.
    case IdentityRefusal::Length:
    case IdentityRefusal::NotFamily:
    case IdentityRefusal::Conventional:
        NLSMsgBox(NLSFmt(QStringLiteral("This application can only read/program Trunked radios.")), kInformation);
        return false;
    }
    // Reached only by a value outside the enumeration, which is treated as a refusal.
    return false;
}

void frmRadioInterrogation::ProcessRadioSerialNumber(const QString& reply)
{
    if (!SerialNumberText(reply, m_identity.radioSerialNumber)) {
        // The error is set first because DisplayError is given only the location. The stored
        // serial number keeps its earlier value, empty in a new window.
        plat::Err().Set(plat::ErrNo::TypeMismatch, plat::StandardDescription(plat::ErrNo::TypeMismatch));
        DisplayError(QStringLiteral("ProcessRadioSerialNumber"));
    }
}

void frmRadioInterrogation::ProcessCBSerialNumber(const QString& reply)
{
    if (!SerialNumberText(reply, m_identity.cbSerialNumber)) {
        // Same handling as for the radio's serial number; only the location differs, so that the
        // message tells which reply was bad.
        plat::Err().Set(plat::ErrNo::TypeMismatch, plat::StandardDescription(plat::ErrNo::TypeMismatch));
        DisplayError(QStringLiteral("ProcessCBSerialNumber"));
    }
}

void ShowRadioInterrogation()
{
    // Set before the window is constructed, so whatever runs during its loading already finds
    // operation 4. It is not reset here afterwards.
    g_Operation = 4;
    frmRadioInterrogation window;
    // The window is a local object and is destroyed when this function ends, so the call has to
    // last until the window is closed.
    app::AppShowForm(&window, 1, nullptr);
}

} // namespace ralun
