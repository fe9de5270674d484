// The group memberships' arithmetic (see GroupMembership.h).
#include "pages/GroupMembership.h"

#include "common/GridKit.h"
#include "data/DataFunc.h"
#include "platform/Dao.h"
#include "nls/NLS.h"

namespace ralun {

namespace {

constexpr int kLists = 4;
constexpr int kMembers = 16;

bool is(const QString& text, const char* english) { return text == NLSFmt(QString::fromLatin1(english)); }
QString member(int m) { return QStringLiteral("Member%1").arg(m); }

} // namespace

std::vector<GroupGridColumn> GroupGridLayout(const QString& diallingScheme, const QString& numberingModel)
{
    const auto column = [](const char* field, const char* caption) {
        return GroupGridColumn{QString::fromLatin1(field), NLSFmt(QString::fromLatin1(caption))};
    };
    std::vector<GroupGridColumn> out{column("GroupID", "ID")};
    if (is(diallingScheme, "Nokia ANN")) {
        out.push_back(column("GroupANNLead", "Lead"));
        if (!is(numberingModel, "Small"))
            out.push_back(column("GroupANNPre", "Prefix"));
        out.push_back(column("GroupANNFt", "Fleet"));
    }
    out.push_back(column("GroupNumber", "Number"));
    if (!is(diallingScheme, "CPSX")) {
        out.push_back(column("GroupPrefix", "Prefix [1327]"));
        out.push_back(column("GroupIdent", "Ident [1327]"));
    }
    out.push_back(column("GroupUserProg", "User Programmable"));
    return out;
}

bool RenumberScanAfterDelete(ScanLists& lists, int position)
{
    bool changed = false;
    for (std::vector<int>& list : lists)
        for (int& m : list) {
            if (m == position) {
                m = 0;
                changed = true;
            } else if (m > position) {
                --m;
                changed = true;
            }
        }
    return changed;
}

std::vector<int> GroupRowsPastMaximum(int rows, int maximum)
{
    std::vector<int> out;
    for (int n = rows; n > maximum && n >= 2; --n)
        out.push_back(n);
    return out;
}

ScanLists ReadScanLists(plat::dao::Database& db, int network)
{
    ScanLists lists(kLists, std::vector<int>(kMembers, 0));
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(GridTableName(network, "SelectiveScan")),
        plat::dao::Snapshot);
    for (size_t l = 0; l < lists.size() && !rs->Eof(); ++l, rs->MoveNext())
        for (int m = 1; m <= kMembers; ++m)
            lists[l][static_cast<size_t>(m - 1)] = rs->Field(member(m)).toInt();
    return lists;
}

int DeleteGroupRows(plat::dao::Database& db, int network, const std::vector<int>& positions)
{
    const QString groups = GridTableName(network, "GroupGridTable");
    const QString scan = GridTableName(network, "SelectiveScan");
    int deleted = 0;
    plat::dao::InTransaction(db, [&] {
        ScanLists lists = ReadScanLists(db, network);
        for (int position : positions) {
            db.Execute(QStringLiteral("DELETE FROM [%1] WHERE rowid = (SELECT rowid FROM [%1] ORDER BY rowid "
                                      "LIMIT 1 OFFSET ?)")
                           .arg(groups),
                       {position - 1});
            RenumberScanAfterDelete(lists, position);
            ++deleted;
        }
        // The lists in their rows' places (the first four rows).
        auto rows = db.OpenRecordset(QStringLiteral("SELECT rowid FROM [%1] ORDER BY rowid").arg(scan),
                                     plat::dao::Snapshot);
        for (size_t l = 0; l < lists.size() && !rows->Eof(); ++l, rows->MoveNext()) {
            QStringList sets;
            QVariantList values;
            for (int m = 1; m <= kMembers; ++m) {
                sets << member(m) + QStringLiteral(" = ?");
                values << lists[l][static_cast<size_t>(m - 1)];
            }
            values << rows->Field(0);
            db.Execute(QStringLiteral("UPDATE [%1] SET %2 WHERE rowid = ?").arg(scan, sets.join(QStringLiteral(", "))),
                       values);
        }
    });
    return deleted;
}

bool AdjustForFleetSize(const QString& fleetSize, UnitNumbers& n)
{
    const UnitNumbers before = n;
    if (is(fleetSize, "Large")) {
        if (n.maxInd < 200) {
            n.maxInd = 899;
            n.maxGrp = 998;
        }
        if (n.indFrom < 200)
            n.indFrom = 200;
        if (n.indTo < 200)
            n.indTo = 899;
        if (n.grpFrom < 900)
            n.grpFrom = 900;
        if (n.grpTo < 900)
            n.grpTo = 998;
    } else if (is(fleetSize, "Small") || is(fleetSize, "Mini")) {
        const bool small = is(fleetSize, "Small");
        const int ind = small ? 89 : 41;
        const int grp = small ? 99 : 93;
        if (n.maxInd != ind) {
            n.maxInd = ind;
            n.maxGrp = grp;
        }
        if (n.indFrom > ind)
            n.indFrom = 20;
        if (n.indTo > ind)
            n.indTo = ind;
        if (n.grpFrom > grp)
            n.grpFrom = 90;
        if (n.grpTo > grp)
            n.grpTo = grp;
    }
    return !(n == before);
}

} // namespace ralun
