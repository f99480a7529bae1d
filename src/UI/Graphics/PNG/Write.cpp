/*
 * Writes a bitmap to a PNG file, either once with the given options or many times in search of the
 * smallest file. One write turns the bitmap into encoded rows and passes them through libpng with
 * the chosen filter, strategy and memory level. The search writes its trials to the destination
 * path itself, compares the file sizes and bases later groups of trials on the best settings so
 * far. As the last trial need not be the best, a final write puts the winner in place. A shared
 * status carries failure or cancellation past the remaining steps.
 */
#include "UI/Graphics/PNG/Write.h"

#include "UI/Graphics/PNG/EncodedRows.h"
#include "Util/Files/File.h"
#include "Util/Object/noncopyable.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <map>

namespace UI::PNG
{
namespace
{

constexpr std::array kFilters{Filter::None, Filter::Sub, Filter::Up, Filter::Average, Filter::Paeth, Filter::All};
constexpr std::array kPredictors{Filter::Sub, Filter::Up, Filter::Average, Filter::Paeth};
constexpr std::array kStrategies{Strategy::Default, Strategy::Filtered, Strategy::RunLength};
constexpr std::array kDistanceLimits{4096u, 5783u, 8192u, 11585u, 16384u, 23170u, 32767u};
constexpr DeflateTuning kThoroughTuning{1032, 458, 458, 8596};

// Accepts either a named filter, used as an index into the table, or a ready-made libpng mask,
// which is larger than any index. Sub and Paeth combined are 0x10 | 0x80 = 0x90 and pass through
// unchanged.
int MaskOf(Filter filter)
{
    constexpr std::array kMasks{PNG_FILTER_NONE, PNG_FILTER_SUB,   PNG_FILTER_UP,
                                PNG_FILTER_AVG,  PNG_FILTER_PAETH, PNG_ALL_FILTERS};
    return filter <= Filter::All ? kMasks[static_cast<size_t>(filter)] : static_cast<int>(filter);
}

int ZlibStrategyOf(Strategy strategy)
{
    if (strategy == Strategy::RunLength)
        return Z_RLE;
    return strategy == Strategy::Filtered ? Z_FILTERED : Z_DEFAULT_STRATEGY;
}

/// Writes one image to one file. Failures are thrown as `LibPngError`.
class Encoder : noncopyable
{
public:
    // Also runs when Write throws, which is how a failed write gives back libpng's memory.
    ~Encoder() { png_destroy_write_struct(&m_pPng, &m_pInfo); }

    void Write(std::FILE* pFile, const Bitmap& bitmap, Depth depth, const WriteOptions& options)
    {
        m_pPng = png_create_write_struct(png_get_libpng_ver(nullptr), nullptr, ThrowError, IgnoreWarning);
        m_pInfo = png_create_info_struct(m_pPng);
        if (!m_pInfo)
            throw LibPngError("Out of memory");

        const EncodedRows rows = EncodedRows::From(bitmap, depth, options);
        png_init_io(m_pPng, pFile);
        // Filters are chosen before the first row, when libpng decides whether it must keep the
        // previous row for them.
        SetCompression(options);
        WriteHeader(bitmap, rows);

        // The encoded rows spend a whole byte on each palette index, and libpng packs them to the
        // bit depth. At 4 bits the indices 3 and 10 become the byte 0x3A.
        png_set_packing(m_pPng);
        // libpng refuses a height of 0 in WriteHeader, which therefore has to come before this
        // division. Ten RGB pixels of 8 bits give 30 bytes, ten palette indices 10.
        const size_t rowSize = rows.m_bytes.size() / bitmap.GetHeight();
        for (size_t y = 0; y < bitmap.GetHeight(); ++y)
            png_write_row(m_pPng, &rows.m_bytes[y * rowSize]);
        png_write_end(m_pPng, m_pInfo);
    }

private:
    void SetCompression(const WriteOptions& options)
    {
        png_set_filter(m_pPng, PNG_FILTER_TYPE_BASE, MaskOf(options.m_filter));
        png_set_compression_strategy(m_pPng, ZlibStrategyOf(options.m_strategy));
        png_set_compression_level(m_pPng, Z_BEST_COMPRESSION);
        png_set_compression_mem_level(m_pPng, static_cast<int>(options.m_memoryLevel));
    }

