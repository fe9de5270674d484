#pragma once
// Fixture of the tests that need the working database: a private copy of the
// staged schema database, opened with InitialiseDB as the frame window's load
// does, with the band table filled; closed again after each test.
#include "MavekTestSupport.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "platform/Dao.h"
#include "testing/TestEnv.h"
#include "data/BandTable.h"

#include <QFile>

namespace mavektest {

class WorkingDbTest : public MavekTest {
protected:
    void SetUp() override
    {
        MavekTest::SetUp();
        folder = kvtest::FreshDir(QStringLiteral("db"));
        mavek::g_SchemaPath = folder + QStringLiteral("/CNV.xdb");
        ASSERT_TRUE(QFile::copy(QStringLiteral(MAVEK_PROGRAM_DIR "/CNV.xdb"), mavek::g_SchemaPath));
        QFile::setPermissions(mavek::g_SchemaPath, QFile::ReadOwner | QFile::WriteOwner);
        PrepareCopy();
        if (OpenAtSetUp()) {
            ASSERT_TRUE(mavek::InitialiseDB()) << shownTexts().join('\n').toStdString();
        }
        mavek::LoadBandTable();
    }
    void TearDown() override { mavek::CloseDB(); }

    // The configuration's identity as the default data gives it: a KV4720 of
    // database version 0104 in band H5, customer mode.
    static void UseDefaultRadio()
    {
        using namespace mavek;
        g_DatabaseVersion = QStringLiteral("0104");
        g_RadioModel = 16;
        g_ProductCode = QStringLiteral("KVCH52610");
        g_BandCode = QStringLiteral("H5");
        g_BandIndex = 6;
        g_Bandwidth = 2;
        g_ComplianceCode = QStringLiteral("0");
        g_FactoryMode = false;
    }
    // The default radio as a save writes it: radio version 0000, this
    // program's version, no header texts, no error left from before.
    static void UseDefaultRadioForSaving()
    {
        using namespace mavek;
        UseDefaultRadio();
        g_RadioVersion = QStringLiteral("0000");
        g_ProductCodeValid = true;
        g_AppVersion = QStringLiteral("v2.16.00.0000");
        g_FileComment.clear();
        g_FileRadioInfo.clear();
        g_LastError.clear();
    }

    // Changes to the database file before it is opened.
    virtual void PrepareCopy() {}
    virtual bool OpenAtSetUp() const { return true; }

    // A statement run on the copy through a connection of its own.
    void ExecuteOnCopy(const QString& sql)
    {
        auto db = plat::dao::Database::Open(mavek::g_SchemaPath, mavek::DatabasePassword());
        db->Execute(sql);
        db->Close();
    }
    static long Rows(const mavek::Recordset& rs)
    {
        rs->Requery();
        return rs->RecordCount();
    }
    // Appends a row with the given field values to a shared record set.
    static void AddRow(const mavek::Recordset& rs, const QVariantMap& fields)
    {
        rs->AddNew();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            rs->SetField(it.key(), it.value());
        rs->Update();
    }

    QString folder;
};

} // namespace mavektest
