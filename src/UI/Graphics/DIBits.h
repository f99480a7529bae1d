#pragma once

#include "UI/Graphics/Color.h"
#include "UI/Graphics/PixelView.h"
#include "Util/Object/Pointers.h"
#include "Util/Object/checked_value.h"

#include <functional>
#include <mutex>
#include <vector>

namespace UI
{

class DrawContext;
class PixelBuffer;

/// An image of 0xAARRGGBB pixels. Images are shared through `shared_ptr`, where null stands for a missing image;
/// the static operations accept that, and never change their source. Copying the object copies the pixels.
///
/// A deferred image knows its size at once and makes its pixels when they are first looked at, from any thread.
class DIBits
{
public:
    enum class Mirror
    {
        None,
        Horizontal,
        Vertical,
        Both
    };

    enum class Turn
    {
        Clockwise,
        CounterClockwise
    };

    enum class AlphaLevels
    {
        Keep,
        Two ///< What is not fully opaque becomes fully transparent.
    };

    /// The empty image: no pixels, and a width and height of -1.
    DIBits() = default;
    DIBits(const DIBits& other);
    DIBits& operator=(const DIBits& other);
    DIBits(DIBits&&) = default;
    DIBits& operator=(DIBits&&) = default;
    ~DIBits() = default;

    /// An image without alpha, all zero unless a fill is given. A negative width or height gives the empty image.
    static shared_ptr<DIBits> Create(const Size& size, checked_uint fill = {});
    /// At least one pixel of `color`. The image has alpha unless the colour's alpha byte is 0.
    static shared_ptr<DIBits> CreateFilled(const Size& size, uint32_t color);
    static shared_ptr<DIBits> FromPixelBuffer(const PixelBuffer& buffer);
    /// Takes over rows of `size.m_xWidth` pixels without copying them. Pixels that do not fill the size exactly give
    /// the empty image.
    static shared_ptr<DIBits> FromPixels(const Size& size, std::vector<uint32_t> pixels);
    /// An image of `size` whose pixels are those of the image that `make` answers then. One of another size, or
    /// none, leaves it fully transparent.
    static shared_ptr<DIBits> CreateDeferred(const Size& size, std::function<shared_ptr<DIBits>()> make);

    shared_ptr<DIBits> Clone() const;
    static shared_ptr<DIBits> CloneShared(const shared_ptr<DIBits>& pImage);
    static shared_ptr<DIBits> TintedCopy(const DIBits& source, uint32_t color);
    static shared_ptr<DIBits> Colorized(const shared_ptr<DIBits>& pImage, uint32_t color,
                                        AlphaLevels levels = AlphaLevels::Keep);
    static shared_ptr<DIBits> Mirrored(const shared_ptr<DIBits>& pImage, Mirror mirror);
    /// Turned by a quarter.
    static shared_ptr<DIBits> Rotated(const shared_ptr<DIBits>& pImage, Turn turn);

    /// `kNoSize` for a missing image.
    static Size SizeOf(const shared_ptr<DIBits>& pImage);
    /// Draws the whole image, if there is one.
    static void DrawAt(const shared_ptr<DIBits>& pImage, DrawContext& dc, const Point& destination,
                       uint8_t alpha = kOpaque);

    /// Gives every pixel the red, green and blue of `color`; each keeps its alpha.
    void SetRGB(uint32_t color);

    int GetWidth() const { return m_size.m_xWidth; }
    int GetHeight() const { return m_size.m_yHeight; }
    Size GetSize() const { return m_size; }
    Rect GetRect() const { return View().GetRect(); }
    int GetStride() const { return m_stride; }

    /// Whether the alpha bytes mean anything.
    bool HasAlpha() const
    {
        MakePixels();
        return m_bHasAlpha;
    }
    void SetHasAlpha(bool bHasAlpha)
    {
        MakePixels();
        m_bHasAlpha = bHasAlpha;
    }

    uint32_t GetPixel(int x, int y) const { return View().At(x, y); }
    PixelView View()
    {
        MakePixels();
        return {m_pixels.data(), m_stride, m_pixels.empty() ? Size{} : m_size};
    }
    ConstPixelView View() const
    {
        MakePixels();
        return {m_pixels.data(), m_stride, m_pixels.empty() ? Size{} : m_size};
    }

private:
    struct Deferred
    {
        std::once_flag made;
        std::function<shared_ptr<DIBits>()> make;
    };

    void MakePixels() const
    {
        if (m_pDeferred)
            std::call_once(m_pDeferred->made, [this] { AdoptDeferred(); });
    }
    void AdoptDeferred() const;

    // Filled in once by a deferred image, which looks the same before and after.
    mutable std::vector<uint32_t> m_pixels;
    int m_stride = 0;
    Size m_size = kNoSize;
    mutable bool m_bHasAlpha = false;
    shared_ptr<Deferred> m_pDeferred;
};

} // namespace UI
