#pragma once
// A selcall system for the selcall page tests: the values of a new system
// (as the selcall systems page adds one) with the given changes, written
// into SelcallTable with its ident taken from the pool. And the harness of
// the selcall sub-pages: a KV4720 with selcall enabled, the starting keys
// and one new system.
#include "PageHarness.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/IdentPools.h"
#include "func/ToneTables.h"
#include "pages/signalling/SelcallRules.h"
#include "platform/Dao.h"

#include <QStringList>
#include <QVariantList>

#include <utility>
#include <vector>

namespace mavektest {

inline void AddSelcallSystem(int ident, const std::vector<std::pair<const char*, const char*>>& changes = {})
{
    QStringList names{"SelcallId"};
    QVariantList values{ident};
    for (const auto& [column, value] : mavek::selcall::NewSystem()) {
        names << column;
        QVariant v = value;
        for (const auto& [changed, to] : changes)
            if (column == QLatin1String(changed))
                v = QString::fromLatin1(to);
        values << v;
    }
    mavek::g_DB->Execute(QStringLiteral("INSERT INTO SelcallTable (%1) VALUES (%2)")
                             .arg(names.join(", "), QStringList(names.size(), "?").join(", ")),
                         values);
    mavek::TagSigSysIdent(2, static_cast<int16_t>(ident));
    if (mavek::g_rsSelcall)
        mavek::g_rsSelcall->Requery();
}

class SelcallSubPage : public PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        // The tone tables the frame loads at start.
        mavek::LoadSelcallToneTable();
        mavek::LoadToneSetTables();
        mavek::g_DB->Execute("DELETE FROM SelcallTable");
        savedModel = mavek::g_RadioModel;
        mavek::g_RadioModel = 16;
        mavek::g_SelcallEnabled = true;
        for (const auto& [key, value] : mavek::selcall::StartingKeys())
            mavek::SetStaticData(key, value);
        AddSelcallSystem(1);
    }
    void TearDown() override
    {
        PageHarness::TearDown();
        mavek::g_RadioModel = savedModel;
        mavek::g_SelcallEnabled = false;
    }
    int32_t savedModel = 0;
};

} // namespace mavektest