    void WriteHeader(const Bitmap& bitmap, const EncodedRows& rows)
    {
        png_set_IHDR(m_pPng, m_pInfo, bitmap.GetWidth(), bitmap.GetHeight(), rows.m_bitDepth, rows.m_colorType,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (!rows.m_palette.empty())
            png_set_PLTE(m_pPng, m_pInfo, rows.m_palette.data(), static_cast<int>(rows.m_palette.size()));
        if (rows.m_bFirstEntryTransparent)
        {
            const png_byte alpha = 0;
            // One alpha value covers the first palette entry, and the entries after it count as
            // opaque. This is why the encoder puts the transparent colour first.
            png_set_tRNS(m_pPng, m_pInfo, &alpha, 1, nullptr);
        }
        // Writes out what has been set so far, so palette and transparency must be in place before
        // it.
        png_write_info(m_pPng, m_pInfo);
    }

    png_structp m_pPng = nullptr;
    png_infop m_pInfo = nullptr;
};

Status WriteOnce(const char* path, const Bitmap& bitmap, Depth depth, const WriteOptions& options)
{
    // Empties an existing file at once. If encoding fails later, the incomplete file remains.
    FileHandle pFile(std::fopen(path, "wb"));
    if (!pFile)
        return Status::CannotOpen;

    try
    {
        Encoder().Write(pFile.get(), bitmap, depth, options);
    }
    catch (const LibPngError&)
    {
        return Status::Failed;
    }
    // A full disk may show only now, when the last bytes leave the buffer.
    return std::fclose(pFile.release()) == 0 ? Status::Done : Status::Failed;
}

/// Tries one group of settings after another, keeping whatever makes the file strictly smaller.
/// Once a trial has failed or the search is cancelled, all further steps do nothing.
class SmallestFileSearch
{
public:
    SmallestFileSearch(const char* path, const Bitmap& bitmap, Depth depth, const ProgressCallback& progress,
                       const WriteOptions& options)
        : m_path(path), m_bitmap(bitmap), m_depth(depth), m_progress(progress), m_given(options), m_best(options)
    {}

    Status Run()
    {
        // Finds out before any trial whether the path can be written, and empties the file. The
        // temporary handle closes it again right away.
        if (!FileHandle(std::fopen(m_path, "wb")))
            return Status::CannotOpen;

        TryFiltersAndStrategies();
        TryWithoutPalette();
        ReportNextStep();
        TryPairOfFilters();
        ReportNextStep();
        TryOtherPaletteOrder();
        TryDistanceLimits();
        TryMemoryLevels();
        // Asks about cancelling once more without counting a step, here and before the final
        // write.
        Report();
        TryTuning();
        Report();
        // The path holds the latest trial, whatever its size, so the best settings are written
        // again. After a cancellation that trial is what stays on disk.
        return m_status == Status::Done ? WriteOnce(m_path, m_bitmap, m_depth, m_best) : m_status;
    }

private:
    using FileSize = unsigned long long;

    // Stands in for a size that could not be found, and ranks behind any file below a billion
    // bytes.
    static constexpr FileSize kUnreadableSize = 1'000'000'000;
    static constexpr float kStepCount = 37;
    static constexpr float kPercent = 100;

    void TryFiltersAndStrategies()
    {
        // All 18 combinations start from the given options, so their sizes differ by strategy and
        // filter alone.
        WriteOptions trial = m_given;
        for (const Strategy strategy : kStrategies)
        {
            for (const Filter filter : kFilters)
            {
                ReportNextStep();
                trial.m_strategy = strategy;
                trial.m_filter = filter;
                // Losing sizes are kept as well, because TryPairOfFilters ranks the predictors by
                // them.
                m_filterSizes[strategy][filter] = Try(trial);
            }
        }
    }

    void TryWithoutPalette()
    {
        WriteOptions trial = m_best;
        trial.m_bPalette = false;
        // Set after the trial was copied and before it is measured. If doing without a palette
        // gains nothing, not even on a tie, the best settings allow one.
        m_best.m_bPalette = true;
        Try(trial);
    }

