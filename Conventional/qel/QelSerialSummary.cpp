// QEL items 39 and 50, the radio serial number (its offset from 10000000
// in three bytes); QEL item 40, the ESSN, of which a file gives only whether
// one is set; QEL item 43, the memory summary of counts and lengths (the
// program's dynamic-memory table), built only; QEL item 49, read and not
// kept.
#include "qel/QelItems.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "qel/QelFrame.h"
#include "nls/NLS.h"
#include "transforms/DynamicMemoryItems.h"
#include "transforms/SerialNumberItems.h"
#include "transforms/Transforms.h"

#include <cstdint>

namespace mavek {

namespace {

const QString kSerialNumberKey = QStringLiteral("txtRadioSerialNumber");
const QString kESSNKey = QStringLiteral("txtESSN");

// The serial numbers the item can carry: 10000000 and the 24 bits above it.
constexpr int32_t kSerialBase = 10000000;
constexpr int32_t kSerialLast = kSerialBase + 0xFFFFFF;

// A number in bytes 0 to 2, most significant first. A byte above 255 (a
// number wider than 24 bits) is refused by SetByte and stays 0.
void writeThreeBytes(app::clsItem& item, int32_t value)
{
    QString low, middle, high;
    SplitIntoThreeBytes(value, low, middle, high);
    item.SetByte(high, true, 0, 0, 8);
    item.SetByte(middle, true, 1, 0, 8);
    item.SetByte(low, true, 2, 0, 8);
}

// The first `count` bytes of the item must be there: a file whose item is
// shorter fails the item.
void requireBytes(const app::clsItem& item, int32_t count)
{
    if (item.ByteCount() < count)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange,
                    QStringLiteral("The item holds %1 bytes of its %2").arg(item.ByteCount()).arg(count));
}

int32_t byteAt(const app::clsItem& item, int32_t position) { return item.GetByte(true, position, 0, 8).toInt(); }

void writeSerialNumber(app::clsItem& item)
{
    const QString stored = GetStaticData(kSerialNumberKey);
    const int32_t serial = stored == QLatin1String("X") ? kSerialBase : plat::TextToWhole<int32_t>(stored);
    // A number the item cannot carry goes as 0.
    writeThreeBytes(item, serial >= kSerialBase && serial <= kSerialLast ? serial - kSerialBase : 0);
}

void readSerialNumber(const app::clsItem& item)
{
    requireBytes(item, 3);
    const int32_t offset = byteAt(item, 0) * 65536 + byteAt(item, 1) * 256 + byteAt(item, 2);
    SetStaticData(kSerialNumberKey, QString::number(kSerialBase + offset));
}

void writeESSN(app::clsItem& item)
{
    const QString stored = GetStaticData(kESSNKey);
    // Only an ESSN entered as a number goes into the file.
    if (stored == QLatin1String("X") || stored == NLSFmt(QStringLiteral("SET")) ||
        stored == NLSFmt(QStringLiteral("NOT SET")))
        return;
    writeThreeBytes(item, plat::TextToWhole<int32_t>(stored));
}

void readESSN(const app::clsItem& item)
{
    requireBytes(item, 1);
    // The number is not taken: the configuration holds no ESSN bytes of its
    // own to write back. It is set when any of its 24 bits is (a small ESSN
    // has a high byte of 0).
    bool set = false;
    for (int32_t i = 0; i < 3 && i < item.ByteCount(); ++i)
        set = set || byteAt(item, i) != 0;
    SetStaticData(kESSNKey, NLSFmt(set ? QStringLiteral("SET") : QStringLiteral("NOT SET")));
    SetStaticData(QString::fromLatin1(kESSNItemBytesKey), QString());
}

} // namespace

bool TransformQELItem39(app::clsItem& item, bool bToItem)
{
    return qel::RunQelTransform(39, [&] { bToItem ? writeSerialNumber(item) : readSerialNumber(item); });
}

bool TransformQELItem40(app::clsItem& item, bool bToItem)
{
    return qel::RunQelTransform(40, [&] { bToItem ? writeESSN(item) : readESSN(item); });
}

bool TransformQELItem43(app::clsItem& item, bool bToItem)
{
    return qel::RunQelTransform(43, [&] {
        // The DTMF emergency sequence is a memory entry of the versions
        // "0302" to "0499" only.
        if (bToItem)
            WriteDynamicMemoryTable(item, qel::VersionFrom("0302") && !qel::VersionFrom("0500"));
    });
}

bool TransformQELItem49(app::clsItem& item, bool bToItem)
{
    // Its first two bytes are read, and nothing of it is kept; it is never
    // written.
    return qel::RunQelTransform(49, [&] {
        if (!bToItem)
            requireBytes(item, 2);
    });
}

KV_REGISTER_QEL_TRANSFORM(39, TransformQELItem39);
KV_REGISTER_QEL_TRANSFORM(40, TransformQELItem40);
KV_REGISTER_QEL_TRANSFORM(43, TransformQELItem43);
KV_REGISTER_QEL_TRANSFORM(49, TransformQELItem49);

} // namespace mavek
