#include "data/CurrentNetwork.h"

#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "func/PageFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"

#include <QLabel>

namespace ralun {

namespace {

void switchTo(int16_t network, const std::initializer_list<Recordset*>* only)
{
    TrappedVoid(QStringLiteral("SwitchToSystem"), [&] {
        g_CurrentNetwork = network;
        if (only)
            PointGRSTsAtNewTables(network, *only);
        else
            PointGRSTsAtNewTables(network);
        if (!g_rsNonGridData)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);
        plat::dao::Recordset& rs = *g_rsNonGridData;
        rs.MoveFirst();
        rs.Move(network - 1);
        if (only)
            return;
        if (QLabel* label = ToolbarNetworkNameLabel())
            label->setText(SetNetworkName());
        UpdateMenuTicks();
    });
}

} // namespace

void SwitchToSystem(int16_t network) { switchTo(network, nullptr); }

void SwitchToSystemFor(int16_t network, std::initializer_list<Recordset*> sets) { switchTo(network, &sets); }

} // namespace ralun
