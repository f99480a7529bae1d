/*
 * Converts UTF-8, UTF-16 and Mac Roman to and from UTF-32, which stands between them, so two steps
 * lead from one encoding to another. Functions that can fail return no value at the first fault
 * and drop what they had converted; empty input succeeds with an empty result. IsCharacter is the
 * shared test that keeps surrogates and codes above 0x10FFFF out.
 */
#include "Util/Text/Unicode.h"

#include <algorithm>
#include <array>
#include <bit>

namespace Util::Unicode
{
namespace
{

constexpr char32_t kAsciiEnd = 0x80;
// Both surrogate ranges hold 0x400 codes and start at a multiple of that, so clearing the low ten
// bits tells which range a unit belongs to.
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogatesEnd = 0xE000;
constexpr char32_t kBasicPlaneEnd = 0x10000;
constexpr char32_t kUnicodeEnd = 0x110000;
constexpr unsigned kSurrogateBits = 10;
constexpr char32_t kSurrogateMask = (1 << kSurrogateBits) - 1;

constexpr unsigned kContinuationBits = 6;
constexpr char32_t kContinuationMask = (1 << kContinuationBits) - 1;
constexpr char32_t kContinuationMark = 0x80;

/// By the number of continuation bytes that follow.
constexpr std::array<char32_t, 4> kLeadMarks{0x00, 0xC0, 0xE0, 0xF0};
constexpr std::array<char32_t, 3> kSequenceLimits{kAsciiEnd, 0x800, kBasicPlaneEnd};

// The character at index i stands for byte 0x80 + i. Both directions use the table, so the order
// counts and no character may occur twice.
constexpr std::u32string_view kMacRomanUpperHalf = U"ÄÅÇÉÑÖÜáàâäãåçéèêëíìîïñóòôöõúùûü"
                                                   U"†°¢£§•¶ß®©™´¨≠ÆØ∞±≤≥¥µ∂∑∏π∫ªºΩæø"
                                                   U"¿¡¬√ƒ≈∆«»…\u00A0ÀÃÕŒœ–—“”‘’÷◊ÿŸ⁄€‹›ﬁﬂ"
                                                   U"‡·‚„‰ÂÊÁËÈÍÎÏÌÓÔ\uF8FFÒÚÛÙıˆ˜¯˘˙˚¸˝˛ˇ";
// DecodeMacRoman indexes the table without a check, so it must cover all 128 upper bytes.
static_assert(kMacRomanUpperHalf.size() == kAsciiEnd);

bool IsCharacter(char32_t code)
{
    return code < kHighSurrogates || (code >= kSurrogatesEnd && code < kUnicodeEnd);
}

std::size_t ContinuationsFor(char32_t character)
{
    // Counts the limits at or below the character: 0x20AC lies past 0x80 and 0x800, which makes 2.
    return std::ranges::upper_bound(kSequenceLimits, character) - kSequenceLimits.begin();
}

std::optional<char32_t> TakeUTF8Character(std::string_view& bytes)
{
    const auto lead = static_cast<unsigned char>(bytes.front());
    // An ASCII byte has no leading ones but is one byte long. A stray continuation byte has one,
    // and so passes as length 1 until the last test.
    const auto length = static_cast<std::size_t>(std::max(std::countl_one(lead), 1));
    if (length > kLeadMarks.size() || length > bytes.size())
        return {};

    // XOR strips the length mark from the lead byte: E2 82 AC starts as 2, grows to 0x82 and ends
    // as 0x20AC.
    char32_t character = lead ^ kLeadMarks[length - 1];
    for (const unsigned char byte : bytes.substr(1, length - 1))
    {
        if ((byte & ~kContinuationMask) != kContinuationMark)
            return {};
        character = character << kContinuationBits | (byte & kContinuationMask);
    }
    bytes.remove_prefix(length);

    // The length test refuses both overlong forms and a stray continuation byte.
    if (!IsCharacter(character) || ContinuationsFor(character) != length - 1)
        return {};
    return character;
}

bool StartsWithSurrogatePair(std::u16string_view units)
{
    return units.size() > 1 && (units[0] & ~kSurrogateMask) == kHighSurrogates &&
           (units[1] & ~kSurrogateMask) == kLowSurrogates;
}

} // namespace

std::optional<std::u32string> DecodeUTF8(std::string_view bytes)
{
    std::u32string characters;
    while (!bytes.empty())
    {
        const auto character = TakeUTF8Character(bytes);
        if (!character)
            return {};
        characters += *character;
    }
    return characters;
}

std::optional<std::u32string> DecodeUTF16(std::u16string_view units)
{
    std::u32string characters;
    for (; !units.empty(); units.remove_prefix(1))
    {
        char32_t character = units.front();
        if (StartsWithSurrogatePair(units))
        {
            // The loop header removes the second unit. D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600; an unpaired surrogate stays as it is and fails the next test.
            units.remove_prefix(1);
            character = kBasicPlaneEnd + ((character & kSurrogateMask) << kSurrogateBits) + (units[0] & kSurrogateMask);
        }
        if (!IsCharacter(character))
            return {};
        characters += character;
    }
    return characters;
}

std::u32string DecodeMacRoman(std::string_view bytes)
{
    std::u32string characters;
    for (const unsigned char byte : bytes)
        characters += byte < kAsciiEnd ? byte : kMacRomanUpperHalf[byte - kAsciiEnd];
    return characters;
}

std::optional<std::string> EncodeUTF8(std::u32string_view characters)
{
    std::string bytes;
    for (const char32_t character : characters)
    {
        if (!IsCharacter(character))
            return {};
        std::size_t left = ContinuationsFor(character);
        // For 0x20AC `left` is 2: the lead byte is E0 | 2, and the loop then adds 82 and AC,
        // highest bits first.
        bytes += static_cast<char>(kLeadMarks[left] | character >> (left * kContinuationBits));
        while (left-- > 0)
            bytes +=
                static_cast<char>(kContinuationMark | (character >> (left * kContinuationBits) & kContinuationMask));
    }
    return bytes;
}

std::optional<std::string> EncodeMacRoman(std::u32string_view characters)
{
    std::string bytes;
    for (const char32_t character : characters)
    {
        if (character < kAsciiEnd)
            bytes += static_cast<char>(character);
        else if (const auto index = kMacRomanUpperHalf.find(character); index != std::u32string_view::npos)
            bytes += static_cast<char>(kAsciiEnd + index);
        else
            return {};
    }
    return bytes;
}

std::u16string EncodeUTF16(std::u32string_view characters)
{
    std::u16string units;
    for (const char32_t character : characters)
    {
        if (character < kBasicPlaneEnd)
        {
            units += static_cast<char16_t>(character);
            continue;
        }
        units += static_cast<char16_t>(kHighSurrogates + ((character - kBasicPlaneEnd) >> kSurrogateBits));
        // No subtraction is needed here, since 0x10000 has no bits under the mask: 0x1F600 gives
        // D83D and then DE00.
        units += static_cast<char16_t>(kLowSurrogates + (character & kSurrogateMask));
    }
    return units;
}

} // namespace Util::Unicode
