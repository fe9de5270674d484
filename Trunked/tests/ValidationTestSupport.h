#pragma once
// Fixture of the validator and numbering tests: a database of their own with
// a fleet structure and a network row holding the fields the validators
// read, standing in for the current network's record sets.
#include "RalunTestSupport.h"

#include "Globals.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"

#include <functional>
#include <initializer_list>
#include <memory>

namespace raluntest {

struct FleetRow {
    int start, stop, fpp, mep, large, medium, small;
};

class ValidationTest : public RalunTest {
protected:
    void SetUp() override
    {
        RalunTest::SetUp();
        db = plat::dao::Database::Create(kvtest::FreshDir("validation") + "/v.db", {});
        db->Execute("CREATE TABLE FleetStructGridTable (ID INTEGER PRIMARY KEY, StartPrefix INTEGER, "
                    "StopPrefix INTEGER, ANN_FPP INTEGER, ANN_MEP INTEGER, LMS_L INTEGER, LMS_M INTEGER, "
                    "LMS_S INTEGER)");
        db->Execute("CREATE TABLE NonGridData (ID INTEGER PRIMARY KEY, DiallingScheme TEXT, ANNPrefix TEXT, "
                    "ANNFleet TEXT, FleetNumberPrefix TEXT, FleetIndNumber TEXT, NetworkType TEXT, "
                    "AreaFieldLength INTEGER, ZoneFieldLength INTEGER, SiteSelect INTEGER, "
                    "AccessConvChannels INTEGER, CallQueuing TEXT, LoneWorkerCallType TEXT, PrimeEmergNum INTEGER, "
                    "PrimeEmergIdent INTEGER, PrimeEmergPrefix INTEGER, EmergencyCallString TEXT, "
                    "FuncKey1Short TEXT, FuncKey2Short TEXT, TopKeyShort TEXT, ExternalFuncKey1Short TEXT, "
                    "ExternalFuncKey2Short TEXT, FuncKey1Long TEXT, FuncKey2Long TEXT, TopKeyLong TEXT, "
                    "ExternalFuncKey1Long TEXT, ExternalFuncKey2Long TEXT, KLDPTT INTEGER, KLDFunctionKeys INTEGER, "
                    "KLDNumber INTEGER, KLDExternalFunction INTEGER, KLDExternalPTT INTEGER, KLDModeKeys INTEGER)");
        db->Execute("INSERT INTO NonGridData (ID, DiallingScheme, NetworkType, AreaFieldLength, ZoneFieldLength) "
                    "VALUES (1, 'MPT 1343', 'National', 0, 0)");
        ralun::g_rsNonGridData = std::shared_ptr<plat::dao::Recordset>(db->OpenRecordset("NonGridData"));
        fleetStructure({});
    }

    void TearDown() override
    {
        ralun::g_rsFleetStructGrid.reset();
        ralun::g_rsNonGridData.reset();
        db.reset();
        RalunTest::TearDown();
    }

    // Replaces the fleet structure with these rows, in this order.
    void fleetStructure(std::initializer_list<FleetRow> rows)
    {
        ralun::g_rsFleetStructGrid.reset();
        db->Execute("DELETE FROM FleetStructGridTable");
        int id = 1;
        for (const FleetRow& r : rows)
            db->Execute("INSERT INTO FleetStructGridTable VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                        {id++, r.start, r.stop, r.fpp, r.mep, r.large, r.medium, r.small});
        ralun::g_rsFleetStructGrid =
            std::shared_ptr<plat::dao::Recordset>(db->OpenRecordset("SELECT * FROM FleetStructGridTable ORDER BY ID"));
    }

    // Sets a field of the network's row.
    void network(const char* field, const QVariant& value)
    {
        auto& rs = *ralun::g_rsNonGridData;
        rs.MoveFirst();
        rs.Edit();
        rs.SetField(QString::fromLatin1(field), value);
        rs.Update();
    }

    void clearBoxes() { sink().Reset(); }
    // The icon of the last box shown.
    plat::DialogType lastIcon() { return sink().shown.back().type; }

    std::unique_ptr<plat::dao::Database> db;
};

// The number of the failure the call raises; 0 when it raises none.
inline long FailureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const plat::VbError& e) {
        return e.number();
    }
    return 0;
}

} // namespace raluntest
