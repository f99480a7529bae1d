#pragma once

#include "UI/Graphics/PNG/Bitmap.h"

#include <functional>

namespace UI::PNG
{

/// The row filters that the encoder may choose from. A value beyond `All` is taken as a libpng filter mask.
enum class Filter : uint32_t
{
    None,
    Sub,
    Up,
    Average,
    Paeth,
    All
};

enum class Strategy : uint32_t
{
    Default,
    Filtered,
    RunLength
};

enum class Depth
{
    EightBit,
    SixteenBit ///< Always RGB: no alpha and no palette.
};

enum class SizeSearch
{
    Off,
    On ///< Writes the file some forty times over, starting from the given options, and keeps the smallest.
};

struct DeflateTuning
{
    static constexpr int kNotSet = -1;

    int m_goodLength = kNotSet;
    int m_maxLazyMatch = kNotSet;
    int m_niceLength = kNotSet;
    int m_maxChain = kNotSet;
};

struct WriteOptions
{
    Filter m_filter = Filter::All;
    Strategy m_strategy = Strategy::Default;
    uint32_t m_matchDistanceLimit = 4096; ///< Without effect: libpng has no way to pass it to the compressor.
    uint32_t m_memoryLevel = 9;           ///< 1 to 9.
    DeflateTuning m_tuning;               ///< Without effect, for the same reason.
    bool m_bPalette = true;               ///< Write an indexed image if the colours allow it.
    bool m_bSortPalette = true;           ///< By brightness.
    bool m_bAlwaysAlpha = false;          ///< A true-colour image is RGBA even if it is opaque.
};

/// Is told how far the size search has come, and cancels it by answering false.
using ProgressCallback = std::function<bool(float percent)>;

Status WriteFile(const char* path, const Bitmap& bitmap, Depth depth = Depth::EightBit,
                 SizeSearch search = SizeSearch::Off, const ProgressCallback& progress = {},
                 const WriteOptions& options = {});

} // namespace UI::PNG
