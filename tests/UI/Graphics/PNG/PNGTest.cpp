/*
 * Writes images as PNG files and reads them back through the strict, tolerant, in-memory and
 * resource paths. Encode writes to the one path that the tests share and returns the file's bytes,
 * and Decode turns such bytes into pixels. Because each write replaces the last file, a test that
 * reads Path() sees whatever was encoded most recently. The damage tests cut such files short, and
 * the resource tests go through a cache that outlives a single call.
 */
#include "UI/Graphics/PNG/Write.h"

#include "Support/Common/BuildPaths.h"
#include "Support/Common/Sandbox.h"
#include "Support/UI/Pixels.h"
#include "UI/Graphics/PNG/Decode.h"
#include "UI/Graphics/PNG/Read.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "Util/Files/ResourceArchive.h"

#include <gtest/gtest.h>

#include <png.h>

#include <numeric>
#include <random>

using namespace UI::PNG;
using namespace Testing;

namespace
{

// A PNG starts with an 8-byte signature, then the header chunk's length and type (4 + 4) and the
// width and height (4 + 4), which puts the bit depth at 24 and the colour type at 25.
constexpr size_t kBitDepthOffset = 24;
constexpr size_t kColorTypeOffset = 25;

std::string Path()
{
    return Sandbox::PathOf("image.png");
}

// The span points into the string, which must outlive it; a temporary lasts just to the end of the
// full expression.
std::span<const uint8_t> BytesOf(const std::string& file)
{
    return {reinterpret_cast<const uint8_t*>(file.data()), file.size()};
}

// The pixel count must be a multiple of the width. The alpha plane is there even for opaque
// pixels, so the writer has to find out for itself whether alpha is needed.
Bitmap MakeBitmap(uint32_t width, const Pixels& pixels)
{
    Bitmap bitmap;
    bitmap.Resize(width, pixels.size() / width, Bitmap::Planes::RGBA);
    for (size_t index = 0; index < pixels.size(); ++index)
        bitmap.SetPixel(index, pixels[index]);
    return bitmap;
}

std::string Encode(const Bitmap& bitmap, Depth depth = Depth::EightBit, SizeSearch search = SizeSearch::Off)
{
    EXPECT_EQ(WriteFile(Path().c_str(), bitmap, depth, search), Status::Done);
    return Testing::ReadFile(Path());
}

/// The writer makes no grey images, so these come straight from libpng.
std::string EncodeGrey(png_uint_32 format, const std::vector<uint8_t>& samples)
{
    // A grey and alpha pixel takes two samples, so {64, 9} is an image one pixel wide.
    const png_uint_32 width = samples.size() / PNG_IMAGE_PIXEL_CHANNELS(format);
    png_image image{.version = PNG_IMAGE_VERSION, .width = width, .height = 1, .format = format};
    EXPECT_TRUE(png_image_write_to_file(&image, Path().c_str(), 0, samples.data(), 0, nullptr));
    return Testing::ReadFile(Path());
}

// The decoded image is used without a check, so this suits just files that are expected to decode.
Pixels Decode(const std::string& file, float brightness = 0)
{
    return PixelsOf(DecodeBitmap(BytesOf(file), brightness)->View());
}

// Gives count different opaque colours, counting up from black, to steer the size of the palette.
Pixels Ramp(size_t count)
{
    Pixels pixels(count);
    std::iota(pixels.begin(), pixels.end(), UI::kBlack);
    return pixels;
}

// Gives opaque colours that compress badly; the fixed seed makes them the same on each run.
Pixels Noise(size_t count)
{
    std::mt19937 random(1);
    Pixels pixels(count);
    std::ranges::generate(pixels, [&] { return UI::WithAlpha(random(), UI::kOpaque); });
    return pixels;
}

} // namespace

TEST(PNG, TheMostCompactColorTypeLosesNothing)
{
    // Two colours fit 1 bit, three need 2, sixteen need 4 and 256 need 8. The 257th no longer fits
    // a palette, and a half-clear pixel forces full alpha.
    const struct
    {
        Pixels pixels;
        int colorType;
        int bitDepth;
    } cases[] = {
        {{UI::kWhite, UI::kBlack, UI::kWhite}, PNG_COLOR_TYPE_PALETTE, 1},
        {Ramp(3), PNG_COLOR_TYPE_PALETTE, 2},
        {Ramp(16), PNG_COLOR_TYPE_PALETTE, 4},
        {Noise(256), PNG_COLOR_TYPE_PALETTE, 8},
        {Ramp(257), PNG_COLOR_TYPE_RGB, 8},
        {{0x80123456, UI::kBlack}, PNG_COLOR_TYPE_RGB_ALPHA, 8},
    };
    for (const auto& [pixels, colorType, bitDepth] : cases)
    {
        const std::string file = Encode(MakeBitmap(pixels.size(), pixels));
        EXPECT_EQ(file[kColorTypeOffset], colorType);
        EXPECT_EQ(file[kBitDepthOffset], bitDepth);
        EXPECT_EQ(Decode(file), pixels);
        EXPECT_EQ(DecodeBitmap(BytesOf(file))->HasAlpha(), colorType == PNG_COLOR_TYPE_RGB_ALPHA);
    }
}

