/*
 * Turns the table rows of the editor's panels into slider groups, and moves ranges of choices
 * between sliders and gesture parameters. Edits of such a range travel by signal to the group's
 * parent, whose slots can write them with ChoiceRange.
 */
#include "editor/Panels/Sweep.h"

#include "Model/GestureManager.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"

namespace UI
{

Image ControlLabel(const char* name)
{
    return PNG::LoadResourceBitmap(String("UI/png/Labels/Label_Control_%1.png").Arg(name));
}

DoubleSliderGroup* CreateSweep(Window* pParent, Model::Fractavo* pModel, const Sweep& sweep)
{
    auto* pGroup = new DoubleSliderGroup(pParent->GetFrame(), pParent, sweep.name, sweep.style,
                                         ControlLabel(sweep.label), pModel, sweep.binding);

    const Scale& scale = sweep.scale;
    pGroup->GetDoubleSlider()->SetLogarithmic(scale.bLogarithmic);
    // Without a unit, the scale's decimals and factor are ignored as well.
    if (scale.unit)
        pGroup->GetDoubleSlider()->SetReadoutFormat({String(scale.unit), scale.decimals, scale.factor});
    return pGroup;
}

DoubleSlider::Values ChoiceRange::Get(const Model::GestureManager& gestures) const
{
    return {gestures.GetGestureParam(start), gestures.GetGestureParam(end)};
}

void ChoiceRange::Set(Model::GestureManager& gestures, uint_range range) const
{
    // The indexes are stored as floats: a range from 2 to 5 writes 2.0, then 5.0.
    gestures.SetGestureParam(start, static_cast<float>(range.start));
    gestures.SetGestureParam(end, static_cast<float>(range.end));
}

void ChoiceRange::Flip(Model::GestureManager& gestures) const
{
    // Only the parameter of the end is passed, so both ends must belong to the same element.
    gestures.FlipGestureParamRange(start, end.param);
}

void ConnectRangeEdits(DoubleSliderGroup* pGroup, const char* pszChangeSlot, const char* pszFlipSlot)
{
    // The slider reports changed ranges, the group reports flips, and the parent must have both
    // slots.
    Object::Connect(pGroup->GetDoubleSlider(), "2sigSnapRangeChanged(const uint_range&)", pGroup->GetParent(),
                    pszChangeSlot);
    Object::Connect(pGroup, "2sigRequestRangeFlip()", pGroup->GetParent(), pszFlipSlot);
}

} // namespace UI
