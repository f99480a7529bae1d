#pragma once

#include "Model/Bank.h"

#include <memory>

namespace Model
{

/// The bank that a gesture manager edits. Loaded from a bank that instances share, it reads that one until its first
/// edit and only then takes a copy of its own, so that an instance that only plays keeps no bank of its own: a bank is
/// 2 MB to copy and to touch. UI thread.
class WorkingBank
{
public:
    /// Reads `pShared`, which never changes, until the first edit.
    void Share(std::shared_ptr<const Bank> pShared);
    void Assign(Bank bank);

    const Bank& Get() const { return m_pShared ? *m_pShared : m_own; }
    const GestureRecord& operator[](uint32_t slot) const { return Get()[slot]; }
    /// The slot to change, in the bank's own copy, which is taken first if need be.
    GestureRecord& Edit(uint32_t slot);

private:
    std::shared_ptr<const Bank> m_pShared; ///< null once the bank has a copy of its own
    Bank m_own;
};

} // namespace Model
