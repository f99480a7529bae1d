#pragma once

#include "Util/Object/checked_value.h"
#include "Util/Text/String.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace UI
{

/// Where a path leads after the file or folder `strOld` has become `strNew`. Only whole components match.
inline String PathAfterRename(const String& strPath, const String& strOld, const String& strNew)
{
    if (strPath == strOld)
        return strNew;
    return strPath.StartsWith(strOld + "/") ? strNew + strPath.Mid(strOld.GetLength()) : strPath;
}

/// Distinct paths in the order in which they were added.
class PathList
{
public:
    const std::vector<String>& Get() const { return m_paths; }
    bool IsEmpty() const { return m_paths.empty(); }
    bool Contains(const String& strPath) const { return std::ranges::find(m_paths, strPath) != m_paths.end(); }
    checked_value<String> GetLast() const { return IsEmpty() ? checked_value<String>() : m_paths.back(); }

    /// False if it was there already.
    bool Add(const String& strPath)
    {
        const bool bNew = !Contains(strPath);
        if (bNew)
            m_paths.push_back(strPath);
        return bNew;
    }

    void Remove(const String& strPath) { std::erase(m_paths, strPath); }
    void Clear() { m_paths.clear(); }

    void Assign(const std::vector<String>& paths)
    {
        Clear();
        for (const String& strPath : paths)
            Add(strPath);
    }

    void FollowRename(const String& strOld, const String& strNew)
    {
        for (const String& strPath : std::exchange(m_paths, {}))
            Add(PathAfterRename(strPath, strOld, strNew));
    }

private:
    std::vector<String> m_paths;
};

} // namespace UI
