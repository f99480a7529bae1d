#pragma once

#include "Model/Bank.h"

#include <cstdint>
#include <vector>

namespace Testing
{

inline constexpr uint8_t kEveryEffectStutterNote = 60, kEveryEffectGeneratorNote = 72;

/// Two gestures with all their effects on: a stutter and a generator, on the notes above.
Model::Bank EveryEffectBank();

/// The model's state chunk that holds `bank`, with `currentSlot` chosen, as a host would hand it to the core.
std::vector<uint8_t> ModelStateOf(const Model::Bank& bank, uint32_t currentSlot = kEveryEffectStutterNote);

} // namespace Testing
