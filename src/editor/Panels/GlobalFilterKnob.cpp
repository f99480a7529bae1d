/*
 * Paints the knob in layers and tells its owner when it is pressed, released or double-clicked.
 * The body and the shadow are fixed pictures, while the arc and the turned light are made anew
 * from the current angle at each paint. GlobalFilterControl uses the press and release signals to
 * know when reports from the model must not move the knob.
 */
#include "editor/Panels/GlobalFilterKnob.h"

#include "UI/Core/Frame.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "UI/Graphics/Vector/CoverageMask.h"
#include "editor/Controls/Skin.h"

#include <cmath>
#include <numbers>

namespace UI
{
namespace
{

constexpr float kFullTurn = 2.2340214f; ///< 128 degrees, to either side.
constexpr float kRestDirection = std::numbers::pi_v<float>;

constexpr uint32_t kArcColor = MakeColor(kOpaque, 255, 210, 0);
constexpr float kArcRadius = 19.0f;
constexpr float kArcWidth = 2.0f;

// Under the default rounding mode halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
int Nearest(double value)
{
    return static_cast<int>(std::rint(value));
}

/// The colour at a point between pixels: bilinear inside the image, and the nearest pixel along its edge.
uint32_t Sample(const DIBits& image, double x, double y)
{
    // Works as a floor: 3.7 gives 3, with a weight of 0.7 for the next pixel. A whole number may
    // land one lower, as 3.0 gives 2, but its weight is then 1 and pixel 3 still results.
    const int left = Nearest(x - 0.5);
    const int top = Nearest(y - 0.5);
    // Blending needs a pixel on all four sides. Where one is missing, the nearest pixel is taken
    // whole, or 0, which is transparent, if that too lies outside.
    if (left < 0 || top < 0 || left + 1 >= image.GetWidth() || top + 1 >= image.GetHeight())
    {
        const Point nearest{Nearest(x), Nearest(y)};
        return image.GetRect().Contains(nearest) ? image.GetPixel(nearest.m_x, nearest.m_y) : 0;
    }

    // Each channel is blended by itself, since blending the packed number would let one channel
    // spill into the next.
    const auto blend = [&](uint8_t (*channelOf)(uint32_t)) {
        const auto alongRow = [&](int row) {
            return std::lerp(channelOf(image.GetPixel(left, row)), channelOf(image.GetPixel(left + 1, row)), x - left);
        };
        return static_cast<uint32_t>(Nearest(std::lerp(alongRow(top), alongRow(top + 1), y - top)));
    };
    return MakeColor(blend(AlphaOf), blend(RedOf), blend(GreenOf), blend(BlueOf));
}

} // namespace

GlobalFilterKnob::GlobalFilterKnob(Frame* pFrame, Window* pParent, const String& strName)
    : Knob(pFrame, pParent, strName),
      m_pBody(PNG::LoadResourceBitmap("UI/png/GlobalFilter/GlobalFilter_Knob.png")),
      m_pShadow(PNG::LoadResourceBitmap("UI/png/GlobalFilter/GlobalFilter_Knob_Shadow.png")),
      m_pLight(PNG::LoadResourceBitmap("UI/png/GlobalFilter/GlobalFilter_Knob_Light.png"))
{
    Resize(*this, DIBits::SizeOf(m_pBody));
    SetAngleRange({kFullTurn, -kFullTurn});
}

shared_ptr<DIBits> GlobalFilterKnob::RotateBitmap(const DIBits& image, float fRadians)
{
    const double sine = std::sin(fRadians);
    const double cosine = std::cos(fRadians);
    // Whole-number division: an image 41 pixels wide turns about column 20.
    const Point pivot{image.GetWidth() / 2, image.GetHeight() / 2};

    const shared_ptr<DIBits> pTurned = DIBits::Create(image.GetSize());
    pTurned->SetHasAlpha(true);
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            // Goes from each target pixel back to its source, so that no target pixel is left
            // unset. For a quarter turn, the pixel one to the right of the pivot takes the one
            // just below it.
            const auto [dx, dy] = Point{x, y} - pivot;
            pTurned->View().At(x, y) =
                Sample(image, dx * cosine - dy * sine + pivot.m_x, dx * sine + dy * cosine + pivot.m_y);
        }
    }
    return pTurned;
}

void GlobalFilterKnob::Paint(DrawContext& dc)
{
    // Both are dereferenced further down, so without either of them nothing is drawn.
    if (!m_pBody || !m_pLight)
        return;
    const float fAngle = PositionToAngle(GetPosition());
    // The order is that of the layers, from the body at the bottom to the light on top.
    for (const Image& pLayer : {m_pBody, m_pShadow, RenderArc(fAngle), RotateBitmap(*m_pLight, fAngle)})
        DIBits::DrawAt(pLayer, dc, {}, GetPaintAlpha());
}

shared_ptr<DIBits> GlobalFilterKnob::RenderArc(float fAngle) const
{
    const PointF centre{static_cast<float>(m_pBody->GetWidth()) / 2, static_cast<float>(m_pBody->GetHeight()) / 2};
    // The angle can be negative, so the ends are sorted: an angle of -1 gives an arc from about
    // 2.14 to 3.14.
    const auto [fFrom, fTo] = std::minmax({kRestDirection, kRestDirection + fAngle});

    CoverageMask mask("Knob Arc", m_pBody->GetSize());
    mask.StrokeArc({centre, kArcRadius, fFrom, fTo}, kArcWidth);
    return mask.ToBitmap(kArcColor);
}

bool GlobalFilterKnob::OnMouseDown(const Point& pos, uint32_t uFlags)
{
    // A press that starts no drag is not announced, since its release may never come here.
    const bool bHandled = Knob::OnMouseDown(pos, uFlags);
    // Asked after the base class has handled the press, since the capture tells whether a drag
    // began.
    if (GetFrame()->GetCapture() == this)
        sigKnobClicked();
    return bHandled;
}

bool GlobalFilterKnob::OnMouseUp(const Point& pos, uint32_t uFlags)
{
    // Sent even if no press was announced; GlobalFilterControl merely clears its flag then.
    sigKnobReleased();
    return Knob::OnMouseUp(pos, uFlags);
}

// The base class is not called, so a double click does nothing but ask for the reset.
bool GlobalFilterKnob::OnMouseDoubleClick(const Point&, uint32_t)
{
    sigKnobResetRequested();
    return true;
}

} // namespace UI
