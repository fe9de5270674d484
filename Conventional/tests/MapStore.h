#pragma once
// A store of the field codec over a plain map, for tests that walk field
// tables without the working database. A key without a value reads "X", as
// the static-data table does.
#include "transforms/FieldCodec.h"

#include <QMap>

namespace mavektest {

struct MapStore {
    QMap<QString, QString> values;
    mavek::codec::Store store()
    {
        return {[this](const QString& k) { return values.value(k, QStringLiteral("X")); },
                [this](const QString& k, const QString& v) { values[k] = v; }};
    }
};

} // namespace mavektest
