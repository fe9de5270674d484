// Read-only questions asked of the channel, scan-group and selcall tables.
// None traps its failures: they go to the caller's own handling.
#include "func/CommonFunc.h"

#include "Globals.h"
#include "func/IdentPools.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <array>

namespace mavek {

namespace {

plat::dao::Recordset& shared(const Recordset& rs)
{
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *rs;
}

QString none() { return NLSFmt(QStringLiteral("NONE")); }

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The trimmed name of the row of a fresh query whose ident column holds the
// ident, or the translated "NONE".
QString nameFrom(const char* table, const char* identColumn, const char* nameColumn, int16_t ident)
{
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT * FROM %1;").arg(QLatin1String(table)), plat::dao::Snapshot);
    QString result = none();
    if (rs->RecordCount() > 0) {
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const QVariant id = rs->Field(QLatin1String(identColumn));
            if (!id.isNull() && id.toLongLong() == ident) {
                result = rs->Field(QLatin1String(nameColumn)).toString().trimmed();
                break;
            }
        }
    }
    rs->Close();
    return result;
}

} // namespace

namespace {
// The member columns of a scan group, ScanGroupMem1 to ScanGroupMem16.
const std::array<QString, 16>& memberColumns()
{
    static const std::array<QString, 16> columns = [] {
        std::array<QString, 16> c;
        for (int k = 1; k <= 16; ++k)
            c[size_t(k - 1)] = QStringLiteral("ScanGroupMem%1").arg(k);
        return c;
    }();
    return columns;
}
} // namespace

bool IsScanGroupMember(const QString& chanId)
{
    const std::unique_ptr<plat::dao::Recordset> clone = shared(g_rsScanGroup).Clone();
    if (clone->RecordCount() == 0)
        return false;
    for (clone->MoveFirst(); !clone->Eof(); clone->MoveNext())
        for (const QString& column : memberColumns()) {
            const QVariant member = clone->Field(column);
            if (!member.isNull() && sameText(member.toString(), chanId))
                return true;
        }
    return false;
}

QSet<QString> ScanGroupMembers()
{
    QSet<QString> members;
    const std::unique_ptr<plat::dao::Recordset> clone = shared(g_rsScanGroup).Clone();
    if (clone->RecordCount() == 0)
        return members;
    for (clone->MoveFirst(); !clone->Eof(); clone->MoveNext())
        for (const QString& column : memberColumns()) {
            const QVariant member = clone->Field(column);
            if (!member.isNull())
                members.insert(member.toString().toCaseFolded());
        }
    return members;
}

QString GetChannelOrScanGroupName(const int16_t& ident)
{
    if (ident == 0)
        return none();
    if (IsAChannelIdent(ident))
        return nameFrom("ChannelTable", "ChanID", "ChanName", ident);
    return nameFrom("ScanGroupTable", "ScanGroupID", "ScanGroupName", ident);
}

bool HasANISequence(const QString& signallingType, const QString& signallingId)
{
    const auto is = [&](const char* english) { return sameText(signallingType, NLSFmt(QLatin1String(english))); };
    if (is("NONE"))
        return false;
    if (is("Selcall")) {
        // The ident is a typed find, not text pasted into a criterion; a
        // system without a row sends no identity.
        plat::dao::Recordset& rs = shared(g_rsSelcall);
        bool ok = false;
        const qlonglong ident = signallingId.trimmed().toLongLong(&ok);
        if (!ok || !rs.FindFirst(QStringLiteral("SelcallID"), ident))
            return false;
        return !sameText(rs.Field(QStringLiteral("ANISequence")).toString(), none());
    }
    return is("MDC1200") || is("GStar");
}

} // namespace mavek
