#pragma once
// Fixture of the tests of whole configurations with selcall and the other
// signalling systems: the schema's default settings, the selcall tone tables
// loaded, the default radio (a KV4720 in band H5) with radio version 0000,
// selcall enabled and no header texts for a save.
#include "test_recorditems.h"
#include "test_selcallrows.h"

#include "func/ToneTables.h"

namespace mavektest {

class SignallingDataTest : public RecordItemsTest, public SelcallRows {
protected:
    using SelcallRows::With;

    void SetUp() override
    {
        using namespace mavek;
        RecordItemsTest::SetUp();
        LoadSelcallToneTable();
        LoadToneSetTables();
        UseDefaultRadioForSaving();
        g_QELExport = false;
        g_QELImport = false;
        SetStaticData("chkSelcallEnabled", "1");
        SetStaticData("cboDefaultMode", "Selcall");
        g_SelcallEnabled = true;
    }
    // The default settings of the schema stay.
    bool EmptiesTablesAtSetUp() const override { return false; }
};

} // namespace mavektest
