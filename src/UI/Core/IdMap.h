#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace UI
{

/// Records under small ids, from 1, that are reused once free. It is made to be walked while callbacks add and remove
/// records: a `Handle` names one record for good, and finds nothing once that is gone, even if its id is in use again.
template <class Record>
class IdMap
{
public:
    struct Handle
    {
        uint32_t uId = 0;
        uint64_t uSerial = 0;
    };

    uint32_t NextFreeId() const
    {
        uint32_t uId = 1;
        for (auto it = m_entries.begin(); it != m_entries.end() && it->first == uId; ++it)
            ++uId;
        return uId;
    }

    uint32_t Add(Record record)
    {
        const uint32_t uId = NextFreeId();
        m_entries.emplace(uId, Entry{std::move(record), ++m_uLastSerial});
        return uId;
    }

    /// One that finds nothing if the id is free.
    Handle HandleOf(uint32_t uId) const
    {
        const auto it = m_entries.find(uId);
        return {uId, it != m_entries.end() ? it->second.uSerial : 0};
    }

    Record* Find(const Handle& handle)
    {
        const auto it = m_entries.find(handle.uId);
        return it != m_entries.end() && it->second.uSerial == handle.uSerial ? &it->second.record : nullptr;
    }

    /// In the order of their ids.
    template <class Predicate>
    std::vector<Handle> Select(Predicate predicate) const
    {
        std::vector<Handle> handles;
        for (const auto& [uId, entry] : m_entries)
        {
            if (predicate(entry.record))
                handles.push_back({uId, entry.uSerial});
        }
        return handles;
    }

    void Remove(const Handle& handle)
    {
        if (Find(handle))
            m_entries.erase(handle.uId);
    }

    /// Returns what it removed.
    template <class Predicate>
    std::vector<Handle> RemoveIf(Predicate predicate)
    {
        std::vector<Handle> handles = Select(predicate);
        for (const Handle& handle : handles)
            Remove(handle);
        return handles;
    }

private:
    struct Entry
    {
        Record record;
        uint64_t uSerial;
    };

    std::map<uint32_t, Entry> m_entries;
    uint64_t m_uLastSerial = 0;
};

} // namespace UI
