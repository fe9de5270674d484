#include "transforms/FieldCodec.h"

#include "data/DataFunc.h"

namespace mavek::codec {

Store StaticData()
{
    return {[](const QString& key) { return GetStaticData(key); },
            [](const QString& key, const QString& value) { SetStaticData(key, value); }};
}

} // namespace mavek::codec
