// The final programming check of a network's numbering: the fleet and unit
// numbers, the selective-scan groups, the call ranges, the prime numbers
// and the rows of the group table.
#include "platform/Dao.h"
#include "platform/Error.h"
#include "validation/FinalProgramRules.h"
#include "validation/Int16.h"
#include "validation/Numbering.h"
#include "validation/ValidateKit.h"
#include "validation/Validators.h"

namespace ralun::fpv {

namespace {

using Rs = plat::dao::Recordset;

// Checks one network's numbering in five stages, each of which returns false after it has reported
// its own first failing rule. NumberingRules reads the row and its dialling scheme once and hands
// both to the stages that need them. The scheme decides which fields are read and which validator
// judges them, and the validators differ in sense: some return true for a bad value, others for a
// good one. The selective-scan and group stages both move the cursor of the shared group table, so
// each positions it for itself.
bool isNumeric(const QVariant& v)
{
    return v.isValid() && !v.isNull() && vkit::IsNumber(v.toString());
}

// The row's dialling scheme, read once for the stages. The text goes on to the validators as
// stored; the two flags choose the branches here, and with both false the plain fleet rules apply.
struct Scheme {
    QString text;
    bool ann;
    bool cpsx;
};

Scheme schemeOf(const Rs& row)
{
    // The stored scheme is compared with translated words, so the flags hold only while the row's
    // text and the translation agree. A null scheme raises here, before a rule has run.
    const QString text = Text(row, "DiallingScheme");
    return {text, text == Word("Nokia ANN"), text == Word("CPSX")};
}

bool unitNumbers(const Rs& row, const Scheme& scheme)
{
    AtPage(kFleetIdentityPage);
    // This validator and the other non-ANN ones below return true for a bad value, so they stand
    // without a negation. The ANN validators further down return true for a good one and are
    // negated.
    if (ValidateHighestIndNumInFlt(Text(row, "MaxIndNumberInFleet"), scheme.text, Text(row, "FleetIndNumber"), false))
        return Refuse(kFleetIdentityPage, "The Highest Ind Num In Fleet is invalid");
    // A highest group number of 0 or null means there is nothing to check. The individual number
    // above has no such exemption.
    if (NotZero(Value(row, "MaxGrpNumberInFleet"))
        && ValidateHighestGrpNumInFlt(Text(row, "MaxGrpNumberInFleet"), scheme.text, Text(row, "FleetGrpNumber"), false))
        return Refuse(kFleetIdentityPage, "The Highest Grp Num In Fleet is invalid");
    AtPage(kRadioUnitIdPage);
    if (!scheme.ann
        && ValidateFleetNumberPrefix(Text(row, "RadioUnitID"), scheme.text, Int(row, "MaxIndNumberInFleet"), false, 0))
        return Refuse(kRadioUnitIdPage, "The Radio Unit ID is invalid");
    AtPage(kFleetIdentityPage);
    if (!scheme.ann && ValidateFltIndNum(Text(row, "FleetIndNumber"), scheme.text, false))
        return Refuse(kFleetIdentityPage, "The Fleet Individual Number is invalid");
    if (!scheme.ann && NotZero(Value(row, "FleetGrpNumber"))
        && ValidateFltGrpNum(Text(row, "FleetGrpNumber"), scheme.text, false))
        return Refuse(kFleetIdentityPage, "The Fleet Group Number is invalid");
    AtPage(kRadioUnitIdPage);
    // The fields from here on belong to ANN alone. Leaving now also keeps a null in one of them
    // from raising under another scheme.
    if (!scheme.ann)
        return true;
    if (!ValidateANNFtDiv(Text(row, "ANNLeadingDigit"), false))
        return Refuse(kRadioUnitIdPage, "The ANN Leading Digit is invalid");
    const QString model = Text(row, "ANNNumberingModel");
    // The Small model skips the prefix rule, yet the fleet rule below still reads the prefix
    // through Text, so it may be empty but not null.
    if (model != Word("Small") && !ValidateANNPrefix(Text(row, "ANNPrefix"), model, false))
        return Refuse(kRadioUnitIdPage, "The ANN Prefix is invalid");
    if (!ValidateANNFleetNumber(Text(row, "ANNFleet"), Text(row, "ANNPrefix"), false))
        return Refuse(kRadioUnitIdPage, "The ANN Fleet is invalid");
    // The fleet size lookup gets "0" for an empty prefix, while the fleet rule above was given the
    // prefix as stored. The size found then decides which unit IDs are accepted.
    QString prefix = Text(row, "ANNPrefix");
    if (prefix.isEmpty())
        prefix = QStringLiteral("0");
    const QString size = ReturnFleetSize(prefix, Text(row, "ANNFleet"), -1, -1);
    if (!ValidateANNIdent(Text(row, "ANNRadioUnitID"), size, false))
        return Refuse(kRadioUnitIdPage, "The ANN radio unit ID is invalid");
    return true;
}

// Every group a selective-scan list names is one the user may scan.
bool selectiveScanGroups()
{
    Rs& scan = Table(g_rsSelectiveScan);
    if (scan.RecordCount() == 0)
        return true;
    Rs& groups = Table(g_rsGroupGrid);
    const QString scanWord = Word("Scan");
    const QString selectableScan = Word("User Selectable + Scan");
    // A DAO recordset may count only the records visited so far, so going to the last one first
    // makes RecordCount complete. The empty table has returned already, as there is no last record
    // to move to.
    scan.MoveLast();
    scan.MoveFirst();
    const long rows = scan.RecordCount();
    for (long r = 0; r < rows; ++r, scan.MoveNext()) {
        for (int m = 1; m <= 16; ++m) {
            // A row holds its list in the fields Member1 to Member16. A 0 or null is an unused
            // slot, and used slots may follow it, so the loop goes on.
            const QVariant member = scan.Field(QStringLiteral("Member%1").arg(m));
            if (!NotZero(member))
                continue;
            groups.MoveLast();
            groups.MoveFirst();
            // A member is the 1-based position of a row in the group table, not a stored key:
            // member 5 moves 4 rows on from the first and lands on the fifth. The cursor returns
            // to the first row for each member because Move counts from where it stands.
            groups.Move(int16::FromValue(member) - 1);
            // A member beyond the last group raises instead of showing a rule's message, and the
            // frame of the check turns that into a refusal.
            if (groups.Eof())
                plat::Raise(plat::ErrNo::DbNoCurrentRecord);
            // A null use reads as the empty text, which matches neither word and is refused.
            const QString use = TextOrEmpty(groups, "GroupUserProg");
            if (use != scanWord && use != selectableScan) {
                // No page is opened for this rule: none is open.
                AtPage(1);
                Show("One or more Groups in the Selective Scan Page are not either 'User Selectable + Scan' or "
                     "'Scan'");
                return false;
            }
        }
    }
    return true;
}

bool callRanges(const Rs& row, const Scheme& scheme)
{
    AtPage(kRadioUnitIdPage);
    // The start is judged against the fleet's highest number, then the end against both the start
    // and the highest. Keep that order, since the end's rule takes the start as already accepted.
    // The group range below follows the same pattern.
    if (ValidateRangeIndividFrom(Text(row, "RangeIndMin"), scheme.text, Int(row, "MaxIndNumberInFleet"), false))
        return Refuse(kRadioUnitIdPage, "The Number Range for Individual Calls From is invalid");
    if (ValidateRangeIndividTo(Text(row, "RangeIndMax"), scheme.text, Int(row, "RangeIndMin"),
                               Int(row, "MaxIndNumberInFleet"), false))
        return Refuse(kRadioUnitIdPage, "The Number Range for Individual Calls To is invalid");
    if (ValidateRangeGroupFrom(Text(row, "RangeGrpMin"), scheme.text, Int(row, "MaxGrpNumberInFleet"), false))
        return Refuse(kRadioUnitIdPage, "The Number Range for Group Calls From is invalid");
    if (ValidateRangeGroupTo(Text(row, "RangeGrpMax"), scheme.text, Int(row, "RangeGrpMin"),
                             Int(row, "MaxGrpNumberInFleet"), false))
        return Refuse(kRadioUnitIdPage, "The Number Range for Group Calls To is invalid");
    return true;
}

bool lmsNumber(const Rs& row, int32_t number, const char* kind)
{
    // Returns true when the fleet structure table accepts the number for this kind, "U" for a unit
    // or "G" for a group. That is the opposite sense to the prime number validators, hence the
    // negations at the calls.
    return ValidateLMSNumber(g_rsFleetStructGrid, number, Int(row, "FleetNumberPrefix"), Int(row, "FleetIndNumber"),
                             Word(kind));
}

bool primeNumbers(const Rs& row, const Scheme& scheme)
{
    AtPage(kFleetIdentityPage);
    const char* despatcher = "The Prime Despatcher Number is invalid";
    const char* emergency = "The Prime Emergency Number is invalid";
    // Null and non-numeric text are refused here with the rule's own message; past this point
    // NotZero has a number to compare. A value of 0 means no despatcher is set and passes.
    if (!isNumeric(Value(row, "PrimeDespNum")))
        return Refuse(kFleetIdentityPage, despatcher);
    if (NotZero(Value(row, "PrimeDespNum"))) {
        const bool refused =
            scheme.cpsx ? !lmsNumber(row, Long(row, "PrimeDespNum"), "U")
                        : ValidatePrimeDespNum(Text(row, "PrimeDespNum"), scheme.text, Int(row, "MaxIndNumberInFleet"),
                                               false);
        if (refused)
            return Refuse(kFleetIdentityPage, despatcher);
    }
    if (!isNumeric(Value(row, "PrimeEmergNum")))
        return Refuse(kFleetIdentityPage, emergency);
    if (NotZero(Value(row, "PrimeEmergNum"))) {
        // Under CPSX the emergency number may be a group or a unit, so it is refused only when
        // both lookups fail. The despatcher above must be a unit.
        const bool refused =
            scheme.cpsx ? !lmsNumber(row, Long(row, "PrimeEmergNum"), "G") && !lmsNumber(row, Long(row, "PrimeEmergNum"), "U")
                        : ValidatePrimeEmergNum(Text(row, "PrimeEmergNum"), scheme.text,
                                                Int(row, "MaxIndNumberInFleet"), false);
        if (refused)
            return Refuse(kFleetIdentityPage, emergency);
    }
    return true;
}

// The rules of one row of the group table; False when one refused.
bool groupRow(const Rs& row, const Rs& group, const Scheme& scheme)
{
    const auto refuse = [](const char* english) { return Refuse(kRadioUnitIdPage, english); };
    QString lead, pre, fleet, prefix, ident;
    // The ANN fields may be null and then count as blank, whereas a null group number raises.
    // Under the other schemes the three texts stay empty and unread.
    if (scheme.ann) {
        lead = TextOrEmpty(group, "GroupANNLead");
        pre = TextOrEmpty(group, "GroupANNPre");
        fleet = TextOrEmpty(group, "GroupANNFt");
    }
    const QString number = Text(group, "GroupNumber");
    // CPSX rows do not use a prefix or ident, and reading them could raise on a null, so the rules
    // at the end are skipped for that scheme too.
    if (!scheme.cpsx) {
        prefix = Text(group, "GroupPrefix");
        ident = Text(group, "GroupIdent");
    }
    if (scheme.ann) {
        if (!lead.isEmpty() && !ValidateANNFtDiv(lead, false))
            return refuse("An ANN Group Leading Digit is invalid");
        const QString model = Text(row, "ANNNumberingModel");
        if (model != Word("Small")) {
            if (!pre.isEmpty() && !ValidateANNPrefix(pre, model, false))
                return refuse("An ANN Group Prefix is invalid");
        } else {
            // The Small model works with prefix 0 whatever the row holds. A fleet with a blank
            // prefix is therefore checked as prefix 0 and does not fail the test for a missing
            // prefix below.
            pre = QStringLiteral("0");
        }
        if (!fleet.isEmpty() && !ValidateANNFleetNumber(fleet, pre, false))
            return refuse("An ANN Group Fleet is invalid");
        // The comparison is on text, so only exactly "0" marks an unused group; "00" or a blank
        // goes on to the ident rule.
        if (number != QLatin1String("0")) {
            if (fleet.isEmpty() || pre.isEmpty())
                return refuse(
                    "An ANN Group Number is invalid because there is either no associated Prefix or no associated Fleet.");
            if (!ValidateGroupANNIdent(number, ReturnFleetSize(pre, fleet, -1, -1), false))
                return refuse("An ANN Group Number is invalid.");
        } else if (!lead.isEmpty() || !fleet.isEmpty()) {
            // The prefix is left out of this test because the Small model has just set it to "0",
            // which would make an unused row fail.
            return refuse("An ANN Group Number is 0 when Lead and/or Fleet values have been set.");
        }
    } else if (scheme.cpsx) {
        // A blank is refused before NumberOf has to read it as a number. Zero is then tested by
        // value, so "00" also counts as unused here.
        if (number.isEmpty())
            return refuse("An CPSX Group Number is invalid (blank).");
        if (vkit::NumberOf(number) != 0 && !lmsNumber(row, Long(group, "GroupNumber"), "G"))
            return refuse("An CPSX Group Number is invalid.");
    } else if (number != QLatin1String("0")
               && ValidateFleetNumberPrefix(number, scheme.text, Int(row, "MaxGrpNumberInFleet"), false, -1)) {
        return refuse("A Group Number is invalid.");
    }
    if (!scheme.cpsx) {
        if (!ValidateGroupPrefix(prefix, number, false))
            return refuse("A Group Prefix[1327] is invalid.");
        if (!ValidateGroupIdent(ident, prefix, number, false))
            return refuse("A Group Ident is invalid.");
    }
    return true;
}

bool groupTable(const Rs& row, const Scheme& scheme)
{
    Rs& groups = Table(g_rsGroupGrid);
    if (groups.RecordCount() == 0)
        return true;
    AtPage(kRadioUnitIdPage);
    // Counted as in the selective-scan stage. The row rules only read the group's fields, so the
    // cursor stays in step with the loop.
    groups.MoveLast();
    groups.MoveFirst();
    const long rows = groups.RecordCount();
    for (long r = 0; r < rows; ++r, groups.MoveNext())
        if (!groupRow(row, groups, scheme))
            return false;
    return true;
}

} // namespace

bool NumberingRules(Run&)
{
    const Rs& row = NetworkRow();
    const Scheme scheme = schemeOf(row);
    // The && chain stops at the first stage that refuses, so the user sees one message per check.
    // The Run is not used, as a failing rule here ends the check instead of letting it go on.
    return unitNumbers(row, scheme) && selectiveScanGroups() && callRanges(row, scheme) && primeNumbers(row, scheme)
           && groupTable(row, scheme);
}

} // namespace ralun::fpv
