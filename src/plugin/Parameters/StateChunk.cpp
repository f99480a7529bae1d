/*
 * Reads and writes a chunk that holds, for each element in turn, its saved parameters, a four-byte
 * length and a blob of that length. Nothing in it names an element or a parameter, so writing and
 * reading must walk the same elements and the same SavedParams. The small helpers consume a span
 * from the front, and TakeSection is the single walk behind Read, HasLayout, Compare and
 * ExtractBlob, which differ in what they do with each value.
 */
#include "plugin/Parameters/StateChunk.h"

#include "DSP/Element/Element.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

namespace
{

using DSP::ParamSide;
using Word = ElementParam::Word;
using Blob = std::span<const uint8_t>;

static_assert(std::endian::native == std::endian::little, "a value is stored as the first bytes of its word");

constexpr size_t kLengthWidth = sizeof(uint32_t);

size_t WidthOf(const ElementParam& param)
{
    return param.type == ElementParam::Type::Bool ? 1 : sizeof(Word);
}

// This filter is part of the layout: changing a parameter's persistence moves all bytes behind it.
std::vector<ElementParam> SavedParams(DSP::Element& element)
{
    std::vector<ElementParam> params = ElementParam::AllOf(element);
    std::erase_if(params, [](const ElementParam& param) {
        return param.GetInfo().persistence != DSP::ElementParamInfo::Persistence::StateChunk;
    });
    return params;
}

/// Cuts `count` bytes off the front of `rest`, if there are so many.
template <class Byte>
std::optional<std::span<Byte>> Take(std::span<Byte>& rest, size_t count)
{
    if (count > rest.size())
        return std::nullopt;
    // The shortened span is stored in `rest` while the old one is cut to its front. Taking 4 of 10
    // bytes returns bytes 0 to 3 and leaves 6. A refusal leaves `rest` as it was.
    return std::exchange(rest, rest.subspan(count)).first(count);
}

bool PutWord(std::span<uint8_t>& rest, Word word, size_t width)
{
    const auto place = Take(rest, width);
    if (place)
        std::memcpy(place->data(), &word, width);
    return place.has_value();
}

std::optional<Word> TakeWord(Blob& rest, size_t width)
{
    const auto bytes = Take(rest, width);
    if (!bytes)
        return std::nullopt;
    // A bool fills only the lowest byte, so the others must start at zero.
    Word word = 0;
    std::memcpy(&word, bytes->data(), width);
    return word;
}

/// Hands each value of one element's section to `onValue`, and answers the section's blob.
template <class OnValue>
std::optional<Blob> TakeSection(Blob& rest, DSP::Element& element, OnValue onValue)
{
    for (const ElementParam& param : SavedParams(element))
    {
        const auto word = TakeWord(rest, WidthOf(param));
        if (!word)
            return std::nullopt;
        // Any nonzero byte becomes 1, so that it compares equal to the word of a bool that is on.
        // Values are handed over before the rest of the section is known to be complete.
        onValue(param, param.type == ElementParam::Type::Bool ? Word{*word != 0} : *word);
    }
    const auto length = TakeWord(rest, kLengthWidth);
    // A length of 0 gives an empty blob, which differs from the missing one that marks a chunk cut
    // short.
    return length ? Take(rest, *length) : std::nullopt;
}

// A default chunk holds zeros for an element that has no default blob. That is nothing to load, and no fault.
bool LoadBlob(DSP::Element& element, Blob blob)
{
    // The zeros are looked at only after the element has refused the blob.
    return blob.empty() || element.SetState(static_cast<uint32_t>(blob.size()), blob.data()) ||
           std::ranges::all_of(blob, [](uint8_t byte) { return byte == 0; });
}

} // namespace

// Must add up what Write puts down. Three floats, one bool and a blob of 16 bytes make 12 + 1 + 4
// + 16 = 33.
uint32_t StateChunk::GetSize() const
{
    size_t size = 0;
    for (DSP::Element* pElement : m_elements)
    {
        for (const ElementParam& param : SavedParams(*pElement))
            size += WidthOf(param);
        size += kLengthWidth + pElement->GetStateSize();
    }
    return static_cast<uint32_t>(size);
}

