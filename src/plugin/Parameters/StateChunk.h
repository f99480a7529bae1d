#pragma once

#include "plugin/Parameters/ElementParam.h"

#include <functional>
#include <span>

/// The bytes in which a host keeps an instance in its project. There is no header. For each element, in order:
///
///     its saved parameters    a float in 4 bytes, a bool in 1, a choice in 4
///     a length                4 bytes
///     the element's own blob
///
/// Each operation answers false if the chunk is shorter or longer than that. UI thread; values are the UI side's.
class StateChunk
{
public:
    /// Hears of each parameter that a load has changed, with its value as the host sees it.
    using ChangeListener = std::function<void(const ElementParam&, float)>;

    explicit StateChunk(std::span<DSP::Element* const> elements) : m_elements(elements) {}

    uint32_t GetSize() const;

    bool Write(std::span<uint8_t> chunk) const { return Write(chunk, Values::Current); }
    bool WriteDefaults(std::span<uint8_t> chunk) const { return Write(chunk, Values::Default); }

    /// A chunk that is cut short or too long changes nothing. Also false if an element refuses its blob; the
    /// elements before it, and that element's values, stay loaded.
    bool Read(std::span<const uint8_t> chunk, const ChangeListener& onChange) const;

    /// Compares the parameters only; floats may differ by `tolerance`.
    bool Compare(std::span<const uint8_t> chunk, float tolerance, bool& equal) const;

    /// What follows that element's blob is not looked at.
    bool ExtractBlob(std::span<const uint8_t> chunk, uint32_t elementIndex, std::vector<uint8_t>& blob) const;

private:
    enum class Values
    {
        Current,
        Default
    };

    bool Write(std::span<uint8_t> chunk, Values values) const;

    /// Whether the chunk holds each element's section and nothing more.
    bool HasLayout(std::span<const uint8_t> chunk) const;

    std::span<DSP::Element* const> m_elements;
};
