#pragma once
// The ranges the network items' readers repair (items 5 to 8, 21, 25 and
// the timer and DTMF items 36 and 37), as the data file and the QEL file
// read them, and the table's run: each bound read and kept without a log
// line, the value one step beyond each (where a byte holds it) replaced
// with its log line.
#include "Globals.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace raluntest {

// A field's range as its reader checks it, in the field's own unit: the
// byte holds the value divided by the factor; the repair's log line gives
// the value read and the replacement (or, where the item logs bytes, the
// byte read and the replacement byte).
struct ReadRange {
    int16_t item;
    int byte;
    const char* field;
    const char* label;
    int lowest;
    int highest;
    int step;
    int factor;
    const char* replacement;
    bool logsBytes = false;
};

inline const std::vector<ReadRange> kNetworkReadRanges = {
    // item, byte, field, label, lowest, highest, step, factor, replacement
    {5, 4, "NVC", "NVC", 1, 16, 1, 1, "1"},
    {5, 5, "NVT", "NVT", 1, 16, 1, 1, "1"},
    {5, 10, "NZ1", "NZ1", 1, 255, 1, 1, "1"},
    {5, 11, "NZ2", "NZ2", 1, 255, 1, 1, "3"},
    {5, 12, "TS", "TS", 1, 10, 1, 1, "5"},
    {5, 15, "L1", "L1", 0, 40, 1, 1, "0"},
    {6, 0, "NW", "NW", 1, 15, 1, 1, "4"},
    {6, 1, "ND1", "ND1", 1, 5, 1, 1, "3"},
    {6, 2, "ND2", "ND2", 1, 5, 1, 1, "5"},
    {6, 3, "NE", "NE", 1, 255, 1, 1, "16"},
    {6, 4, "NR", "NR", 1, 255, 1, 1, "8"},
    {6, 6, "TC", "TC", 10, 120, 1, 1, "20"},
    {6, 7, "TD", "TD", 5, 70, 5, 1, "60"},
    {6, 8, "TJ", "TJ", 10, 60, 1, 1, "10"},
    {6, 9, "TN", "TN", 1, 10, 1, 1, "7"},
    {6, 10, "TT", "TT", 10, 60, 10, 1, "60"}, // customer mode
    {6, 11, "TA", "TA", 1, 255, 1, 1, "20"},
    {6, 12, "TB", "TB", 1, 255, 1, 1, "2"},
    {6, 13, "TP", "TP", 1, 255, 1, 1, "5"},
    {6, 14, "TW", "TW", 1, 255, 1, 1, "60"},
    {6, 16, "st", "ST", 23, 42, 1, 1, "42"},
    {7, 0, "TL", "TL", 10, 320, 10, 10, "60"},
    {7, 1, "TH", "TH", 0, 100, 1, 1, "4"},
    {7, 2, "NS", "NS", 1, 10, 1, 1, "2"},
    {7, 3, "LM1", "LM1", 3, 40, 1, 1, "3"},
    {7, 4, "LM2", "LM2", 3, 40, 1, 1, "6"},
    {7, 5, "LM3", "LM3", 0, 40, 1, 1, "4"},
    {7, 6, "LM4", "LM4", 0, 40, 1, 1, "4"},
    {8, 5, "NumberPresselOnMessages", "Number Of Pressel On Messages", 1, 5, 1, 1, "1"},
    {8, 6, "NumberPresselOffMessages", "Number Of Pressel Off Messages", 1, 5, 1, 1, "1"},
    {21, 0, "VDPRetries", "Dolv Data Protocol Number of Retries", 1, 16, 1, 1, "5"},
    {21, 1, "VDPWaitAck", "Dolv Data Protocol Wait Acknowledgement Timer", 500, 2000, 100, 100, "500"},
    {21, 2, "VDPDCITIMER", "Dolv Data Protocol DCI Timer", 100, 2000, 100, 100, "500"},
    {21, 3, "VDPAWait", "Dolv Data Protocol AWait Timer", 1, 15, 1, 1, "1"},
    {21, 4, "VDPBWait", "Dolv Data Protocol BWait Timer", 1, 15, 1, 1, "1"},
    {21, 5, "VDPLeaderTonePreambles", "Dolv Data Protocol Leader Tone Preambles", 0, 250, 1, 1, "0"},
    {21, 8, "VDPLeadOutTone", "Dolv Data Protocol Lead Out Tone", 0, 100, 20, 1, "0"},
    {25, 1, "ReverseToneBurst", "Reverse Tone Burst Duration", 0, 250, 1, 1, "130"},
    {25, 2, "CTCSS_DCSInvalid", "CTCSS Invalid Confirmation Delay", 0, 1000, 4, 4, "0"},
    {36, 0, "BacklightingTimer", "Backlighting Timer", 1, 10, 1, 1, "5"},
    {36, 1, "LoneWorkerInactivityTimer", "Lone Worker Inactivity Timer", 1, 60, 1, 1, "30"},
    {36, 2, "LoneWorkerWarningTimer", "Lone Worker Warning Timer", 15, 240, 1, 1, "60"},
    {36, 3, "MDInactivityTimer", "Man Down Inactivity Timer", 1, 60, 1, 1, "30"},
    {36, 4, "NoMovementInactivityTimer", "Movement Inactivity Timer", 1, 60, 1, 1, "30"},
    {37, 0, "TransmitKeyUpDelay", "Transmit Key Up Delay", 10, 2550, 10, 10, "500", true},
    {37, 1, "InterdigitTXHoldTime", "Interdigit Tx Hold Time", 10, 2550, 10, 10, "1000", true},
    {37, 2, "MinToneDurationDigit", "Minimum Tone Duration Digit", 50, 1020, 10, 10, "60", true},
    {37, 3, "MinToneDurationStarHash", "Minimum Tone Duration Star Hash", 50, 1020, 10, 10, "60", true},
    {37, 4, "MinIntertoneGap", "Minimum Intertone Gap", 10, 1020, 10, 10, "10", true},
};

