#pragma once
// One transaction around the writes of a repair that touches several rows:
// committed when the repair says so, rolled back when a failure leaves the
// scope first (the failure goes on), so a repair is written whole or not at
// all.

#include "Globals.h"
#include "platform/Dao.h"
#include "platform/Error.h"

namespace mavek {

class RepairTransaction {
public:
    RepairTransaction()
    {
        if (!g_DB)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);
        g_DB->BeginTrans();
        m_level = g_DB->TransactionLevel();
    }
    ~RepairTransaction()
    {
        if (m_open && g_DB && g_DB->TransactionLevel() >= m_level) {
            try {
                g_DB->Rollback();
            } catch (...) {
            }
        }
    }
    void Commit()
    {
        if (!m_open)
            return;
        m_open = false;
        g_DB->CommitTrans();
    }
    RepairTransaction(const RepairTransaction&) = delete;
    RepairTransaction& operator=(const RepairTransaction&) = delete;

private:
    bool m_open = true;
    int m_level = 0;
};

} // namespace mavek
