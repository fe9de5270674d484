#include "transforms/TwoToneTables.h"

#include "Globals.h"

#include <cmath>
#include <vector>

namespace mavek {

namespace {

constexpr double kStep = 65536.0 / 8000.0;

// The Quick Call 2 tones in tenths of a hertz.
constexpr int kQuickCall2[80] = {
    2885,  2965,  3047,  3130,  3217,  3305,  3396,  3490,  3586,  3685,  3786,  3890,  3998,  4108,
    4221,  4337,  4457,  4579,  4705,  4835,  4968,  5105,  5246,  5390,  5539,  5691,  5848,  6009,
    6174,  6345,  6519,  6699,  6883,  7073,  7268,  7468,  7674,  7885,  8102,  8325,  8555,  8790,
    9032,  9281,  9537,  9799,  10069, 10347, 10632, 10924, 11225, 11534, 11852, 12178, 12514, 12858,
    13212, 13576, 13950, 14334, 14729, 15135, 15552, 15980, 16420, 16872, 17337, 17815, 18305, 18810,
    19302, 19890, 20438, 20945, 21556, 22122, 22717, 23346, 24010, 24682,
};

QString codeText(int code)
{
    return QStringLiteral("&H") +
           QString::number(static_cast<uint16_t>(static_cast<int16_t>(code)), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

int nearest(double v) { return static_cast<int>(std::nearbyint(v)); }

// One table by the common rule: the lower code of a tone is its band's lower
// edge, the upper code the next tone's lower code less 1, and for the last
// tone its band's upper edge.
template <size_t N>
void fill(std::array<ToneEntry, N>& table, const std::vector<int>& tenths, double mixing, double (*halfWidth)(double))
{
    std::vector<int> lower(tenths.size());
    for (size_t i = 0; i < tenths.size(); ++i) {
        const double f = tenths[i] / 10.0;
        lower[i] = nearest(kStep * (f - halfWidth(f) - mixing));
    }
    for (size_t i = 0; i < tenths.size(); ++i) {
        int upper = 0;
        if (i + 1 < tenths.size()) {
            upper = lower[i + 1] - 1;
        } else {
            const double f = tenths[i] / 10.0;
            upper = nearest(kStep * (f + halfWidth(f) - mixing));
        }
        table[i + 1] = {QString::number(tenths[i]), codeText(lower[i]), codeText(upper)};
    }
}

// The tables as the rules give them, worked out once.
const std::array<ToneEntry, 32>& tableB()
{
    static const std::array<ToneEntry, 32> table = [] {
        std::array<ToneEntry, 32> t{};
        std::vector<int> tenths;
        for (int k = 0; k <= 30; ++k)
            tenths.push_back(5175 + 150 * k);
        fill(t, tenths, 1100, [](double) { return 7.5; });
        return t;
    }();
    return table;
}

const std::array<ToneEntry, 81>& tableA()
{
    static const std::array<ToneEntry, 81> table = [] {
        std::array<ToneEntry, 81> t{};
        fill(t, std::vector<int>(std::begin(kQuickCall2), std::end(kQuickCall2)), 1413,
             [](double f) { return f * 0.0275 / 2; });
        // The codes around the mixing frequency belong to no tone.
        t[59][2] = codeText(-66);
        t[60][1] = codeText(90);
        return t;
    }();
    return table;
}

} // namespace

void LoadTwoToneTableB() { g_TwoToneTableB = tableB(); }

void LoadTwoToneTableA() { g_TwoToneTableA = tableA(); }

int TwoToneCodeValue(const QString& code)
{
    const int v = code.mid(2).toInt(nullptr, 16);
    return v >= 0x8000 ? v - 0x10000 : v;
}

std::optional<TwoToneBand> LookUpTwoToneBand(const QString& tenthsKey, bool cneFormat)
{
    if (cneFormat)
        LoadTwoToneTableB();
    else
        LoadTwoToneTableA();
    const auto find = [&](const auto& table) -> std::optional<TwoToneBand> {
        for (size_t i = 1; i < table.size(); ++i)
            if (table[i][0] == tenthsKey)
                return TwoToneBand{TwoToneCodeValue(table[i][1]), TwoToneCodeValue(table[i][2])};
        return std::nullopt;
    };
    return cneFormat ? find(g_TwoToneTableB) : find(g_TwoToneTableA);
}

} // namespace mavek