TEST(PNG, TwoLevelAlphaBecomesATransparentEntryOfAnUnusedColor)
{
    const std::string file = Encode(MakeBitmap(4, {UI::kBlack, 0x00123456, 0xFF010000, 0x00654321}));
    EXPECT_EQ(file[kColorTypeOffset], PNG_COLOR_TYPE_PALETTE);
    // Both clear pixels share one palette entry and lose their own colours. Opaque pixels already
    // use 0x000000 and 0x010000, so the entry becomes 0x020000.
    EXPECT_EQ(Decode(file), (Pixels{UI::kBlack, 0x00020000, 0xFF010000, 0x00020000}));
    EXPECT_TRUE(DecodeBitmap(BytesOf(file))->HasAlpha());
}

TEST(PNG, DecodesGreyAndBendsBrightness)
{
    const std::string grey = EncodeGrey(PNG_FORMAT_GRAY, {0, 64, 255});
    EXPECT_EQ(Decode(grey), (Pixels{UI::kBlack, 0xFF404040, UI::kWhite}));
    // Black and white stay put while the middle moves: 0x40 rises to 0x6F at 100 and falls to 0x25
    // at -100. The alpha of 9 below is not bent.
    EXPECT_EQ(Decode(grey, 100), (Pixels{UI::kBlack, 0xFF6F6F6F, UI::kWhite}));
    EXPECT_EQ(Decode(EncodeGrey(PNG_FORMAT_GA, {64, 9}), -100), Pixels{0x09252525});
    // An image whose alpha is zero throughout is reported as having none.
    EXPECT_FALSE(DecodeBitmap(BytesOf(EncodeGrey(PNG_FORMAT_GA, {64, 0})))->HasAlpha());
}

TEST(PNG, SixteenBitFilesReadAsPlanesButDecodeToZeros)
{
    Bitmap bitmap(3, 1);
    // Two of the values lie outside 0 to 255, and reading the file back clamps them to 0 and 255.
    std::ranges::copy(std::array{255.0f, -4.0f, 999.0f}, bitmap.GetRow(Channel::Green, 0).begin());
    EXPECT_EQ(Decode(Encode(bitmap, Depth::SixteenBit)), Pixels(3, 0));

    Bitmap read;
    // Reads the file that Encode has just left at Path().
    ASSERT_EQ(ReadFile(Path().c_str(), read), Status::Done);
    EXPECT_TRUE(std::ranges::equal(read.GetPlane(Channel::Green), std::array{255, 0, 255}));
}

TEST(PNG, EveryTruncationIsRefused)
{
    const std::string file = Encode(MakeBitmap(4, Noise(16)));
    Bitmap bitmap;
    // The size is known once the header's width and height are in, at byte 24, even though such a
    // file cannot be decoded.
    constexpr size_t kHeaderEnd = 24;
    for (size_t size = 0; size < file.size(); ++size)
    {
        EXPECT_FALSE(DecodeBitmap(BytesOf(file).first(size))) << size;
        EXPECT_EQ(ReadSize(BytesOf(file).first(size)).has_value(), size >= kHeaderEnd) << size;
        EXPECT_EQ(ReadMemory(BytesOf(file).first(size), bitmap), Status::Failed) << size;
    }
}

TEST(PNG, AnImageDecodedWhenFirstDrawnFromDamagedBytesKeepsItsSizeAndShowsNothing)
{
    const std::string file = Encode(MakeBitmap(4, Noise(16)));
    // Losing the last byte is enough to make the decoder refuse the file, yet the size can still
    // be read.
    const std::span<const uint8_t> damaged = BytesOf(file).first(file.size() - 1);
    const std::optional<UI::Size> size = ReadSize(damaged);
    ASSERT_EQ(size, (UI::Size{4, 4}));
    // The lambda keeps a span into file, so file has to live until the image has been decoded.
    const auto pImage = UI::DIBits::CreateDeferred(*size, [damaged] { return DecodeBitmap(damaged); });

    // Code that walks the image by its size, such as a knob that turns it, must find pixels there.
    ASSERT_EQ(pImage->GetRect(), UI::Rect::FromSize(pImage->GetSize()));
    EXPECT_EQ(PixelsOf(pImage->View()), Pixels(16, 0));
    EXPECT_TRUE(pImage->HasAlpha());
}

