// The address-book validators and the key sequence of a name.
#include "validation/AddressBookValidators.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "validation/Validators.h"

#include <cmath>
#include <memory>
#include <optional>

namespace mavek {

namespace {

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
QString none() { return NLSFmt(QStringLiteral("NONE")); }

// Every character here also stands on a key in kKeys. A character added to this set alone would
// still be refused, because ValidateAddressBookName asks ReturnKeySequenceOfLabel for the key
// sequence first.
const QString kNameCharacters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789- ");
const QString kDTMFNumberCharacters = QStringLiteral("0123456789*#ABCD ");
const QString kSelcallNumberCharacters = QStringLiteral("0123456789ABCDEF");

// The keypad: the characters of each key, key digit first.
constexpr const char* kKeys[] = {"1-", "2ABC", "3DEF", "4GHI", "5JKL", "6MNO", "7PQRS", "8TUV", "9WXYZ", "0 "};

// The header of an entry's message followed by the translated reason.
bool refuse(const QString& name, const QString& reason)
{
    NLSMsgBox(NLSFmt(QStringLiteral("Invalid Address Book entry for '%0:s':"), QStringList{name}) +
                  QStringLiteral("\r\r") + reason,
              64);
    return false;
}
// Takes the untranslated literal and translates it here. A reason with arguments goes to the
// overload above as finished text.
bool refuse(const QString& name, const char* reason) { return refuse(name, NLSFmt(QString::fromLatin1(reason))); }

// Trims the stored value, so blanks around an ident or a type do not affect the comparisons made
// with it.
QString text(const plat::dao::Recordset& rs, const char* field) { return rs.Field(QString::fromLatin1(field)).toString().trimmed(); }

// A copy of the channel row with the ident; none when no channel has it.
std::unique_ptr<plat::dao::Recordset> channelRow(const QString& ident)
{
    if (!g_rsChannel)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    // The walk moves a clone, so the shared channel record set keeps its current row. The clone
    // returned stands on the row found, and the caller reads that row's fields directly.
    auto rows = g_rsChannel->Clone();
    if (rows->RecordCount() == 0)
        return nullptr;
    // Idents are compared as text, not as numbers: " 12 " finds the channel "12", but "012" does
    // not.
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
        if (same(text(*rows, "ChanID"), ident.trimmed()))
            return rows;
    return nullptr;
}

// Moves the shared network record set to the channel's network and tells
// whether that network sends selcall.
bool hasSelcallNetwork(const plat::dao::Recordset& channel)
{
    const QString networkId = text(channel, "Network_ID");
    if (same(networkId, none()))
        return false;
    if (!g_rsNetwork)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    plat::dao::Recordset& networks = *g_rsNetwork;
    if (networks.RecordCount() == 0)
        return false;
    // This moves the shared record set itself, not a clone. ValidateAddressBookNumber depends on
    // it: after a True answer it reads the selcall system's ident from the row found here.
    if (!networks.FindFirst([&networkId](const plat::dao::Recordset& r) { return same(text(r, "NetworkID"), networkId); }))
        return false;
    return same(text(networks, "TxSignallingType"), NLSFmt(QStringLiteral("Selcall")));
}

} // namespace

// Each character adds the first character of its entry in kKeys: "AB 1" gives "2201" (A and B on
// 2, the blank on 0, 1 on 1). An empty name gives an empty sequence.
QString ReturnKeySequenceOfLabel(const QString& name)
{
    QString sequence;
    for (const QChar c : name) {
        const QChar upper = c.toUpper();
        QChar key;
        // The upper-case form is looked up, so "a" and "A" give the same key. No character stands
        // on two keys, so the loop needs no early exit.
        for (const char* k : kKeys)
            if (upper.unicode() < 128 && QString::fromLatin1(k).contains(upper))
                key = QLatin1Char(k[0]);
        if (key.isNull()) {
            NLSMsgBox(NLSFmt(QStringLiteral("%0:s is not a valid character."), QStringList{QString(c)}), 16);
            // A real sequence holds digits only, so this word cannot be mistaken for one.
            return QStringLiteral("ERROR");
        }
        sequence += key;
    }
    return sequence;
}

bool ValidateAddressBookName(const QString& name, int row, const std::vector<QStringList>& rows)
{
    // The key sequence is tested, not the name: "ERROR" is a name like any
    // other (37767).
    const QString sequence = ReturnKeySequenceOfLabel(name);
    // ReturnKeySequenceOfLabel has already shown the message, so this branch only clears
    // g_FormValid and refuses.
    if (sequence == QLatin1String("ERROR")) {
        g_FormValid = false;
        return false;
    }
    if (!ValidateCharacters(name, kNameCharacters, true))
        return false;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Without this skip the edited row would be compared with itself, and an unchanged name
        // would be refused as a duplicate.
        if (static_cast<int>(i) == row)
            continue;
        const QString other = rows[i].value(0);
        // Two different names can need the same keys: "ACE" and "BAD" both give 223, so the second
        // is refused. A row whose own name has an invalid character gives "ERROR", which matches
        // no sequence of digits.
        if (same(other, name) || ReturnKeySequenceOfLabel(other) == sequence) {
            NLSMsgBox(NLSFmt(QStringLiteral("An address book name must be unique.")), 64);
            return false;
        }
    }
    return true;
}

