// The fleet identity, fleet parameters and radio unit identity sections: one
// network's numbering in the form of its dialling scheme, printed as stored
// (nothing is converted between schemes).
#include "report/ReportKit.h"

namespace ralun {

using namespace report;

namespace {

// A column of a table row: the stored value of the field padded to the
// width. An optional column may be Null: it then stands as blanks of its
// width, so the columns after it keep their places under their headings; in
// any other column a Null is a failure.
struct TableColumn {
    const char* field;
    int width;
    bool optional = false;
};

QString TableRow(const plat::dao::Recordset& rs, std::initializer_list<TableColumn> columns)
{
    QString line;
    for (const TableColumn& c : columns)
        line += Column(c.optional ? Value(rs, c.field) : Need(rs, c.field), c.width);
    return line;
}

// The stored scheme (or model) name compared, case counting, with the
// translation of its English name.
bool Is(const QString& stored, const char* english) { return stored == tr(english); }

// The form a section takes by the network's dialling scheme: "Nokia ANN",
// "CPSX", or that of every other scheme (and of a name that matches none).
enum class SchemeForm { Ann, Cpsx, Other };

// Opens the network's section and writes its dialling scheme line.
SchemeForm OpenSchemeSection(int16_t network, const char* title, int ruleLength)
{
    OpenNetworkSection(network, title, ruleLength);
    const QString scheme = Need(Current(g_rsNonGridData), "DiallingScheme");
    Field("Dialling Scheme", scheme);
    if (Is(scheme, "Nokia ANN"))
        return SchemeForm::Ann;
    return Is(scheme, "CPSX") ? SchemeForm::Cpsx : SchemeForm::Other;
}

// "min to max" of two stored numbers.
QString Range(const plat::dao::Recordset& rs, const char* minimum, const char* maximum)
{
    return Need(rs, minimum) + QLatin1Char(' ') + tr("to") + QLatin1Char(' ') + Need(rs, maximum);
}

} // namespace

void PrintFleetIdentity(int16_t network)
{
    TrappedVoid(QStringLiteral("PrintFleetIdentity "), [&] {
        const SchemeForm form = OpenSchemeSection(network, "Fleet Identity For Network %0:s", 28);
        const plat::dao::Recordset& rs = Current(g_rsNonGridData);
        if (form == SchemeForm::Ann) {
            StoredFields(rs, {{"Prime Despatcher Number", "PrimeDespNum"},
                              {"Prime Emergency Number", "PrimeEmergNum"},
                              {"Prime Emergency Prefix", "PrimeEmergPrefix"},
                              {"Prime Emergency Ident", "PrimeEmergIdent"},
                              {"ANN Numbering Model", "ANNNumberingModel"}});
            Grid(g_rsFleetStructGrid, 39, "Prefix Start  Prefix Stop  FPP     MEP", [](const plat::dao::Recordset& f) {
                return TableRow(f, {{"StartPrefix", 14}, {"StopPrefix", 13}, {"ANN_FPP", 8}, {"ANN_MEP", 8}});
            });
        } else if (form == SchemeForm::Cpsx) {
            StoredFields(rs, {{"Fleet Number Prefix", "FleetNumberPrefix"},
                              {"Fleet Individual Number", "FleetIndNumber"},
                              {"Prime Despatcher Number", "PrimeDespNum"},
                              {"Prime Emergency Number", "PrimeEmergNum"}});
            Grid(g_rsFleetStructGrid, 47, "Prefix Start  Prefix Stop  Large   Medium  Small",
                 [](const plat::dao::Recordset& f) {
                     return TableRow(
                         f, {{"StartPrefix", 14}, {"StopPrefix", 13}, {"LMS_L", 8}, {"LMS_M", 8}, {"LMS_S", 8}});
                 });
        } else {
            StoredFields(rs, {{"Fleet Number Prefix", "FleetNumberPrefix"},
                              {"Fleet Individual Number", "FleetIndNumber"},
                              {"Highest Individual Number in Fleet", "MaxIndNumberInFleet"},
                              {"Fleet Group Number", "FleetGrpNumber"},
                              {"Highest Group Number in Fleet", "MaxGrpNumberInFleet"},
                              {"Prime Despatcher Number", "PrimeDespNum"},
                              {"Prime Emergency Number", "PrimeEmergNum"},
                              {"Prime Emergency Prefix", "PrimeEmergPrefix"},
                              {"Prime Emergency Ident", "PrimeEmergIdent"}});
        }
    });
}

void PrintFleetParameters(int16_t network)
{
    TrappedVoid(QStringLiteral("PrintFleetParameters "), [&] {
        OpenNetworkSection(network, "Fleet Parameters For Network %0:s", 30);
        const plat::dao::Recordset& rs = Current(g_rsNonGridData);
        Field("Full Off Air Call Set Up", EnabledText(rs, "FOACSU"));
        // The limits print without a unit.
        StoredFields(rs, {{"Default Call Time Limit", "DefCallTimeLimit"},
                          {"Default Emergency Call Time Limit", "DefEmergCallTimeLimit"}});
        Field("Call Timer Count Up", EnabledText(rs, "CallTimerCountUp"));
        Field("Ignore TSC Call Time Limit", EnabledText(rs, "IgnoreTSCCallTimeLimit"));
        Field("Dynamic Group Insert", EnabledText(rs, "DynamicGroupInsert"));
        Field("Stun and Revive", EnabledText(rs, "StunRevive"));
    });
}

void PrintRadioUnitID(int16_t network)
{
    TrappedVoid(QStringLiteral("PrintRadioUnitID"), [&] {
        const SchemeForm form = OpenSchemeSection(network, "Radio Unit Identity For Network %0:s", 33);
        const plat::dao::Recordset& rs = Current(g_rsNonGridData);
        const bool ann = form == SchemeForm::Ann;
        const bool cpsx = form == SchemeForm::Cpsx;
        if (ann)
            Field("Fully Qualified ANN Radio Unit Number", Need(rs, "ANNLeadingDigit") + Need(rs, "ANNPrefix") +
                                                               Need(rs, "ANNFleet") + Need(rs, "ANNRadioUnitID"));
        else
            Field("Radio Unit Number", Need(rs, "RadioUnitID"));
        Field("Maximum Number of Group Addresses", Need(rs, "MaxNumberOfGroups"));

        // The group addresses: the ANN lead, prefix and fleet (which may be
        // Null) under "Nokia ANN", the number alone under "CPSX", the number
        // with its MPT 1327 prefix and ident under the other schemes.
        const TableColumn lead{"GroupANNLead", 6, true};
        const TableColumn prefix{"GroupANNPre", 8, true};
        const TableColumn fleet{"GroupANNFt", 7, true};
        const TableColumn number{"GroupNumber", 8};
        const TableColumn prefix1327{"GroupPrefix", 15};
        const TableColumn ident1327{"GroupIdent", 14};
        const TableColumn userProg{"GroupUserProg", 17};
        if (ann && Is(Need(rs, "ANNNumberingModel"), "Small"))
            Grid(g_rsGroupGrid, 67, "Lead  Fleet  Number  Prefix (1327)  Ident (1327)  User Programmable",
                 [&](const plat::dao::Recordset& g) {
                     return TableRow(g, {lead, fleet, number, prefix1327, ident1327, userProg});
                 });
        else if (ann)
            Grid(g_rsGroupGrid, 75, "Lead  Prefix  Fleet  Number  Prefix (1327)  Ident (1327)  User Programmable",
                 [&](const plat::dao::Recordset& g) {
                     return TableRow(g, {lead, prefix, fleet, number, prefix1327, ident1327, userProg});
                 });
        else if (cpsx)
            Grid(g_rsGroupGrid, 25, "Number  User Programmable",
                 [&](const plat::dao::Recordset& g) { return TableRow(g, {number, userProg}); });
        else
            Grid(g_rsGroupGrid, 54, "Number  Prefix (1327)  Ident (1327)  User Programmable",
                 [&](const plat::dao::Recordset& g) { return TableRow(g, {number, prefix1327, ident1327, userProg}); });

        if (ann || cpsx) {
            Field("Number Range for Individual Calls", Range(rs, "RangeIndMin", "RangeIndMax"));
            Field("Number Range for Group Calls", Range(rs, "RangeGrpMin", "RangeGrpMax"));
        }
    });
}

} // namespace ralun