// Succeeds only if the chunk is filled exactly. A chunk that is too short or too long fails, with
// the bytes that did fit already written.
bool StateChunk::Write(std::span<uint8_t> chunk, Values values) const
{
    for (DSP::Element* pElement : m_elements)
    {
        for (const ElementParam& param : SavedParams(*pElement))
        {
            const Word word = values == Values::Default ? param.GetDefaultWord() : param.GetWord(ParamSide::UI);
            if (!PutWord(chunk, word, WidthOf(param)))
                return false;
        }

        const uint32_t length = pElement->GetStateSize();
        const auto blob = PutWord(chunk, length, kLengthWidth) ? Take(chunk, length) : std::nullopt;
        if (!blob)
            return false;
        if (blob->empty())
            continue;

        // Bytes that the element leaves alone thus hold zero and not what the host's buffer held
        // before. LoadBlob counts on this for an element without a default blob.
        std::ranges::fill(*blob, 0);
        if (values == Values::Default)
            pElement->GetDefaultState(length, blob->data());
        else
            pElement->GetState(length, blob->data());
    }
    return chunk.empty();
}

bool StateChunk::Read(std::span<const uint8_t> chunk, const ChangeListener& onChange) const
{
    // A host that is told that the load failed must find the instance as it was, so the layout is checked whole
    // before anything is set. Were the bank loaded and the preset's record that follows it not, the editor would
    // show the earlier preset over this bank, and saving would overwrite that preset.
    if (!HasLayout(chunk))
        return false;

    const auto load = [&](const ElementParam& param, Word word) {
        // The old word must be read before the new one is stored. Each value is set, but the
        // listener hears only of real changes, and by then the element already holds the new
        // value.
        const Word old = param.GetWord(ParamSide::UI);
        param.SetWord(ParamSide::UI, word);
        if (!param.AreEqual(old, word))
            onChange(param, param.ToHost(word));
    };

    for (DSP::Element* pElement : m_elements)
    {
        // An element's parameters are set before its own blob is loaded, and before the next
        // element is touched.
        const auto blob = TakeSection(chunk, *pElement, load);
        if (!blob || !LoadBlob(*pElement, *blob))
            return false;
    }
    return chunk.empty();
}

// Walks the chunk with a callback that does nothing. The span is passed by value, so Read still
// starts at the front afterwards.
bool StateChunk::HasLayout(std::span<const uint8_t> chunk) const
{
    for (DSP::Element* pElement : m_elements)
    {
        if (!TakeSection(chunk, *pElement, [](const ElementParam&, Word) {}))
            return false;
    }
    return chunk.empty();
}

// The result tells whether the chunk could be read, and `equal` whether its parameters match.
// Blobs are stepped over without being compared.
bool StateChunk::Compare(std::span<const uint8_t> chunk, float tolerance, bool& equal) const
{
    equal = true;
    const auto compare = [&](const ElementParam& param, Word word) {
        const Word current = param.GetWord(ParamSide::UI);
        const bool isFloat = param.type == ElementParam::Type::Float;
        // Only floats get the tolerance, and a difference equal to it still matches: with 0.25, a
        // 1.0 matches 1.25 but not 1.5. The walk goes on after a mismatch, because the layout
        // still has to be checked.
        if (isFloat ? std::abs(param.ToHost(current) - param.ToHost(word)) > tolerance : current != word)
            equal = false;
    };

    for (DSP::Element* pElement : m_elements)
    {
        if (!TakeSection(chunk, *pElement, compare))
            return false;
    }
    return chunk.empty();
}

bool StateChunk::ExtractBlob(std::span<const uint8_t> chunk, uint32_t elementIndex, std::vector<uint8_t>& blob) const
{
    for (uint32_t index = 0; index < m_elements.size(); ++index)
    {
        // Sections have no fixed offset, so all earlier ones must be walked to reach the one
        // wanted. What follows it is not examined, and `blob` is left untouched on failure.
        const auto found = TakeSection(chunk, *m_elements[index], [](const ElementParam&, Word) {});
        if (!found)
            return false;
        if (index == elementIndex)
        {
            blob.assign(found->begin(), found->end());
            return true;
        }
    }
    return false;
}
