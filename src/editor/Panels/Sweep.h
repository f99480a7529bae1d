#pragma once

#include "Util/Object/uint_range.h"
#include "editor/Controls/Sliders/DoubleSliderGroup.h"

// What the tables of the editor's panels are made of.

namespace UI
{

/// How a range reads, and how its values lie along the track.
struct Scale
{
    const char* unit = nullptr; ///< Null leaves the readouts as they are.
    unsigned decimals = 0;
    checked_float factor;
    bool bLogarithmic = false;
};

inline constexpr Scale kDecibels{.unit = "dB", .decimals = 1};
inline constexpr Scale kPercent{.unit = "%", .decimals = 2, .factor = 100.0f};
inline constexpr Scale kHertz{.unit = "Hz", .bLogarithmic = true};

/// One slider group.
struct Sweep
{
    const char* name;
    const char* label; ///< As ControlLabel takes it.
    DoubleSliderGroup::Style style;
    SweepBinding binding;
    Scale scale;
};

/// The image "Label_Control_<name>".
Image ControlLabel(const char* name);
DoubleSliderGroup* CreateSweep(Window* pParent, Model::Fractavo* pModel, const Sweep& sweep);

/// The two choice parameters behind a range of note values, which its slider cannot write by itself.
struct ChoiceRange
{
    DoubleSlider::Values Get(const Model::GestureManager& gestures) const;
    /// By value: the first write refreshes the slider that the range came from.
    void Set(Model::GestureManager& gestures, uint_range range) const;
    void Flip(Model::GestureManager& gestures) const;

    GestureParamAddress start;
    GestureParamAddress end;
};

/// Connects a group in index mode to the two slots of its parent that do the writing.
void ConnectRangeEdits(DoubleSliderGroup* pGroup, const char* pszChangeSlot, const char* pszFlipSlot);

} // namespace UI