bool ValidateAddressBookNewChannel(const QString& newChannel, const QString& type, const QString& name)
{
    // "NONE" has to be accepted before the range check, which deals with numbers only.
    if (same(newChannel, none()))
        return true;
    if (!ValidateNumericRange(newChannel, 1, 510, 0, true))
        return false;
    // The dereference relies on the range check above having refused text that is no number; the
    // value must also fit 16 bits.
    const auto ident = static_cast<int16_t>(std::nearbyint(*plat::TryTextToNumber(newChannel)));
    if (!IsIdentInUse(ident))
        return refuse(name, "Not a valid 'New Channel' ID.");
    if (GetStaticData(QStringLiteral("chkHiddenChannels")) == QLatin1String("1") && IsScanGroupMember(newChannel))
        return refuse(name, "Not a valid 'New Channel' ID. It is a hidden channel.");
    if (type.trimmed() == QLatin1String("2")) {
        const auto channel = channelRow(newChannel);
        // An ident can be in use without having a channel row. There is then no network to look
        // at, and the entry passes.
        if (channel && !hasSelcallNetwork(*channel))
            return refuse(name, "To enter a Selcall Number the New Channel must have a Selcall Network associated with it.");
    }
    return true;
}

bool ValidateAddressBookNewStatus(const QString& newStatus, const QString& name)
{
    if (same(newStatus, none()))
        return true;
    if (plat::TryTextToNumber(newStatus)) {
        // These are stored setting names and must match letter for letter. The dependency check
        // holds the same six in kControlStatusKeys; a change to one list belongs in the other too.
        for (const char* key : {"txtDiversionStatus", "txtDataControlStatus", "txtDeactivateStunControlStatus",
                                "txtAcitvateStunControlStatus", "txtQuietInterrogationControlStatus",
                                "txtPriorityCallControlStatus"})
            if (same(GetStaticData(QString::fromLatin1(key)), newStatus))
                return true;
        if (!g_rsStatusLabels)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);
        const auto labels = g_rsStatusLabels->Clone();
        if (labels->RecordCount() > 0)
            for (labels->MoveFirst(); !labels->Eof(); labels->MoveNext())
                if (same(text(*labels, "StatusDigits"), newStatus.trimmed()))
                    return true;
    }
    return refuse(name, "The 'Status' can only be set to a defined Selcall Status.");
}

bool ValidateAddressBookType(const QString& type, const QString& newChannel, const QString& name)
{
    if (type == QLatin1String("0") || type == QLatin1String("1"))
        return true;
    // An unknown type is refused without a message, unlike the refusals below.
    if (type != QLatin1String("2"))
        return false;
    if (!g_SelcallEnabled)
        return refuse(name, "To select Selcall, Selcall must be Enabled.");
    if (same(newChannel, none()))
        return true;
    const auto channel = channelRow(newChannel);
    if (channel && !hasSelcallNetwork(*channel))
        return refuse(name, "The New Channel selected does not have a Selcall Network assigned.");
    return true;
}

bool ValidateAddressBookNumber(const QString& number, const QString& newChannel, const QString& type,
                               const QString& name)
{
    const auto invalidCharacter = [&name](const QString& valid) {
        return refuse(name, NLSFmt(QStringLiteral("The Number contains an invalid character. Valid characters are %0:s"),
                                   QStringList{valid}));
    };
    if (type == QLatin1String("0")) {
        // An entry without a type must hold "NONE"; an empty number is refused as well.
        if (same(number, none()))
            return true;
        return refuse(name, "Number can only be set if Type is set to DTMF or Selcall.");
    }
    if (type == QLatin1String("1")) {
        if (number.size() > 32)
            return refuse(name, "Maximum Length of DTMF Number is 32.");
        if (!ValidateCharacters(number, kDTMFNumberCharacters, false))
            return invalidCharacter(kDTMFNumberCharacters);
        return true;
    }
    // Any other type passes here; refusing it is left to ValidateAddressBookType.
    if (type != QLatin1String("2"))
        return true;
    if (number.size() > 8)
        return refuse(name, "Maximum Length of Selcall Number is 8.");
    if (!ValidateCharacters(number, kSelcallNumberCharacters, false))
        return invalidCharacter(kSelcallNumberCharacters);
    // Without a new channel there is no selcall system to compare the length with, so the limits
    // above are the whole check.
    if (same(newChannel, none()))
        return true;
    const auto channel = channelRow(newChannel);
    if (!channel)
        return true;
    if (!hasSelcallNetwork(*channel))
        return refuse(name, "To enter a Selcall Number the New Channel must have a Network with a Selcall System associated with it.");
    // Reads the row on which hasSelcallNetwork left the shared network record set, so nothing may
    // move that set in between.
    const QString systemId = text(*g_rsNetwork, "TxSignallingID");
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    const auto systems = g_DB->OpenRecordset(QStringLiteral("SELECT * FROM SelcallTable;"));
    // A network naming no selcall system has no burst lengths to compare
    // with; the network's own checks report it.
    if (systems->RecordCount() == 0 ||
        !systems->FindFirst([&systemId](const plat::dao::Recordset& r) { return same(text(r, "SelcallID"), systemId); }))
        return true;
    const auto length = static_cast<double>(number.size());
    // A burst length that is no number becomes -1, which no text length can equal, so that burst
    // never matches.
    const auto burst = [&systems](const char* field) { return plat::TryTextToNumber(text(*systems, field)).value_or(-1); };
    // Matching one burst is enough: with an R burst of 5 and a C burst of 7, numbers of 5 or 7
    // characters pass and one of 6 is refused.
    if (length != burst("TxFormatRBurstLength") && length != burst("TxFormatCBurstLength"))
        return refuse(name, NLSFmt(QStringLiteral("The Address Book Number does not match either the 'R' or 'C' bursts "
                                                  "in the New Channel associated Selcall system (%0:s)."),
                                   QStringList{text(*systems, "TxFormat")}));
    return true;
}

} // namespace mavek
