// The editor's two hot paths: drawing an image over the back buffer, and decoding the images when first drawn.

#include "Support/Common/BuildPaths.h"
#include "UI/Graphics/PNG/Decode.h"
#include "UI/Graphics/PixelBuffer.h"
#include "UI/Graphics/Raster/Blit.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <random>

namespace Bench
{
namespace
{

constexpr UI::Size kPanel = {640, 480};

/// A translucent image faded to half over an opaque panel, which takes the blend of every pixel.
void BlitFadedImage(benchmark::State& state)
{
    UI::PixelBuffer source(kPanel), destination(kPanel);
    std::mt19937 random(1);
    for (uint32_t& pixel : source.GetPixels())
        pixel = random();
    for (uint32_t& pixel : destination.GetPixels())
        pixel = random() | 0xFF000000u;
    for (auto _ : state)
    {
        UI::Raster::Blit(std::as_const(source).View(), destination.View(), UI::SourceAlpha::Use, 128);
        benchmark::DoNotOptimize(destination.GetPixels().data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPanel.m_xWidth * kPanel.m_yHeight);
}
BENCHMARK(BlitFadedImage);

/// The editor's largest image, as the build made it.
void DecodePng(benchmark::State& state)
{
    std::ifstream file(Testing::BuildFolder() + "/resources/UI/png/Background.png", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    if (bytes.empty())
    {
        state.SkipWithError("the build has no Background.png");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(UI::PNG::DecodeBitmap(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * std::ssize(bytes));
}
BENCHMARK(DecodePng)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Bench