    /// Lets the encoder choose, row by row, between the best predictor and the runner-up.
    void TryPairOfFilters()
    {
        auto ranked = kPredictors;
        auto& sizes = m_filterSizes[m_best.m_strategy];
        // Ranks the predictors by the size they gave under the best strategy, with the filter's
        // own value deciding ties.
        std::ranges::sort(ranked, {}, [&sizes](Filter filter) { return std::pair(sizes[filter], filter); });
        // Where no filter or all filters together did best, a pair of predictors is not tried.
        if (m_best.m_filter != ranked[0])
            return;

        WriteOptions trial = m_best;
        // With Paeth at 900 bytes, Sub at 950 and the others above, this gives the mask of Paeth
        // and Sub. The value is not one of the named filters, and MaskOf later passes it on as it
        // is.
        trial.m_filter = static_cast<Filter>(MaskOf(ranked[0]) | MaskOf(ranked[1]));
        Try(trial);
    }

    void TryOtherPaletteOrder()
    {
        WriteOptions trial = m_best;
        trial.m_bSortPalette = !trial.m_bSortPalette;
        Try(trial);
    }

    void TryDistanceLimits()
    {
        WriteOptions trial = m_best;
        trial.m_bSortPalette = m_given.m_bSortPalette;
        // The filtered strategy takes no short matches at any distance.
        if (trial.m_strategy == Strategy::Filtered)
            trial.m_strategy = Strategy::Default;

        for (const uint32_t limit : kDistanceLimits)
        {
            ReportNextStep();
            trial.m_matchDistanceLimit = limit;
            Try(trial);
        }
    }

    void TryMemoryLevels()
    {
        // Copied once, so these trials differ from one another in the memory level alone, even if
        // one of them becomes the new best.
        WriteOptions trial = m_best;
        for (trial.m_memoryLevel = 1; trial.m_memoryLevel <= MAX_MEM_LEVEL; ++trial.m_memoryLevel)
        {
            ReportNextStep();
            // Earlier trials all used the given level, so it is not measured again. Its step is
            // still counted, which keeps the progress even.
            if (trial.m_memoryLevel != m_given.m_memoryLevel)
                Try(trial);
        }
    }

    void TryTuning()
    {
        WriteOptions trial = m_best;
        trial.m_tuning = kThoroughTuning;
        Try(trial);
    }

    // Writes the file with these settings and returns its size, adopting them if they win. The
    // size is returned for losing trials too.
    FileSize Try(const WriteOptions& trial)
    {
        if (m_status == Status::Done)
            m_status = WriteOnce(m_path, m_bitmap, m_depth, trial);
        if (m_status != Status::Done)
            return kUnreadableSize;

        const FileSize size = Util::File(m_path).GetSize().ValueOr(kUnreadableSize);
        // The best size starts at the largest value there is, so the first measured trial is
        // always adopted.
        if (size < m_bestSize)
        {
            m_bestSize = size;
            m_best = trial;
        }
        return size;
    }

    void ReportNextStep()
    {
        ++m_step;
        Report();
    }

    void Report()
    {
        // The callback gets a percentage and cancels by returning false. Without a callback the
        // search runs through, and after a failure the callback is no longer called.
        if (m_status == Status::Done && m_progress && !m_progress(kPercent * static_cast<float>(m_step) / kStepCount))
            m_status = Status::Cancelled;
    }

    const char* m_path;
    const Bitmap& m_bitmap;
    Depth m_depth;
    const ProgressCallback& m_progress;
    // Stays unchanged as the baseline, while m_best moves on with each improvement.
    const WriteOptions m_given;

    WriteOptions m_best;
    FileSize m_bestSize = std::numeric_limits<FileSize>::max();
    std::map<Strategy, std::map<Filter, FileSize>> m_filterSizes;
    // Starts one below zero so that the first step reports 0 percent and the second 100 × 1 / 37,
    // about 2.7.
    int m_step = -1;
    Status m_status = Status::Done;
};

} // namespace

Status WriteFile(const char* path, const Bitmap& bitmap, Depth depth, SizeSearch search,
                 const ProgressCallback& progress, const WriteOptions& options)
{
    if (search == SizeSearch::On)
        return SmallestFileSearch(path, bitmap, depth, progress, options).Run();
    // A single write neither reports progress nor can be cancelled.
    return WriteOnce(path, bitmap, depth, options);
}

} // namespace UI::PNG
