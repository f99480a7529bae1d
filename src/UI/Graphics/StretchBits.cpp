/*
 * Scales pixels by averaging: for a destination pixel it picks a run of source columns and a run
 * of source rows, and writes the mean of the rectangle where they cross. The column runs are
 * worked out once, before the loop over rows, because they do not depend on the row. Rows are
 * written from the top down, since a row may be copied from the one above it.
 */
#include "UI/Graphics/StretchBits.h"

#include "UI/Graphics/Raster/Blend.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace UI
{
namespace
{

/// The source rows, or columns, that make up one of the destination; both ends included.
struct Block
{
    int m_first = 0;
    int m_last = -1;

    bool operator==(const Block&) const = default;
};

// Takes the span of source that the pixel covers, moved back by half a pixel, and rounds both ends
// to indices. Halving 8 to 4 gives 0, 1-2, 3-4 and 5-6; doubling 2 to 4 gives 0, 0, 1 and 1. Both
// counts must be above zero, for the division and for the clamp.
Block BlockOf(int index, int sourceCount, int destinationCount)
{
    const float scale = static_cast<float>(sourceCount) / static_cast<float>(destinationCount);
    const float start = (static_cast<float>(index) - 0.5f) * scale;
    const float end = start + scale;
    const auto nearest = [=](float at) { return std::clamp(static_cast<int>(std::lround(at)), 0, sourceCount - 1); };

    Block block{nearest(start), nearest(end)};
    // Neighbouring spans share a rounded end, so one end is dropped: the first if the middle of
    // the span has reached the last, otherwise the last. At least one index remains.
    if (block.m_first != block.m_last)
    {
        const auto last = static_cast<float>(block.m_last);
        if (end - last >= last - start)
            ++block.m_first;
        else
            --block.m_last;
    }
    return block;
}

uint32_t Average(ConstPixelView block)
{
    const auto [width, height] = block.m_size;
    if (width == 1 && height == 1)
        return block.At(0, 0);

    uint64_t alpha = 0;
    uint64_t red = 0;
    uint64_t green = 0;
    uint64_t blue = 0;
    for (int y = 0; y < height; ++y)
    {
        for (const uint32_t pixel : block.Row(y))
        {
            alpha += AlphaOf(pixel);
            red += RedOf(pixel);
            green += GreenOf(pixel);
            blue += BlueOf(pixel);
        }
    }

    const float share = 1.0f / static_cast<float>(std::max(width * height, 1));
    const auto mean = [share](uint64_t sum) { return Raster::RoundToEven(static_cast<float>(sum) * share); };
    return MakeColor(mean(alpha), mean(red), mean(green), mean(blue));
}

void StretchRow(ConstPixelView source, const Block& rows, std::span<const Block> columns,
                std::span<uint32_t> destination)
{
    for (size_t x = 0; x < destination.size(); ++x)
    {
        const Block& block = columns[x];
        destination[x] = Average(source.Crop({block.m_first, block.m_last, rows.m_first, rows.m_last}));
    }
}

} // namespace

void StretchBits(const shared_ptr<DIBits>& pSource, const Rect& sourceRect, const shared_ptr<DIBits>& pDestination,
                 const Rect& destinationRect)
{
    if (!pSource || !pDestination)
        return;
    pDestination->SetHasAlpha(pSource->HasAlpha());
    StretchBitsCore(pSource->View().Crop(sourceRect), pDestination->View().Crop(destinationRect));
}

void StretchBitsCore(ConstPixelView source, PixelView destination)
{
    if (!source.m_size.HasArea())
        return;

    // Every row takes the same columns.
    const int width = destination.m_size.m_xWidth;
    std::vector<Block> columns(static_cast<size_t>(std::max(width, 0)));
    for (int x = 0; x < width; ++x)
        columns[static_cast<size_t>(x)] = BlockOf(x, source.m_size.m_xWidth, width);

    // Enlarging repeats each row many times over, and a copy is much cheaper than averaging it again.
    Block previous;
    for (int y = 0; y < destination.m_size.m_yHeight; ++y)
    {
        const Block rows = BlockOf(y, source.m_size.m_yHeight, destination.m_size.m_yHeight);
        // Equal row blocks give equal pixels because the columns are shared. The check on y also
        // keeps Row(y - 1) from being asked for row -1.
        if (y > 0 && rows == previous)
            std::ranges::copy(destination.Row(y - 1), destination.Row(y).begin());
        else
            StretchRow(source, rows, columns, destination.Row(y));
        previous = rows;
    }
}

} // namespace UI