TEST(PNG, TheTolerantReadKeepsTheRowsBeforeTheDamage)
{
    // Noise keeps the compressed data long, so that half of the file still holds the first row but
    // not the last.
    const Bitmap original = MakeBitmap(100, Noise(100 * 100));
    const std::string file = Encode(original);
    Testing::WriteFile(Path(), file.substr(0, file.size() / 2));

    Bitmap bitmap;
    EXPECT_EQ(ReadFile(Path().c_str(), bitmap), Status::Failed);
    ASSERT_EQ(ReadFile(Path().c_str(), bitmap, Tolerance::Tolerant), Status::Done);
    EXPECT_TRUE(std::ranges::equal(bitmap.GetRow(Channel::Red, 0), original.GetPlane(Channel::Red).first(100)));
    // Rows after the damage are left at zero.
    EXPECT_EQ(std::ranges::max(bitmap.GetRow(Channel::Red, 99)), 0);

    EXPECT_EQ(ReadSize(BytesOf(file)), (UI::Size{100, 100}));
    EXPECT_EQ(ReadSize(BytesOf(Encode(MakeBitmap(3, Noise(6))))), (UI::Size{3, 2}));
    // Tolerance needs a picture to start from; bytes that are no PNG still fail.
    Testing::WriteFile(Path(), "not a picture");
    EXPECT_EQ(ReadFile(Path().c_str(), bitmap, Tolerance::Tolerant), Status::Failed);
    EXPECT_EQ(ReadFile("/no/such/file", bitmap), Status::CannotOpen);
}

TEST(PNG, ReadingFromMemoryDropsAlpha)
{
    const std::string file = Encode(MakeBitmap(1, {0x80123456}));
    Bitmap bitmap;
    ASSERT_EQ(ReadFile(Path().c_str(), bitmap), Status::Done);
    EXPECT_EQ(bitmap.GetPlane(Channel::Alpha)[0], 0x80);
    // The same bitmap is used again, so the alpha plane from the file read above has to go.
    ASSERT_EQ(ReadMemory(BytesOf(file), bitmap), Status::Done);
    EXPECT_FALSE(bitmap.HasAlpha());
    EXPECT_EQ(bitmap.GetPlane(Channel::Blue)[0], 0x56);
}

TEST(PNG, TheSearchReportsProgressAndEndsWithTheSmallestFile)
{
    const Pixels pixels = Ramp(256);
    const Bitmap bitmap(*MakeImage(16, pixels));
    const size_t plainSize = Encode(bitmap).size();

    std::vector<float> reports;
    // The comma expression stores the percentage and then returns true, which lets the search go
    // on; false cancels it.
    const auto record = [&](float percent) { return reports.push_back(percent), true; };
    ASSERT_EQ(WriteFile(Path().c_str(), bitmap, Depth::EightBit, SizeSearch::On, record), Status::Done);
    EXPECT_LT(Testing::ReadFile(Path()).size(), plainSize);
    EXPECT_EQ(Decode(Testing::ReadFile(Path())), pixels);
    ASSERT_EQ(reports.size(), 38u);
    EXPECT_EQ(reports.front(), 0);
    // The last report is about 94.6, so a caller must not wait for 100 to learn that the search is
    // over.
    EXPECT_FLOAT_EQ(reports.back(), 100.0f * 35 / 37);

    EXPECT_EQ(WriteFile(Path().c_str(), bitmap, Depth::EightBit, SizeSearch::On, [](float) { return false; }),
              Status::Cancelled);
    // Cancelling does not bring back the file that was there before: its contents are gone.
    EXPECT_EQ(Testing::ReadFile(Path()), "");
}

TEST(PNG, WritingReportsEveryFailure)
{
    for (const SizeSearch search : {SizeSearch::Off, SizeSearch::On})
    {
        EXPECT_EQ(WriteFile("/no/such/folder.png", Bitmap(1, 1), Depth::EightBit, search), Status::CannotOpen);
        // On Linux /dev/full opens normally but fails writes for lack of space, so this reaches
        // errors that come after opening.
        EXPECT_EQ(WriteFile("/dev/full", Bitmap(1, 1), Depth::EightBit, search), Status::Failed);
        EXPECT_EQ(WriteFile(Path().c_str(), Bitmap(), Depth::EightBit, search), Status::Failed);
    }
}

TEST(ResourceBitmap, IsSharedUntilAnotherBrightnessIsAskedFor)
{
    ASSERT_TRUE(ResourceArchive::Instance().Load(Util::Dir(String(BundleFolder()))));
    const String name = "UI/png/PresetManager/Labels/Label_NewFolder.png";
    const auto pFirst = LoadResourceBitmap(name);
    ASSERT_TRUE(pFirst);

    // Caching under a name that is already loaded does not replace the image.
    CacheBitmap(name, MakeImage(1, {0}));
    EXPECT_EQ(LoadResourceBitmapPlain(name), pFirst);
    EXPECT_NE(LoadResourceBitmap(name, 50), pFirst);
    // Asking for brightness 50 displaced the first image, so the plain one is made anew. As pFirst
    // still holds the old image, the new one cannot have its address.
    EXPECT_NE(LoadResourceBitmap(name), pFirst);
}

TEST(ResourceBitmap, MissingNamesAreRemembered)
{
    // Taking the names also empties the list, so this drops what earlier loads may have left.
    TakeMissingResourceNames();
    EXPECT_FALSE(LoadResourceBitmap("UI/png/Nothing.png"));
    EXPECT_EQ(TakeMissingResourceNames(), std::vector<String>{"UI/png/Nothing.png"});
    EXPECT_TRUE(TakeMissingResourceNames().empty());
}
