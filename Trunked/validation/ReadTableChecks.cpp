// The repairs after a read of each network's tables: the group table, the
// fleet structure, the trunked channel blocks and the conventional channels.
#include "validation/FinalReadValidation.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "func/Conversions.h"
#include "func/DAOLib.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "validation/Numbering.h"
#include "validation/ReadRepairs.h"
#include "validation/Validators.h"
#include "validation/ValidateKit.h"

namespace ralun {

using namespace vkit;

namespace readrepair {

QString TextOf(const plat::dao::Recordset& rs, const char* field)
{
    const QVariant v = rs.Field(QString::fromLatin1(field));
    if (v.isNull())
        plat::Raise(plat::ErrNo::InvalidUseOfNull);
    return v.toString();
}

// Used where a Null is an ordinary empty entry, so that the row can still be checked and repaired;
// TextOf is for fields whose absence has to stop the check.
QString TextOrEmpty(const plat::dao::Recordset& rs, const char* field)
{
    const QVariant v = rs.Field(QString::fromLatin1(field));
    return v.isNull() ? QString() : v.toString();
}

void Replace(plat::dao::Recordset& rs, const char* field, const QString& value)
{
    // As in DAO, a field can be set only between Edit and Update, and moving to another row before
    // Update would drop the change. The row stays current, so the checks that follow read the new
    // value.
    rs.Edit();
    rs.SetField(QString::fromLatin1(field), value);
    rs.Update();
}

void Repair(plat::dao::Recordset& rs, const char* field, const QString& label, const QString& replacement)
{
    // The log entry comes first because it reads the value still in the field; after Replace the
    // value found would be gone.
    ValidateError(label, TextOrEmpty(rs, field), replacement);
    Replace(rs, field, replacement);
}

QString FirstAccepted(const QStringList& candidates, const std::function<bool(const QString&)>& accepts)
{
    for (const QString& c : candidates) {
        if (accepts(c))
            return c;
    }
    // QStringList::value gives an empty text for an empty list instead of failing, so a caller
    // with no candidates gets an empty replacement.
    return candidates.value(0);
}

} // namespace readrepair

using namespace readrepair;

namespace {

plat::dao::Recordset& setOf(const Recordset& rs)
{
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *rs;
}

// Goes through TextOf, so a Null in the network's row is failure 94 here, whereas NetworkField of
// the validators' kit reads it as empty.
QString networkText(const char* field) { return TextOf(setOf(g_rsNonGridData), field); }
int16_t networkWhole(const char* field) { return plat::TextToWhole<int16_t>(networkText(field)); }

const QString kBlank = QStringLiteral("a blank");

// A part of a group's ANN number that fails is emptied; the log names the
// replacement "a blank".
void blankPart(plat::dao::Recordset& rs, const char* field, const char* label, const QString& found)
{
    ValidateError(Word(label), found, kBlank);
    Replace(rs, field, QString());
}

// Checks one group row in an order that matters: the ANN parts first, then the group number that
// depends on them, and last the 1327 prefix and ident, which depend on the number. The 1327 fields
// are neither read nor checked under CPSX. Later rules judge by the values as read, so a number
// just repaired to 0 still counts as non-zero for the prefix and ident below it.
void checkGroupRow(plat::dao::Recordset& rs, const QString& scheme, bool ann, bool cpsx, bool smallModel)
{
    // The values as read; a repair changes the field, not these.
    QString lead;
    QString prefix;
    QString fleet;
    if (ann) {
        lead = TextOrEmpty(rs, "GroupANNLead");
        prefix = TextOrEmpty(rs, "GroupANNPre");
        fleet = TextOrEmpty(rs, "GroupANNFt");
    }
    const QString number = TextOrEmpty(rs, "GroupNumber");
    QString prefix1327;
    QString ident1327;
    if (!cpsx) {
        prefix1327 = TextOf(rs, "GroupPrefix");
        ident1327 = TextOf(rs, "GroupIdent");
    }

    if (ann) {
        // The empty text is tested first because the range test raises failure 13 for it; an empty
        // part is accepted here and left as it is.
        if (!lead.isEmpty() && !ValidateANNFtDiv(lead, false))
            blankPart(rs, "GroupANNLead", "ANN Group Leading Digit", lead);
        // For the small model the prefix counts as "0" in the fleet and number checks below,
        // whatever the row holds; the field itself is neither checked nor written.
        if (smallModel)
            prefix = QStringLiteral("0");
        else if (!prefix.isEmpty() && !ValidateANNPrefix(prefix, networkText("ANNNumberingModel"), false))
            blankPart(rs, "GroupANNPre", "ANN Group Prefix", prefix);
        if (!fleet.isEmpty() && !ValidateANNFleetNumber(fleet, prefix, false))
            blankPart(rs, "GroupANNFt", "ANN Group Fleet", fleet);

        // Number 0 stands only while the lead and the fleet are both empty. With either one
        // filled, such as lead "7" and number "0", the number becomes 90.
        if (number == QLatin1String("0")) {
            if (!lead.isEmpty() || !fleet.isEmpty())
                Repair(rs, "GroupNumber", Word("ANN Group Number"), QStringLiteral("90"));
        } else {
            // Without a fleet and prefix the number has no fleet to be in.
            const bool invalid = fleet.isEmpty() || prefix.isEmpty()
                                 || !ValidateGroupANNIdent(number, ReturnFleetSize(prefix, fleet, -1, -1), false);
            // The || chain stops at an empty fleet or prefix, so ReturnFleetSize is asked only
            // when both have a text. A refused number goes back to 0.
            if (invalid)
                Repair(rs, "GroupNumber", Word("ANN Group Number"), QStringLiteral("0"));
        }
    } else if (cpsx) {
        // The empty number needs its own branch ahead of NumberOf, which raises failure 13 for it.
        // A number of 0 passes without a look at the fleet structure; any other must fit that
        // structure for the network's prefix and individual number.
        if (number.isEmpty()) {
            Repair(rs, "GroupNumber", Word("CPSX Group Number"), QStringLiteral("0"));
        } else if (NumberOf(number) != 0
                   && !ValidateLMSNumber(g_rsFleetStructGrid, plat::TextToWhole<int32_t>(number),
                                         networkWhole("FleetNumberPrefix"), networkWhole("FleetIndNumber"),
                                         QStringLiteral("G"))) {
            Repair(rs, "GroupNumber", Word("CPSX Group Number"), QStringLiteral("0"));
        }
    } else if (number != QLatin1String("0")
               && ValidateFleetNumberPrefix(number, scheme, networkWhole("MaxGrpNumberInFleet"), false, 1)) {
        // ValidateFleetNumberPrefix answers True for a refusal, unlike the other validators called
        // for this row, so its result is used without a negation. The group flag 1 makes it judge
        // a group number against the highest group number.
        Repair(rs, "GroupNumber", Word("Group Number"), QStringLiteral("0"));
    }

    if (!cpsx) {
        // With a group number other than "0" both fields must be 0; only number "0" leaves them a
        // range. For number "0", a prefix of "200" lies above 127 and becomes 0.
        if (!ValidateGroupPrefix(prefix1327, number, false))
            Repair(rs, "GroupPrefix", Word("Group Prefix[1327]"), QStringLiteral("0"));
        if (!ValidateGroupIdent(ident1327, prefix1327, number, false))
            Repair(rs, "GroupIdent", Word("Group Ident[1327]"), QStringLiteral("0"));
    }
}

// A frequency that the rule refuses becomes 0, logged once with the value
// found however many of its rules refuse it (a 0 that stays 0 is no
// repair).
void checkFrequency(plat::dao::Recordset& rs, const char* field, const char* label,
                    const std::function<bool(const QString& value)>& valid)
{
    const QString found = TextOf(rs, field);
    if (valid(found))
        return;
    // IsNumber guards NumberOf, which would raise on a text that is no number. A refused "0.000"
    // is rewritten as "0" without a log entry, while "abc" or "999" is logged.
    if (!IsNumber(found) || NumberOf(found) != 0)
        ValidateError(Word(label), found, QStringLiteral("0"));
    Replace(rs, field, QStringLiteral("0"));
}

// Strict: the band holds in factory mode too. Relaxed: as the pages hold
// it, in factory mode the radio's range. A frequency that passes shows
// nothing; one refused, the validator's message when asked.
bool frequencyValid(const QString& megahertz, int32_t kind, bool allowZero, bool showMessage, bool strict = true)
{
    bool outOfBand = false;
    bool outOfRange = false;
    int32_t distress = 0;
    // The first pass is silent because the validator, when allowed to show messages, may also
    // report a frequency it keeps. Only a refusal is run again with messages, and the three flags
    // are dropped here.
    if (ValidateFrequency(megahertz, kind, allowZero, false, strict, outOfBand, outOfRange, distress))
        return true;
    if (showMessage)
        ValidateFrequency(megahertz, kind, allowZero, true, strict, outOfBand, outOfRange, distress);
    return false;
}

// The start frequency of a block and the top of the block (the start plus
// the room its channels take) in MHz, from the row's current values; the
// validator's message for the start, for the top too when asked.
bool blockFrequencyInBand(const plat::dao::Recordset& rs, const QString& start, int32_t kind, bool topMessage,
                          bool strict)
{
    // The start is always tested with its message, even in the repair after a read; topMessage
    // governs only the top. The start also has to pass before it is used as a number below. Zero
    // is not allowed for a block.
    if (!frequencyValid(start, kind, false, true, strict))
        return false;
    const double channels = NumberOf(TextOf(rs, "ChanStop")) - NumberOf(TextOf(rs, "ChanStart")) + 1;
    // Worked in Hz and turned back into MHz. Channels 1 to 100 at 12.5 kHz from 400 MHz give 100
    // channels and a top of 401.25 MHz, one spacing above the last channel's 401.2375 MHz.
    const double top = (NumberOf(start) * 1000000 + NumberOf(TextOf(rs, "Spacing")) * 1000 * channels) / 1000000;
    return frequencyValid(StoredNumberText(top), kind, false, topMessage, strict);
}

// The rule reads the channel numbers and the spacing from the current row, so it must run while
// that row is current; checkFrequency calls it at once, which keeps the captured references valid.
void checkBlockFrequency(plat::dao::Recordset& rs, const char* field, const char* label, int32_t kind)
{
    checkFrequency(rs, field, label,
                   [&](const QString& start) { return blockFrequencyInBand(rs, start, kind, false, true); });
}

} // namespace

void CheckReadGroupTable()
{
    plat::dao::Recordset& rs = setOf(g_rsGroupGrid);
    if (rsEmptySet(rs))
        return;
    const QString scheme = networkText("DiallingScheme");
    const bool ann = scheme == Word("Nokia ANN");
    const bool cpsx = scheme == Word("CPSX");
    const bool smallModel = ann && networkText("ANNNumberingModel") == Word("Small");
    // As in DAO, RecordCount is the full count only once the last row has been visited, hence the
    // step to the end and back before counting.
    rs.MoveLast();
    rs.MoveFirst();
    const long count = rs.RecordCount();
    for (long i = 0; i < count; ++i) {
        checkGroupRow(rs, scheme, ann, cpsx, smallModel);
        rs.MoveNext();
    }
}

// Makes the prefix ranges follow each other without gap or overlap: the first starts at 0 and each
// later one right after the stop before it. Under CPSX the last one also ends at 127. Rows are
// taken in the recordset's order, and schemes other than Nokia ANN and CPSX are left untouched.
void CheckReadFleetStructure()
{
    const QString scheme = networkText("DiallingScheme");
    const bool ann = scheme == Word("Nokia ANN");
    const bool cpsx = scheme == Word("CPSX");
    plat::dao::Recordset& rs = setOf(g_rsFleetStructGrid);
    if ((!ann && !cpsx) || rsEmptySet(rs))
        return;
    rs.MoveLast();
    rs.MoveFirst();
    const long count = rs.RecordCount();
    const auto whole = [&rs](const char* field) { return plat::TextToWhole<int16_t>(TextOf(rs, field)); };
    int16_t previousStop = 0;
    for (long i = 0; i < count; ++i) {
        const QString start = TextOf(rs, "StartPrefix");
        if (i == 0) {
            if (start != QLatin1String("0"))
                Repair(rs, "StartPrefix", Word("Fleet Structure Start Prefix"), QStringLiteral("0"));
        } else if (whole("StartPrefix") != previousStop + 1) {
            Repair(rs, "StartPrefix", Word("Fleet Structure Start Prefix"), QString::number(previousStop + 1));
        }
        // Compares with the start as just repaired. After a range 0 to 3, a row 5 to 2 first gets
        // start 4; its stop 2 is then below the start and becomes 4 as well.
        if (whole("StopPrefix") < whole("StartPrefix"))
            Repair(rs, "StopPrefix", Word("Fleet Structure Stop Prefix"), TextOf(rs, "StartPrefix"));
        // The next range starts after this one as repaired.
        previousStop = whole("StopPrefix");

        // A sum of exactly 10 is kept, so 6 and 4 stay, while 6 and 5 are both set to 0. This case
        // is told in a message box instead of the log, and the two fields are saved in one Edit
        // and Update so that the row never holds just one of them changed.
        if (ann && whole("ANN_FPP") + whole("ANN_MEP") > 10) {
            NLSMsgBox(NLSFmt(QStringLiteral("One or both the fields Fleet Structure FPP or MEP has invalid data: %0:s "
                                            "and %1:s respectively. They will be set to 0. Please verify the data "
                                            "before programming a radio."),
                             QStringList{TextOf(rs, "ANN_FPP"), TextOf(rs, "ANN_MEP")}),
                      kCritical, Word("Invalid data found"));
            rs.Edit();
            rs.SetField(QStringLiteral("ANN_FPP"), QStringLiteral("0"));
            rs.SetField(QStringLiteral("ANN_MEP"), QStringLiteral("0"));
            rs.Update();
        }
        if (cpsx) {
            // Raising the stop after previousStop was taken does no harm, since no row follows the
            // last one.
            if (i == count - 1 && whole("StopPrefix") != 127)
                Repair(rs, "StopPrefix", Word("Fleet Structure Stop Prefix"), QStringLiteral("127"));
            const auto classLabel = [](const char* size) {
                return NLSFmt(QStringLiteral("Fleet Structure '%0:s' value"), QStringList{Word(size)});
            };
            // Large, Medium and Small are checked in this order because each limit depends on the
            // classes before it. The fields are read again for every test, so Medium is judged by
            // a Large already repaired, and Small by both.
            if (!ValidateLMSLarge(whole("LMS_L"), false))
                Repair(rs, "LMS_L", classLabel("Large"), QStringLiteral("0"));
            if (!ValidateLMSMedium(whole("LMS_L"), whole("LMS_M"), false))
                Repair(rs, "LMS_M", classLabel("Medium"), QStringLiteral("0"));
            if (!ValidateLMSSmall(whole("LMS_L"), whole("LMS_M"), whole("LMS_S"), false))
                Repair(rs, "LMS_S", classLabel("Small"), QStringLiteral("0"));
        }
        rs.MoveNext();
    }
}

void CheckReadTrunkedChannelBlocks()
{
    plat::dao::Recordset& rs = setOf(g_rsTrunkedChannelBlocks);
    // Factory mode leaves the blocks as read. The recordset is fetched before this test, so a
    // missing one is a failure in factory mode too.
    if (g_FactoryMode || rsEmptySet(rs))
        return;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        checkBlockFrequency(rs, "RxFreq", "Trunked Channel Rx Frequency", kTrunkedRxFrequency);
        checkBlockFrequency(rs, "TxFreq", "Trunked Channel Tx Frequency", kTrunkedTxFrequency);
    }
}

// Only tests the current row and writes nothing. It uses the relaxed band rule and shows messages
// for the start and the top; a refused receive frequency ends the test, so the transmit frequency
// adds no second message.
bool TrunkedBlockFrequenciesHeld(const plat::dao::Recordset& rs)
{
    return blockFrequencyInBand(rs, TextOf(rs, "RxFreq"), kTrunkedRxFrequency, true, false) &&
           blockFrequencyInBand(rs, TextOf(rs, "TxFreq"), kTrunkedTxFrequency, true, false);
}

void CheckReadConventionalChannels()
{
    plat::dao::Recordset& rs = setOf(g_rsConventionalChannels);
    if (g_FactoryMode || rsEmptySet(rs))
        return;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // Unlike a channel block, a conventional channel may hold 0, which passes unchanged. No
        // message is shown here; a refused frequency appears only in the log.
        checkFrequency(rs, "RxFreq", "Conventional Channel Rx Frequency",
                       [](const QString& f) { return frequencyValid(f, kConventionalRxFrequency, true, false); });
        checkFrequency(rs, "TxFreq", "Conventional Channel Tx Frequency",
                       [](const QString& f) { return frequencyValid(f, kConventionalTxFrequency, true, false); });
    }
}

} // namespace ralun
