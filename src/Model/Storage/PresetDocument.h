#pragma once

#include "Model/Bank.h"
#include "Model/Storage/XmlText.h"

#include <string>
#include <string_view>

// The XML form of a preset. It holds only what a gesture of each type uses, and only values that are not the default:
//
//     <FractavoPreset PresetType="0" PresetVer="12" PluginVer="1050" PluginBuild="593">
//         <Global GlobalFilter="0.500000" />
//         <Gesture Note="60" Type="1" Name="Roll">
//             <LengthList NumLengths="1" StartIndex="0" EndIndex="0"> <Length ... /> </LengthList>
//             <Elements>
//                 <Lowpass> <Param Type="Bool" ElementID="6" ParamID="0" Value="1" /> </Lowpass>

namespace DSP::Fractavo
{
class GestureEngine;
}

namespace Model
{

struct Preset
{
    Bank bank;
    checked_float globalFilterPosition;
};

/// A document beyond these is refused before it is parsed. The writer makes five levels and at most four attributes an
/// element; the largest preset that it can write has 84,099 nodes and 329,479 attributes.
inline constexpr XmlLimits kPresetLimits{
    .depth = 64, .nodes = 1'000'000, .attributesPerElement = 32, .attributes = 2'000'000};

/// The engine gives the elements' names.
std::string WritePresetDocument(const Preset& preset, const GestureRecord& defaults,
                                const DSP::Fractavo::GestureEngine& engine);

/// False for a document that is damaged or too old. Every gesture has passed CheckAndRepair.
[[nodiscard]] bool ReadPresetDocument(std::string_view text, const GestureRecord& defaults, Preset& preset);

} // namespace Model
