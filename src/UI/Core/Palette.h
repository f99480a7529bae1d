#pragma once

#include "Util/Object/checked_value.h"
#include "Util/Text/String.h"

#include <cstdint>
#include <map>
#include <vector>

namespace UI
{

/// The theme values that widgets look up by name. Each kind has names of its own, which are case-sensitive.
/// The palette has no defaults and notifies nobody: a reader that finds nothing uses its own fallback.
class Palette
{
public:
    void SetColor(const String& name, uint32_t color);
    bool HasColor(const String& name) const;
    checked_uint GetColor(const String& name) const;

    void SetAlpha(const String& name, uint8_t alpha);
    bool HasAlpha(const String& name) const;
    checked_value<uint8_t> GetAlpha(const String& name) const;

    /// An invalid value removes the entry.
    void SetBool(const String& name, checked_value<bool> value);
    bool HasBool(const String& name) const;
    checked_value<bool> GetBool(const String& name) const;

    /// An invalid value removes the entry.
    void SetInt(const String& name, checked_value<int> value);
    bool HasInt(const String& name) const;
    checked_value<int> GetInt(const String& name) const;

    /// These append to `names`, in byte order.
    void GetColorNames(std::vector<String>& names) const;
    void GetAlphaNames(std::vector<String>& names) const;
    void GetBoolNames(std::vector<String>& names) const;
    void GetIntNames(std::vector<String>& names) const;

    /// Whether the product has filled in its colour scheme yet.
    bool IsSchemeApplied() const { return m_bSchemeApplied; }
    void SetSchemeApplied(bool bApplied) { m_bSchemeApplied = bApplied; }

private:
    std::map<String, uint32_t> m_colors;
    std::map<String, uint8_t> m_alphas;
    std::map<String, bool> m_bools;
    std::map<String, int> m_ints;
    bool m_bSchemeApplied = false;
};

} // namespace UI
