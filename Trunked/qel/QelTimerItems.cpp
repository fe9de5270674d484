// QEL items 18, 20, 21, 23 and 25 of the current network: the TGI and TGG
// timers of the short data messages (from QEL version 0205), the birdie
// channel map (written only), the fixed data-protocol item (its import sets
// the data-protocol defaults), the audible indicators and call tones, and
// the unanswered-call timer, reverse tone burst and CTCSS/DCS invalid
// confirmation delay.
#include "qel/QelItems.h"
#include "transforms/QelKit.h"

#include "func/Conversions.h"
#include "transforms/AcquisitionItems.h"
#include "transforms/DataProtocolItems.h"
#include "transforms/RangeChecks.h"
#include "transforms/Transforms.h"

#include <array>

namespace ralun {

namespace {

using namespace app::codec;

// --- Item 18 ----------------------------------------------------------------

bool fixedMessageTimers(int v) { return v == 107 || (v >= 200 && v <= 204); }

const FieldTable& messageTimers()
{
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "TGITimer", .kind = Kind::Value},
        {.byte = 1, .bits = 8, .key = "TGGTimer", .kind = Kind::Value},
    };
    return t;
}

// --- Item 21 ----------------------------------------------------------------

constexpr std::array<int, 9> kDataProtocolItem{5, 5, 5, 1, 5, 1, 0xEB, 0x23, 0};

constexpr std::pair<const char*, const char*> kDataProtocolDefaults[] = {
    {"VDPRetries", "5"}, {"VDPWaitAck", "500"},          {"VDPDCITIMER", "500"}, {"VDPAWait", "1"},
    {"VDPBWait", "5"},   {"VDPLeaderTonePreambles", "0"}, {"VDPSYND", "EB23"},    {"VDPLeadOutTone", "0"},
};

// --- Item 23 ----------------------------------------------------------------

bool from209() { return QelVersionNumber() >= 209; }

// The models whose PTT key may start a call from the QEL file's view.
bool pttInitiatesCallModel()
{
    return g_RadioModel == 1 || g_RadioModel == 2 || g_RadioModel == 6 || g_RadioModel == 17;
}

// The layout of the data file's item 23, with the PTT bit written for the
// models that have it (read for every model) and the call tones from 0209.
const FieldTable& indicators()
{
    static const FieldTable t = [] {
        FieldTable f = IndicatorFields();
        f[3].writeIf = pttInitiatesCallModel;
        for (size_t k = 4; k < 8; ++k) {
            f[k].writeIf = from209;
            f[k].readIf = from209;
        }
        return f;
    }();
    return t;
}

// --- Item 25 ----------------------------------------------------------------

const FieldTable& callTimers()
{
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "UnansweredCallTimer", .kind = Kind::Scaled, .emptyFails = true, .factor = 1,
         .validator = InRange<0, 255>, .label = "Unanswered Call Timer", .replacement = "0", .labelTranslated = true},
        {.byte = 5, .bits = 8, .key = "ReverseToneBurst", .kind = Kind::Scaled, .emptyFails = true, .factor = 1,
         .validator = InRange<0, 250>, .label = "Reverse Tone Burst Duration", .replacement = "130",
         .labelTranslated = true},
        {.byte = 6, .bits = 8, .key = "CTCSS_DCSInvalid", .kind = Kind::Scaled, .emptyFails = true, .factor = 4,
         .validator = InRange<0, 250>, .label = "CTCSS Invalid Confirmation Delay", .replacement = "0",
         .labelTranslated = true},
        {.key = "ReverseToneBurstPhaseShift", .kind = Kind::Custom, .readOnly = true,
         .readValue = [](const QString&, const Store& s) { s.set(QStringLiteral("ReverseToneBurstPhaseShift"),
                                                                 QStringLiteral("180")); }},
    };
    return t;
}

} // namespace

bool QELItem18(app::clsItem& item, bool toItem)
{
    return TrunkedTransformAlwaysTrapped("QELItem18 Transformation Function", [&] {
        const int v = QelVersionNumber();
        if (toItem && fixedMessageTimers(v)) {
            SetNumber(item, 5, 0);
            SetNumber(item, 10, 1);
        } else if (v >= 205) {
            // The current network's timers, in both directions.
            WalkFields(item, toItem, messageTimers(), NonGridStore());
        }
    });
}

bool QELItem20(app::clsItem& item, bool toItem)
{
    return TrunkedTransform("QELItem20 Transformation Function", [&] {
        if (toItem)
            WriteBirdieMap(item, QELBirdieCalculation);
    });
}

bool QELItem21(app::clsItem& item, bool toItem)
{
    return TrunkedTransform("QELItem21 Transformation Function", [&] {
        if (toItem) {
            for (size_t k = 0; k < kDataProtocolItem.size(); ++k)
                SetNumber(item, kDataProtocolItem[k], static_cast<int32_t>(k));
            return;
        }
        plat::dao::Recordset& rs = RecordsetOf(g_rsNonGridData);
        rs.Edit();
        for (const auto& [key, value] : kDataProtocolDefaults)
            rs.SetField(QString::fromLatin1(key), QString::fromLatin1(value));
        rs.Update();
    });
}

bool QELItem23(app::clsItem& item, bool toItem)
{
    return TrunkedTransform("QELItem23 Transformation Function",
                            [&] { WalkFields(item, toItem, indicators(), NonGridStore()); });
}

bool QELItem25(app::clsItem& item, bool toItem)
{
    return TrunkedTransform("QELItem25 Transformation Function",
                            [&] { WalkFields(item, toItem, callTimers(), NonGridStore()); });
}

KV_REGISTER_QEL_TRANSFORM(18, QELItem18);
KV_REGISTER_QEL_TRANSFORM(20, QELItem20);
KV_REGISTER_QEL_TRANSFORM(21, QELItem21);
KV_REGISTER_QEL_TRANSFORM(23, QELItem23);
KV_REGISTER_QEL_TRANSFORM(25, QELItem25);

} // namespace ralun
