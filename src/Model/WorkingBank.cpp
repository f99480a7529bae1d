/*
 * m_pShared decides which bank is read, so each switch between the shared bank and the own one
 * sets or clears it.
 */
#include "Model/WorkingBank.h"

namespace Model
{

void WorkingBank::Share(std::shared_ptr<const Bank> pShared)
{
    m_pShared = std::move(pShared);
    m_own = {};
}

void WorkingBank::Assign(Bank bank)
{
    m_pShared = nullptr;
    m_own = std::move(bank);
}

GestureRecord& WorkingBank::Edit(uint32_t slot)
{
    if (m_pShared)
    {
        m_own = *m_pShared;
        m_pShared = nullptr;
    }
    return m_own[slot];
}

} // namespace Model