// The item's hex text with one byte set.
inline QString WithByte(QString hex, int byte, int value)
{
    hex.replace(byte * 2, 2, QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper());
    return hex;
}

// Reads each row's bounds and the values one step beyond them into a valid
// image of its item (image), through read(item, hex), and checks the field
// (get(field)) and the read-correction log.
template <class Image, class Read, class Get>
void ExpectEveryRangeKeptAtItsBoundsAndRepairedBeyond(const std::vector<ReadRange>& rows, Image image, Read read,
                                                      Get get)
{
    using namespace ralun;
    const auto line = [](const QString& label, const QString& found, const QString& set) {
        return QStringLiteral("The Field: %1 has invalid data: %2 It was set to: %3").arg(label, found, set);
    };
    for (const ReadRange& r : rows) {
        for (const int value : {r.lowest, r.highest}) {
            g_ErrorLog.clear();
            g_ErrorLogged = false;
            ASSERT_TRUE(read(r.item, WithByte(image(r.item), r.byte, value / r.factor))) << r.field << " at " << value;
            EXPECT_EQ(get(r.field), QString::number(value)) << r.field << " at " << value;
            EXPECT_FALSE(g_ErrorLogged) << r.field << " at " << value << ": " << g_ErrorLog.toStdString();
        }
        for (const int value : {r.lowest - r.step, r.highest + r.step}) {
            const int byte = value / r.factor;
            if (value < 0 || byte > 255)
                continue;
            g_ErrorLog.clear();
            g_ErrorLogged = false;
            ASSERT_TRUE(read(r.item, WithByte(image(r.item), r.byte, byte))) << r.field << " at " << value;
            EXPECT_EQ(get(r.field), QString::fromLatin1(r.replacement)) << r.field << " at " << value;
            const QString found = QString::number(r.logsBytes ? byte : value);
            const QString set = r.logsBytes ? QString::number(QString::fromLatin1(r.replacement).toInt() / r.factor)
                                            : QString::fromLatin1(r.replacement);
            EXPECT_EQ(g_ErrorLog.count(QStringLiteral("The Field: ")), 1)
                << r.field << " at " << value << ": " << g_ErrorLog.toStdString();
            EXPECT_TRUE(g_ErrorLog.contains(line(QString::fromLatin1(r.label), found, set)))
                << r.field << " at " << value << ": " << g_ErrorLog.toStdString();
        }
    }
}

} // namespace raluntest
