// The scan-group field validators.
#include "validation/ScanGroupValidators.h"

#include "Globals.h"
#include "func/IdentPools.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "validation/ChannelValidators.h"
#include "validation/Validators.h"

#include <optional>

namespace mavek {

namespace {

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool refuse(const char* english, const QString& appended = {})
{
    NLSMsgBox(NLSFmt(QString::fromLatin1(english)) + appended, 64);
    return false;
}

} // namespace

bool ValidateScanGroupIdent(const QString& ident, int16_t* accepted)
{
    const std::optional<int64_t> id = TypedIdent(ident);
    if (!id || *id < 1 || *id > 510)
        return refuse("Group ID not valid. A valid group ID is from 1 to 510");
    if (*id <= 509 && IsIdentInUse(static_cast<int16_t>(*id)))
        return refuse("This Ident is already in use. Then next free Ident is: ", QString::number(NextFreeIdent()));
    if (accepted)
        *accepted = static_cast<int16_t>(*id);
    return true;
}

bool ValidateScanGroupName(const QString& name, const plat::dao::Recordset& pageGroups)
{
    if (!ValidateCharacters(name, kDisplayCharacterSet, true))
        return false;
    const std::unique_ptr<plat::dao::Recordset> rows = pageGroups.Clone();
    if (rows->RecordCount() > 0)
        for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
            if (same(rows->Field(QStringLiteral("ScanGroupName")).toString(), name))
                return refuse("Invalid Group Name, already in use.");
    return true;
}

bool ValidateScanGroupMembers(const QString& member, const QStringList& rowMembers)
{
    if (same(member, NLSFmt(QStringLiteral("NONE"))) || member == QLatin1String("0"))
        return refuse("Not a valid Channel ID.");
    const std::optional<int64_t> n = TypedIdent(member);
    if (!n)
        return refuse("Member must be numeric.");
    if (*n < 1 || *n > 509 || g_IdentArray[static_cast<size_t>(*n)] != 1)
        return refuse("Not a valid Channel ID.");
    bool ended = false;
    for (const QString& cell : rowMembers) {
        if (cell.isEmpty() || same(cell, QStringLiteral("NONE")))
            ended = true;
        else if (ended && plat::TryTextToNumber(cell))
            return refuse("Members must be listed sequentially without gaps.");
    }
    int count = 0;
    for (const QString& cell : rowMembers)
        if (same(cell, member) && ++count == 2)
            return refuse("A member may not be repeated.");
    return true;
}

} // namespace mavek
