// The selcall reference tables: the nine standard tone sets with their
// decode bounds, the frequency order and header of every tone-set code, and
// the 55 tones a user-defined set may use. Held as the rows of the radio's
// documentation, parsed into the program-wide tables at start-up.
#include "func/ToneTables.h"

#include "Globals.h"

#include <QStringList>

namespace mavek {

namespace {

// Standard tone sets: one row per tone number 0 to F, one cell per code
// 0 EEA, 1 ZVEI-I, 2 ZVEI-II, 3 PZVEI, 4 CCIR, 5 ZVEI-III, 6 EIA, 7 DZVEI,
// 8 NATEL: frequency in Hz, then lower/upper decode bound (signed 16-bit, hex).
// The bounds of one frequency differ between the sets; they stay as the
// radio's tables give them.
const char* const kStandardSets[16][9] = {
    /* 0 */ {"1981 0100/0A1C", "2400 1276/1702", "2400 17B6/1B64", "2400 1276/1702", "1981 0808/0A1C", "2400 1276/1702", "600 E214/E333", "2200 11EB/14BC", "1633 0018/01FB"},
    /* 1 */ {"1124 ED2F/EE56", "1060 E958/EA9F", "1060 EE14/EF7C", "1060 E958/EA9F", "1124 ED2F/EE56", "1060 E958/EA9F", "741 E687/E79D", "970 EB43/EC93", "631 E041/E23D"},
    /* 2 */ {"1197 EF7C/F0A3", "1160 EC7A/EDDB", "1160 F137/F2B0", "1160 EC7A/EDDB", "1197 EF7C/F0A3", "1160 EC7A/EDDB", "882 EAF1/EC41", "1060 EE14/EF7C", "697 E245/E451"},
    /* 3 */ {"1275 F1F3/F33B", "1270 EFF7/F168", "1270 F4BC/F635", "1270 EFF7/F168", "1275 F1F3/F33B", "1270 EFF7/FEB0", "1023 EF53/F0B4", "1160 F137/F2B0", "770 E4A3/E68F"},
    /* 4 */ {"1358 F48B/F5E3", "1400 F408/F599", "1400 F8BC/FA7E", "1400 FE94/F599", "1358 F48B/F5E3", "1400 F408/F599", "1164 F3C6/F55F", "1270 F4BC/F635", "852 E753/E91E"},
    /* 5 */ {"1446 F74B/F8D4", "1530 F810/F9C8", "1530 FCCC/FE8F", "1530 F810/F9D2", "1446 F74B/F8D4", "1530 F810/F9D2", "1305 F839/F9DB", "1400 F8BC/FA87", "941 EA35/EBE7"},
    /* 6 */ {"1540 FA45/FC00", "1670 FC6A/FE4D", "1670 0137/0312", "1670 FC6A/FE4D", "1540 FA45/FBCE", "1670 FC6A/FE4D", "1446 FCCC/FE8F", "1530 FCCC/FE8F", "1040 ED68/EF02"},
    /* 7 */ {"1640 FD60/FF0A", "1830 0147/0395", "1830 063D/087A", "1830 0147/0395", "1640 FD60/FF0A", "1830 0147/0395", "1587 0147/0312", "1670 0137/0312", "1209 F2D0/F45A"},
    /* 8 */ {"1747 00BC/0287", "2000 0666/0970", "2000 0B9D/0E14", "2000 0666/0970", "1747 00BC/0287", "2000 0666/0970", "1728 05B2/07AE", "1830 063D/087A", "1336 F6D9/F86A"},
    /* 9 */ {"1860 0420/064D", "2200 0C7A/1051", "2200 11EB/14BC", "2200 0C7A/1051", "1860 0420/064D", "2200 0C7A/1051", "1869 0A04/0C41", "2000 0B9D/0E14", "1477 FB43/FCF5"},
    /* A */ {"1055 EAF9/EC28", "2800 1DC2/23C6", "885 E893/FDCB", "970 E66E/E800", "2400 1364/19CA", "885 E3C6/E52F", "2151 12D0/1560", "825 E67E/E7A5", "1995 0B22/0DE3"},
    /* B */ {"930 E5F3/E8CC", "810 E106/E25E", "825 E67E/E7A5", "810 E106/E25E", "930 E5F3/E8CC", "810 E106/E25E", "2433 1BBE/1EF1", "740 E3CE/E4E5", "571 DE14/E039"},
    /* C */ {"2400 1364/19CA", "970 E66E/E800", "740 E3CE/E4E5", "2800 1DC2/23C6", "2247 106A/12C0", "2800 1DC2/23C6", "2010 0E66/011C", "2600 1C00/223D", "2205 1160/14DD"},
    /* D */ {"991 E8DD/EA5E", "885 E3C6/E52F", "680 11EB/14BC", "885 E3C6/E52F", "991 E8DD/EA5E", "680 DCCC/E000", "2292 1753/1A4D", "885 E893/E9F3", "2437 1831/1CAC"},
    /* E */ {"2110 0C18/0E4D", "2600 1800/1D81", "970 EB43/EC93", "2600 1800/1D81", "2110 0C18/0E4D", "970 E66E/E800", "459 DD47/E181", "2400 17B6/1B64", "1805 0560/079D"},
    /* F */ {"2247 106A/12C0", "680 DCCC/E000", "2600 1C00/223D", "680 DCCC/E000", "1055 EAF9/EC28", "2600 1800/1D81", "1091 F178/F2E1", "680 E1E3/E302", "2694 1F8D/2570"},
};

// Frequency order of each code 0 to 9: position k holds the tone number with
// the k-th lowest frequency.
const char* const kFrequencyOrder[10] = {
    /* 0 */ "11 13 10 1 2 3 4 5 6 7 8 9 0 14 15 12",
    /* 1 */ "15 11 13 12 1 2 3 4 5 6 7 8 9 0 14 10",
    /* 2 */ "13 12 11 10 14 1 2 3 4 5 6 7 8 9 0 15",
    /* 3 */ "15 11 13 10 1 2 3 4 5 6 7 8 9 0 14 12",
    /* 4 */ "11 13 15 1 2 3 4 5 6 7 8 9 0 14 12 10",
    /* 5 */ "13 11 10 14 1 2 3 4 5 6 7 8 9 0 15 12",
    /* 6 */ "14 0 1 2 3 15 4 5 6 7 8 9 12 10 13 11",
    /* 7 */ "15 11 10 13 1 2 3 4 5 6 7 8 9 0 14 12",
    /* 8 */ "11 1 2 3 4 5 6 7 8 9 0 14 10 12 13 15",
    /* 9 */ "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15",
};

// Tone-set item header of each code 0 to 9 (bytes 0, 1 and 2, and 3).
const char* const kHeaders[10][3] = {
    {"0", "069E", "0"},
    {"1", "06D6", "1"},
    {"2", "0640", "1"},
    {"3", "06D6", "1"},
    {"4", "069E", "1"},
    {"5", "06D6", "1"},
    {"6", "05EC", "1"},
    {"7", "0640", "1"},
    {"8", "0640", "1"},
    {"9", "0640", "1"},
};

// The tones of a user-defined set, entries 1 to 55 in ascending frequency:
// Hz, its four hex digits, lower/upper decode bound. Entry 39 has the upper
// bound 2179 of the radio's table.
const char* const kSelcallTones[55] = {
    /*  1 */ "571 (023B) DE15/DFA6",
    /*  2 */ "600 (0258) DF0B/E094",
    /*  3 */ "631 (0277) E019/E192",
    /*  4 */ "680 (02A8) E1BB/E323",
    /*  5 */ "697 (02B9) E246/E3AF",
    /*  6 */ "740 (02E4) E3B7/E50F",
    /*  7 */ "741 (02E5) E3BF/E517",
    /*  8 */ "770 (0302) E4B5/E605",
    /*  9 */ "810 (032A) E605/E74C",
    /* 10 */ "825 (0339) E675/E7C7",
    /* 11 */ "852 (0354) E765/E8A4",
    /* 12 */ "882 (0372) E863/E9A2",
    /* 13 */ "885 (0375) E87B/E9BB",
    /* 14 */ "930 (03A2) E9FA/EB2C",
    /* 15 */ "941 (03AD) EA4E/EB86",
    /* 16 */ "970 (03CA) EB3C/EC73",
    /* 17 */ "991 (03DF) EBF0/ED1F",
    /* 18 */ "1023 (03FF) ECF6/EE2E",
    /* 19 */ "1040 (0410) ED82/EEB9",
    /* 20 */ "1055 (041F) EDFC/EF34",
    /* 21 */ "1060 (0424) EE25/EF5D",
    /* 22 */ "1091 (0443) EF2C/F05B",
    /* 23 */ "1124 (0464) F03A/F171",
    /* 24 */ "1160 (0488) F161/F298",
    /* 25 */ "1164 (048C) F182/F2B9",
    /* 26 */ "1197 (04AD) F290/F3CF",
    /* 27 */ "1209 (04B9) F2F2/F432",
    /* 28 */ "1270 (04F6) F4DE/F62E",
    /* 29 */ "1275 (04FB) F507/F657",
    /* 30 */ "1305 (0519) F5FC/F74C",
    /* 31 */ "1336 (0538) F6FA/F852",
    /* 32 */ "1358 (054E) F7A6/F907",
    /* 33 */ "1400 (0578) F8FE/FA67",
    /* 34 */ "1446 (05A6) FA6F/FBE8",
    /* 35 */ "1477 (05C5) FB65/FCEE",
    /* 36 */ "1728 (06C0) 0322/0526",
    /* 37 */ "1747 (06D3) 03B6/05C2",
    /* 38 */ "1805 (070D) 0581/07AE",
    /* 39 */ "1830 (0726) 063D/2179",
    /* 40 */ "1860 (0744) 072B/0981",
    /* 41 */ "1869 (074D) 076C/09CA",
    /* 42 */ "1981 (07BD) 0AC8/0D81",
    /* 43 */ "1995 (07CB) 0B33/0DF3",
    /* 44 */ "2000 (07D0) 0B5C/0E1C",
    /* 45 */ "2010 (07DA) 0BAE/0E76",
    /* 46 */ "2110 (083E) 0E9F/11C2",
    /* 47 */ "2151 (0867) 0FD7/1322",
    /* 48 */ "2200 (0898) 1147/14C4",
    /* 49 */ "2205 (089D) 1170/14ED",
    /* 50 */ "2247 (08C7) 12A7/1656",
    /* 51 */ "2292 (08F4) 13F7/17D7",
    /* 52 */ "2400 (0960) 171A/1B6C",
    /* 53 */ "2433 (0981) 1810/1C8B",
    /* 54 */ "2437 (0985) 1831/1CAC",
    /* 55 */ "2600 (0A28) 1CD4/2224",
};

QString hex4(int value) { return QString::number(value, 16).toUpper().rightJustified(4, QLatin1Char('0')); }

// "1981 0808/0A1C" -> {"07BD", "0808", "0A1C"}.
ToneEntry standardCell(const char* cell)
{
    const QStringList parts = QString::fromLatin1(cell).split(QLatin1Char(' '));
    const QStringList bounds = parts.at(1).split(QLatin1Char('/'));
    return {hex4(parts.at(0).toInt()), bounds.at(0), bounds.at(1)};
}

// "571 (023B) DE15/DFA6" -> {"023B", "DE15", "DFA6"}.
ToneEntry selcallCell(const char* cell)
{
    const QStringList parts = QString::fromLatin1(cell).split(QLatin1Char(' '));
    const QStringList bounds = parts.at(2).split(QLatin1Char('/'));
    return {parts.at(1).mid(1, 4), bounds.at(0), bounds.at(1)};
}

} // namespace

std::array<ToneEntry, 16>* StandardToneSet(int code)
{
    static std::array<ToneEntry, 16>* const sets[9] = {&g_ToneSetEEA,  &g_ToneSetZVEI1, &g_ToneSetZVEI2,
                                                        &g_ToneSetPZVEI, &g_ToneSetCCIR, &g_ToneSetZVEI3,
                                                        &g_ToneSetEIA,  &g_ToneSetDZVEI, &g_ToneSetNATEL};
    return code >= 0 && code <= 8 ? sets[code] : nullptr;
}

void LoadSelcallToneTable()
{
    for (int entry = 1; entry <= 55; ++entry)
        g_SelcallToneTable[entry] = selcallCell(kSelcallTones[entry - 1]);
}

void LoadToneSetTables()
{
    for (int code = 0; code <= 8; ++code)
        for (int tone = 0; tone < 16; ++tone)
            (*StandardToneSet(code))[tone] = standardCell(kStandardSets[tone][code]);
    for (int code = 0; code <= 9; ++code) {
        const QStringList tones = QString::fromLatin1(kFrequencyOrder[code]).split(QLatin1Char(' '));
        for (int k = 0; k < 16; ++k)
            g_ToneSetFrequencyOrder[code][k] = tones.at(k);
        for (int e = 0; e < 3; ++e)
            g_ToneSetHeaders[code][e] = QString::fromLatin1(kHeaders[code][e]);
    }
}

} // namespace mavek
