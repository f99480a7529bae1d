#pragma once

#include "DSP/Element/ElementDispatcher.h"

namespace DSP::PresetState
{

/// Carries the identity of the loaded preset inside the host's project. It does nothing to the audio. UI thread.
class PresetState final : public ElementDispatcher<PresetState>
{
public:
    static constexpr std::uint32_t kStateSize = 1030;

    PresetState(ElementHost& host, std::uint32_t channelLayout, float sampleRate);

    /// The element is kept when all others are rebuilt for a new format.
    bool SupportsFormatChange() const override { return true; }

    // A buffer of any other size is left alone and a state of any other size ignored; neither is a failure.
    std::uint32_t GetStateSize() override { return kStateSize; }
    void GetDefaultState(std::uint32_t size, std::uint8_t* bytes) override;
    bool GetState(std::uint32_t size, std::uint8_t* bytes) override;
    bool SetState(std::uint32_t size, const std::uint8_t* bytes) override;

    /// In native form. Only its first 1023 bytes are saved.
    checked_value<String> m_presetPath;
    checked_uint m_builtInBank;
};

} // namespace DSP::PresetState
