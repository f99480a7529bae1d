/*
 * Runs `xwd`, keeps its output whole and reads pixels straight out of those bytes. The constructor
 * checks the size and version and finds where the pixels begin; `Pixel` relies on that and looks
 * up the layout in the header on each call.
 */
#include "UI/Native/X11/ScreenDump.h"

#include "Support/X11/ChildProcess.h"

#include <bit>
#include <stdexcept>
#include <utility>

namespace Testing
{

namespace
{

/// The header's fields, each a big-endian 32-bit word, in their order in the file.
enum HeaderWord
{
    kHeaderSize = 0,
    kFileVersion = 1,
    kWidth = 4,
    kHeight = 5,
    kByteOrder = 7,
    kBitsPerPixel = 11,
    kBytesPerLine = 12,
    kRedMask = 14,
    kGreenMask = 15,
    kBlueMask = 16,
    kColorCount = 19,
    kFieldCount = 25
};

constexpr uint32_t kFileVersionSeven = 7;
constexpr uint32_t kLeastSignificantFirst = 0;
constexpr size_t kWordSize = 4;
constexpr size_t kColorEntrySize = 12;

uint32_t Channel(uint32_t value, uint32_t mask)
{
    // With mask 0xFF00, 0x123456 gives 0x34. A zero mask has no lowest bit to shift by.
    return mask != 0 ? (value & mask) >> std::countr_zero(mask) : 0;
}

} // namespace

ScreenDump ScreenDump::Take(X11Rig& x11)
{
    ChildProcess tool({"xwd", "-root", "-silent"});
    if (!x11.WaitFor([&] { return tool.Collect(); }))
        throw std::runtime_error("the screen dump does not end");
    return ScreenDump(tool.GetOutput());
}

ScreenDump::ScreenDump(std::string bytes) : m_bytes(std::move(bytes))
{
    // The size is tested first, because HeaderField does not check that its word lies within the
    // bytes.
    if (m_bytes.size() < kFieldCount * kWordSize || HeaderField(kFileVersion) != kFileVersionSeven)
        throw std::runtime_error("xwd, of the x11-apps package, gave no screen dump");
    // The colour table lies between the header and the pixels.
    m_pixelsAt = HeaderField(kHeaderSize) + HeaderField(kColorCount) * kColorEntrySize;
    // Widened before multiplying, so that the product is not cut to 32 bits.
    if (m_bytes.size() < m_pixelsAt + size_t{HeaderField(kBytesPerLine)} * HeaderField(kHeight))
        throw std::runtime_error("the screen dump is cut short");
}

uint32_t ScreenDump::HeaderField(int index) const
{
    uint32_t word = 0;
    // The cast keeps bytes of 0x80 and above from being sign-extended.
    for (size_t i = 0; i < kWordSize; ++i)
        word = word << 8 | static_cast<uint8_t>(m_bytes[static_cast<size_t>(index) * kWordSize + i]);
    return word;
}

uint32_t ScreenDump::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || static_cast<uint32_t>(x) >= HeaderField(kWidth) ||
        static_cast<uint32_t>(y) >= HeaderField(kHeight))
        throw std::out_of_range("the point is not on the screen");

    const size_t uBytesPerPixel = HeaderField(kBitsPerPixel) / 8;
    // Rows are stepped by their stored length, which may include padding.
    const size_t uAt = m_pixelsAt + size_t{HeaderField(kBytesPerLine)} * static_cast<size_t>(y) +
                       uBytesPerPixel * static_cast<size_t>(x);
    uint32_t value = 0;
    for (size_t i = 0; i < uBytesPerPixel; ++i)
    {
        const auto byte = static_cast<uint8_t>(m_bytes[uAt + i]);
        // Bytes 56 34 12 00 give 0x123456 when the least significant comes first.
        value =
            HeaderField(kByteOrder) == kLeastSignificantFirst ? value | uint32_t{byte} << (8 * i) : value << 8 | byte;
    }
    return Channel(value, HeaderField(kRedMask)) << 16 | Channel(value, HeaderField(kGreenMask)) << 8 |
           Channel(value, HeaderField(kBlueMask));
}

} // namespace Testing
