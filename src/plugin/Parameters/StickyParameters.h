#pragma once

#include "Util/System/Preferences.h"
#include "plugin/Parameters/ElementParam.h"

#include <span>

/// Parameters that follow the user and not the project: they live in the preferences, and the instance that saved
/// last decides how the next one starts. UI thread.
class StickyParameters
{
public:
    StickyParameters(std::span<DSP::Element* const> elements, Util::Preferences& settings);

    void Save() const;
    /// A parameter without a stored value gets its default.
    void Restore() const;

private:
    static String GetStickyFloatKey(const ElementParam& param) { return MakeKey("%1.%2.Float.%3", param); }
    static String GetStickyBoolKey(const ElementParam& param) { return MakeKey("%1.%2.Bool.%3", param); }
    static String GetStickyEnumKey(const ElementParam& param) { return MakeKey("%1.%2.Enum.%3", param); }
    static String MakeKey(const String& pattern, const ElementParam& param);

    std::vector<ElementParam> m_params;
    Util::Preferences& m_settings;
};
