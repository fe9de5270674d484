#pragma once
// Rows of the selcall table and a user-defined tone set, for the tests of
// the selcall items and of whole configurations.
#include "Globals.h"
#include "data/DataFunc.h"
#include "platform/Dao.h"

#include <QList>
#include <QMap>
#include <QVariantMap>

namespace mavektest {

// A user-defined tone set of sixteen tones of the tone table, frequencies
// rising with the tone number.
inline void SetRisingUserToneSet()
{
    for (int k = 0; k < 16; ++k) {
        mavek::SetStaticData(QString("txtFreq%1").arg(k), QString::number(mavek::g_SelcallToneTable[static_cast<size_t>(20 + k)][0].toInt(nullptr, 16)));
        mavek::SetStaticData(QString("txtTone%1").arg(k), QString::number(k, 16).toUpper());
    }
    mavek::SetStaticData("cboToneSetDefine", "User Defined");
}

// Rows of the selcall table for the tests.
struct SelcallRows {
    // A new system as the selcall page creates it.
    static QVariantMap System(int id)
    {
        return {{"SelcallId", id},
                {"TxFormat", "RRRRR--S"},       {"TxFormatBurstOrder", "R-S"},   {"TxFormatBBurstLength", 0},
                {"TxFormatCBurstLength", 0},    {"TxFormatRBurstLength", 5},     {"TxFormatSBurstLength", 1},
                {"TxFormatGap1Length", 2},      {"TxFormatGap2Length", 0},       {"TxFormatGap3Length", 0},
                {"RxFormat", "RRRRR--S"},       {"RxFormatBurstOrder", "R-S"},   {"RxFormatCBurstLength", 0},
                {"RxFormatRBurstLength", 5},    {"RxFormatSBurstLength", 1},     {"RxFormatGap1Length", 2},
                {"RxFormatGap2Length", 0},      {"RxDecodeSequence1", "12345"},  {"RxDecodeSequence2", "NONE"},
                {"RMRSequence", "NONE"},        {"SelcallMuting", "0"},          {"FCSTxCall", "NONE"},
                {"FCSStatus", "NONE"},          {"FCSRepeater", "NONE"},         {"FCSCallerID", "NONE"},
                {"VCSTxCall", "NONE"},          {"VCSStatus", "NONE"},           {"VCSRepeater", "NONE"},
                {"VCSCallerID", "NONE"},        {"FuncKeyPresetCall1", "NONE"},  {"FuncKeyPresetCall2", "NONE"},
                {"ANISequence", "NONE"},        {"AutoAckSequence", "NONE"},     {"RBISPreset1", "0"},
                {"RBISPreset2", "0"},           {"RBISANI", "0"},                {"RBISAutoAck", "0"},
                {"ToneSet", "CCIR"},            {"TonePeriod", "20"},            {"GapPeriod", "20"},
                {"FirstTone", "1"},             {"LeadInTone", "NONE"},          {"LeadInDelay", 500},
                {"RepAccessTone", "0"},         {"RepAccessToneDuration", 500},  {"GroupTone", "A"},
                {"GroupFormat", "International"}};
    }
    static QVariantMap With(QVariantMap row, const QVariantMap& changes)
    {
        for (auto it = changes.begin(); it != changes.end(); ++it)
            row[it.key()] = it.value();
        return row;
    }
    // A system with every burst of the transmit format, three gaps, the
    // fixed-call settings and the user-defined tone set.
    static QVariantMap FourBurstSystem(int id)
    {
        return With(System(id), {{"TxFormat", "BBB-RRRR-CCCC-SS"}, {"TxFormatBurstOrder", "B-R-C-S"},
                                 {"TxFormatBBurstLength", 3}, {"TxFormatRBurstLength", 4},
                                 {"TxFormatCBurstLength", 4}, {"TxFormatSBurstLength", 2},
                                 {"TxFormatGap1Length", 1}, {"TxFormatGap2Length", 1},
                                 {"TxFormatGap3Length", 1}, {"RxFormat", "RRRR-CC"},
                                 {"RxFormatBurstOrder", "R-C"}, {"RxFormatRBurstLength", 4},
                                 {"RxFormatCBurstLength", 2}, {"RxFormatSBurstLength", 0},
                                 {"RxFormatGap1Length", 1}, {"RxFormatGap2Length", 0},
                                 {"RxDecodeSequence1", "1234"}, {"RMRSequence", "9999"},
                                 {"FCSTxCall", "5678"}, {"FCSRepeater", "12G"}, {"FCSCallerID", "4321"},
                                 {"FCSStatus", "42"}, {"ToneSet", "User Defined"}, {"GroupTone", "F"}});
    }
    // A system with a two-tone transmit format, a receive format starting
    // with the call burst, the second decode sequence, ZVEI-I at long
    // periods with a lead-in tone, Sigtec groups.
    static QVariantMap ShortFormatSystem(int id)
    {
        return With(System(id), {{"TxFormat", "RR"}, {"TxFormatBurstOrder", "R"},
                                 {"TxFormatRBurstLength", 2}, {"TxFormatSBurstLength", 0},
                                 {"TxFormatGap1Length", 0}, {"RxFormat", "CRRR-S"},
                                 {"RxFormatBurstOrder", "CR-S"}, {"RxFormatCBurstLength", 1},
                                 {"RxFormatRBurstLength", 3}, {"RxFormatGap2Length", 1},
                                 {"RxFormatGap1Length", 0}, {"RxDecodeSequence1", "NONE"},
                                 {"RxDecodeSequence2", "12V"}, {"ANISequence", "1G-2"},
                                 {"AutoAckSequence", "BEEP"}, {"RBISANI", "1"}, {"SelcallMuting", "1"},
                                 {"ToneSet", "ZVEI-I"}, {"TonePeriod", "70"}, {"GapPeriod", "150"},
                                 {"FirstTone", "70"}, {"LeadInTone", "C"}, {"LeadInDelay", 5100},
                                 {"GroupFormat", "Sigtec"}});
    }
    // The rows of the selcall table as texts, in table order.
    static QList<QMap<QString, QString>> Systems()
    {
        QList<QMap<QString, QString>> rows;
        auto rs = mavek::g_DB->OpenRecordset("SELECT * FROM SelcallTable", plat::dao::Snapshot);
        if (rs->RecordCount() == 0)
            return rows;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            QMap<QString, QString> texts;
            for (const QString& f : rs->Fields())
                texts[f] = rs->Field(f).toString();
            rows << texts;
        }
        return rows;
    }
    static void Empty() { mavek::g_DB->Execute("DELETE FROM SelcallTable"); mavek::g_rsSelcall->Requery(); }
};

} // namespace mavektest
