/*
 * Draws one side's range as a bar and turns mouse input into changes of its start and end
 * parameters. The gesture manager holds these values: painting and hit testing read them afresh
 * through GetStart() and GetEnd(), and dragging writes them through SetPosition(). The view itself
 * keeps the lock flag, the last progress, the repeats on show and the drag under way. Signals from
 * the manager, the model and a posted meter command arrive in the slots, which invalidate the
 * whole view or just the parts that change.
 */
#include "editor/Panels/PositionView.h"

#include "DSP/Fractavo/Engine/Commands/MeterCommands.h"
#include "DSP/Fractavo/Engine/Fractavo.h"
#include "DSP/Fractavo/Gesture/Curves.h"
#include "Model/Fractavo.h"
#include "Model/GestureManager.h"
#include "UI/Core/Frame.h"
#include "UI/Graphics/DrawContext.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "UI/Graphics/StretchBits.h"
#include "editor/Controls/MovedRepaint.h"
#include "editor/Controls/RangeMenu.h"

#include <algorithm>
#include <array>

namespace UI
{
namespace
{

using DSP::Fractavo::checked_TriggeredPosition;
using DSP::Fractavo::PositionHelper;
using DSP::Fractavo::Truncate;
using ParamType = DSP::ElementParamInfo::Type;
namespace PositionParam = DSP::Fractavo::PositionParam;

// With kSideMargin on both sides, this width puts position 0 at x 8 and position 1 at x 200.
constexpr Size kDefaultSize{209, 80};
constexpr int kSideMargin = 8; ///< Between the view's edge and the bar's.
constexpr int kBandMargin = 4; ///< Above and below everything but the handles.
constexpr int kBandGap = 2;    ///< Between the range's lines and its gradient.
// How far a handle's image reaches past its line on the outer side. It affects drawing alone;
// kGripWidth decides what the mouse can grip.
constexpr int kHandleOverhang = 10;
constexpr int kGripWidth = 5;

/// Ticks leave the middle free for the progress marker.
constexpr int kTickGapAbove = 3;
// In a view 80 high the middle is 40, so upper tick halves end at y 37 and lower ones begin at y
// 42.
constexpr int kTickGapBelow = 2;
// Fractions of the band's height, indexed by the level of a grid point. The index is not checked,
// so a further level needs a further entry.
constexpr std::array kTickLengthByLevel{1.0f, 0.7f, 0.6f, 0.4f, 0.2f};

constexpr uint32_t kTickColor = 0xFF555555;
constexpr uint32_t kStartColor = 0xFF00B4FF;
constexpr uint32_t kEndColor = 0xFF8DF569;
constexpr uint32_t kRepeatColor = 0xFFFFD200;
// These three alphas are fixed, while the handles, the marker, the range's lines and the ticks
// inside the range use GetPaintAlpha().
constexpr uint8_t kOutsideTickAlpha = 0x33;
constexpr uint8_t kBandAlpha = 0x22;
constexpr uint8_t kRepeatAlpha = 0x4C;

shared_ptr<DIBits> LoadImage(const String& strName)
{
    // "MeterDot" becomes UI/png/Position/Position_MeterDot.png.
    return PNG::LoadResourceBitmap(String("UI/png/Position/Position_%1.png").Arg(strName));
}

/// A NaN becomes 0.
float ClampToBar(float fPosition)
{
    return fPosition > 0.0f ? std::min(fPosition, 1.0f) : 0.0f;
}

void DrawVertical(DrawContext& dc, int x, int top, int bottom, uint32_t uColor, int alpha)
{
    dc.DrawLine({x, top}, {x, bottom}, uColor, LineMode::Plain, alpha);
}

} // namespace

// The element type and element are left out here and below, so both sides address the same element
// through the defaults in Binding.
const PositionView::Binding PositionView::kLeftSide{.channel = 0,
                                                    .start = PositionParam::NormalizedLeftStart,
                                                    .end = PositionParam::NormalizedLeftEnd,
                                                    .curve = PositionParam::NormalizedLeftAlpha,
                                                    .lock = PositionParam::NormalizedLeftLock};

const PositionView::Binding PositionView::kRightSide{.channel = 1,
                                                     .start = PositionParam::NormalizedRightStart,
                                                     .end = PositionParam::NormalizedRightEnd,
                                                     .curve = PositionParam::NormalizedRightAlpha,
                                                     .lock = PositionParam::NormalizedRightLock};

// Four images are needed because either end can be the left one: in a falling range the end handle
// stands on the left.
PositionView::HandleImages::HandleImages(const char* pszSuffix)
    : pLeftStart(LoadImage(String("Handle_LeftStart") + pszSuffix)),
      pLeftEnd(LoadImage(String("Handle_LeftEnd") + pszSuffix)),
      pRightStart(LoadImage(String("Handle_RightStart") + pszSuffix)),
      pRightEnd(LoadImage(String("Handle_RightEnd") + pszSuffix))
{}

PositionView::PositionView(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel,
                           const Binding& binding)
    : Window(pFrame, pParent, strName),
      m_pGestureManager(pModel->GetGestureManager()),
      m_binding(binding),
      m_pMarker(LoadImage("MeterDot")),
      m_pGradient(LoadImage("Gradient")),
      m_pReversedGradient(LoadImage("Gradient_Reversed"))
{
    // SetFloat() does not invalidate, so the view relies on this signal for a repaint after a
    // drag. The slots are named in strings, so renaming one means changing its string too.
    Connect(m_pGestureManager, "2sigPositionModuleChanged()", this, "1slotPositionModuleChanged()");
    Connect(m_pGestureManager, "2sigCurrentGestureChanged(uint)", this, "1slotCurrentGestureChanged(uint)");
    Connect(pModel, "2sigGestureProgressChanged(const checked_float&)", this,
            "1slotGestureProgressChanged(const checked_float&)");

    // The command is connected and remembered before it is posted, because the move hands over
    // ownership and leaves pMeter null.
    auto pMeter = std::make_unique<DSP::Fractavo::PositionMeterCommand>(*pModel->GetTopElement(), binding.channel);
    m_pMeter = pMeter.get();
    Connect(pMeter.get(), "2sigPositionMeter(const vector<DSP::Fractavo::checked_TriggeredPosition>&)", this,
            "1slotPositionMeter(const vector<DSP::Fractavo::checked_TriggeredPosition>&)");
    pModel->GetTopElement()->PostCommand(std::move(pMeter));

    SetGeometry(Rect::FromSize(kDefaultSize));
    // None of the slots reads the lock flag, so the first value has to be fetched here.
    RefreshLocked();
}

// Each repeat is reported only once, so a meter left running would take them from the next view.
PositionView::~PositionView()
{
    // The view gave up ownership when it posted the command, so it can only ask it to stop, and
    // only while the command still exists.
    if (m_pMeter)
        m_pMeter->m_bCancel = true;
}

void PositionView::slotCurrentGestureChanged(uint)
{
    // Start, end and grid are read again during Paint(), so a repaint is enough for them. The lock
    // flag is a cached copy and changes only through RefreshLocked().
    Invalidate();
}

// The marker moves on every tick of a playing gesture, so only the two places it leaves and enters are painted again.
void PositionView::slotGestureProgressChanged(const checked_float& fValue)
{
    if (m_progress == fValue)
        return;
    // MarkerRect() depends on m_progress, so the old place must be taken before the assignment.
    // Either place is invalid when there is no progress to show.
    const checked_value<Rect> shownAt = MarkerRect();
    m_progress = fValue;
    const checked_value<Rect> showAt = MarkerRect();
    InvalidateMovedMark(*this, shownAt, showAt);
}

void PositionView::slotPositionMeter(const std::vector<checked_TriggeredPosition>& triggeredPositions)
{
    std::vector<checked_TriggeredPosition> repeats;
    // Dropping invalid entries here lets RepeatBand() use start and length without a check. If
    // none remains, the list becomes empty and the old bands disappear.
    std::ranges::copy_if(triggeredPositions, std::back_inserter(repeats), &checked_TriggeredPosition::valid);
    if (repeats == m_repeats)
        return;
    // A new repeat comes every few ticks; only the bands that go and come are painted again.
    InvalidateRepeats();
    // InvalidateRepeats() works on m_repeats, so the call before this line covers the old bands
    // and the one after it the new.
    m_repeats = std::move(repeats);
    InvalidateRepeats();
}

void PositionView::InvalidateRepeats()
{
    for (const checked_TriggeredPosition& repeat : m_repeats)
    {
        if (const Rect band = RepeatBand(repeat); band.HasArea())
            Invalidate(band);
    }
}

// The model

void PositionView::RefreshLocked()
{
    const bool bLocked =
        m_pGestureManager->GetGestureParam({m_binding.elementType, m_binding.element, ParamType::Bool, m_binding.lock});
    if (std::exchange(m_bLocked, bLocked) != bLocked)
        Invalidate();
}

void PositionView::SetLocked(bool bLocked)
{
    if (bLocked == m_bLocked)
        return;
    m_pGestureManager->SetGestureParam({m_binding.elementType, m_binding.element, ParamType::Bool, m_binding.lock},
                                       bLocked ? 1.0f : 0.0f);
    // Reads the flag back from the model instead of setting it here, so m_bLocked and the repaint
    // follow what was really stored.
    RefreshLocked();
}

uint32_t PositionView::GetGridSize() const
{
    // The grid size is not part of the binding, so the left and right views share it.
    const float fStored = m_pGestureManager->GetGestureParam(
        {m_binding.elementType, m_binding.element, ParamType::UInt, PositionParam::GridSize});
    // The upper limit keeps a stored value that is too large from selecting a grid that does not
    // exist.
    return std::min(Truncate<uint32_t>(fStored), DSP::Fractavo::GridSize::Count - 1);
}

uint32_t PositionView::GetGridSteps() const
{
    return PositionHelper::Divisions(GetGridSize());
}

float PositionView::GetFloat(uint32_t uParam) const
{
    return m_pGestureManager->GetGestureParam({m_binding.elementType, m_binding.element, ParamType::Float, uParam});
}

void PositionView::SetFloat(uint32_t uParam, float fValue)
{
    m_pGestureManager->SetGestureParam({m_binding.elementType, m_binding.element, ParamType::Float, uParam}, fValue);
}

float PositionView::GetPosition(uint32_t uParam) const
{
    // Only the value returned is limited; the stored parameter stays as it is until something
    // writes it.
    return ClampToBar(GetFloat(uParam));
}

void PositionView::SetPosition(uint32_t uParam, float fPosition, Snap snap)
{
    fPosition = ClampToBar(fPosition);
    // Limiting comes before snapping, so the grid is only asked about positions from 0 to 1.
    SetFloat(uParam, snap == Snap::ToGrid ? m_grid.GetNearestPosition(GetGridSize(), fPosition) : fPosition);
}

void PositionView::LockAt(int x)
{
    // A click in the left margin gives a negative distance, which SetPosition() turns into 0.
    const float fPosition = PixelsToDistance(x - kSideMargin);
    SetPosition(m_binding.start, fPosition, Snap::ToGrid);
    SetPosition(m_binding.end, fPosition, Snap::ToGrid);
    SetLocked(true);
}

void PositionView::FlipRange()
{
    m_pGestureManager->FlipGestureParamRange(
        {m_binding.elementType, m_binding.element, ParamType::Float, m_binding.start}, m_binding.end);
}

void PositionView::SetFullRange()
{
    // The direction is read before either end is written and then kept: a range from 0.75 to 0.25
    // becomes 1 to 0.
    const bool bRising = GetEnd() > GetStart();
    SetFloat(m_binding.start, bRising ? 0.0f : 1.0f);
    SetFloat(m_binding.end, bRising ? 1.0f : 0.0f);
}

// Geometry

int PositionView::PositionToX(float fPosition) const
{
    // The last pixel is at width - 1, hence the extra 1. In a view 209 wide the factor is 192, so
    // 0.25 gives x 56 and 0.5 gives x 104.
    return Truncate<int>(kSideMargin + fPosition * static_cast<float>(GetWidth() - 1 - 2 * kSideMargin));
}

float PositionView::PixelsToDistance(int pixels) const
{
    const int barWidth = GetWidth() - 2 * kSideMargin;
    // The result is signed: 20 pixels to the left in a view 209 wide give -20 / 193, about -0.10.
    // A view as wide as its two margins has no bar, and returning 0 avoids the division by zero.
    return barWidth == 0 ? 0.0f : static_cast<float>(pixels) / static_cast<float>(barWidth);
}

Rect PositionView::BandBetween(int left, int right) const
{
    return {left, right, kBandMargin, GetHeight() - 1 - kBandMargin};
}

// Each handle is gripped on its outer side, so both stay in reach when they meet.
PositionView::Grip PositionView::GripAt(int x) const
{
    if (m_bLocked)
        return Grip::Both;

    const int xStart = PositionToX(GetStart());
    const int xEnd = PositionToX(GetEnd());
    const auto [low, high] = std::minmax(xStart, xEnd);
    // With start at x 56 and end at x 152, x 51 to 56 grips the start and x 152 to 157 the end. In
    // a falling range the two swap.
    if (low - kGripWidth <= x && x <= low)
        return xStart <= xEnd ? Grip::Start : Grip::End;
    if (high <= x && x <= high + kGripWidth)
        return xStart <= xEnd ? Grip::End : Grip::Start;
    return Grip::None;
}

// The mouse

bool PositionView::OnMouseDown(const Point& pos, uint32_t uFlags)
{
    const Grip grip = GripAt(pos.m_x);
    if (grip == Grip::None)
        return true;

    GetFrame()->SetCapture(this);
    // The values at the press are kept so that each move is measured from them. Adding small steps
    // to snapped values would lose any step too short to reach the next grid point. Snapping is
    // decided here for the whole drag.
    m_drag = {.grip = grip,
              .snap = uFlags & Modifier::kCommand ? Snap::No : Snap::ToGrid,
              .pressX = pos.m_x,
              .fStart = GetStart(),
              .fEnd = GetEnd()};
    return true;
}

bool PositionView::OnMouseMove(const Point& pos, uint32_t)
{
    const float fDistance = PixelsToDistance(pos.m_x - m_drag.pressX);
    // When both ends move, each is limited and snapped on its own: 0.25 and 0.75 moved by 0.5
    // become 0.75 and 1. Moving back restores the distance, since both start from the values at
    // the press.
    if (m_drag.grip == Grip::Start || m_drag.grip == Grip::Both)
        SetPosition(m_binding.start, m_drag.fStart + fDistance, m_drag.snap);
    if (m_drag.grip == Grip::End || m_drag.grip == Grip::Both)
        SetPosition(m_binding.end, m_drag.fEnd + fDistance, m_drag.snap);
    return true;
}

bool PositionView::OnMouseUp(const Point&, uint32_t)
{
    // Clearing the drag makes later moves do nothing. The capture is released only if the press
    // took it.
    if (std::exchange(m_drag, {}).grip != Grip::None)
        GetFrame()->ReleaseCapture();
    return true;
}

bool PositionView::OnMouseDoubleClick(const Point&, uint32_t)
{
    SetLocked(!m_bLocked);
    return true;
}

bool PositionView::OnRightMouseDown(const Point& pos, uint32_t)
{
    switch (RunRangeMenu(this, m_bLocked))
    {
    case RangeCommand::ToggleLock:
        SetLocked(!m_bLocked);
        break;
    case RangeCommand::LockAtValue:
        // Uses the place of the right click, not that of the chosen menu item.
        LockAt(pos.m_x);
        break;
    case RangeCommand::Flip:
        FlipRange();
        break;
    case RangeCommand::FullRange:
        SetFullRange();
        break;
    case RangeCommand::None:
        break;
    }
    return true;
}

// Painting

void PositionView::Paint(DrawContext& dc)
{
    // A disabled view paints nothing at all. Otherwise each layer covers the ones before it, so
    // the handles lie over the range, marker and repeats.
    if (!IsEnabled())
        return;
    PaintGrid(dc);
    PaintRange(dc);
    PaintProgress(dc);
    PaintRepeats(dc);
    PaintHandles(dc);
    Window::Paint(dc);
}

void PositionView::PaintGrid(DrawContext& dc) const
{
    // The braces matter: they make minmax() return copies, while the form with two arguments would
    // return references to temporaries that are already gone.
    const auto [fLow, fHigh] = std::minmax({GetStart(), GetEnd()});
    const float fBandHeight = static_cast<float>(GetHeight() - 2 * kBandMargin);
    const int middle = GetHeight() / 2;

    for (uint32_t uStep = 0, uGridSize = GetGridSize(); uStep < PositionHelper::Divisions(uGridSize); ++uStep)
    {
        const DSP::Fractavo::GridPoint point = m_grid.GetGridPoint(uGridSize, uStep).Value();
        const int x = PositionToX(point.position);
        // Centres the tick in the band. At height 80 the band is 72 high, so level 0 starts at y 4
        // and level 4 at (72 - 14.4) / 2 + 4, cut to 32.
        const int top = Truncate<int>((fBandHeight - kTickLengthByLevel[point.level] * fBandHeight) / 2 + kBandMargin);
        const int alpha = fLow <= point.position && point.position <= fHigh ? GetPaintAlpha() : kOutsideTickAlpha;
        DrawVertical(dc, x, top, middle - kTickGapAbove, kTickColor, alpha);
        DrawVertical(dc, x, middle + kTickGapBelow, GetHeight() - 1 - top, kTickColor, alpha);
    }
}

void PositionView::PaintRange(DrawContext& dc)
{
    const int xStart = PositionToX(GetStart());
    const int xEnd = PositionToX(GetEnd());
    const auto [low, high] = std::minmax(xStart, xEnd);
    // A range narrower than 4 pixels gets no gap, because the gradient's left edge would otherwise
    // pass its right one.
    const int gap = high - low >= 2 * kBandGap ? kBandGap : 0;
    const Rect band = BandBetween(low + gap, high - gap);

    const shared_ptr<DIBits>& pGradient = xEnd < xStart ? m_pReversedGradient : m_pGradient;
    DIBits::DrawAt(StretchedBand(pGradient, band.GetSize()), dc, band.TopLeft(), kBandAlpha);
    DrawVertical(dc, xStart, band.m_top, band.m_bottom, kStartColor, GetPaintAlpha());
    DrawVertical(dc, xEnd, band.m_top, band.m_bottom, kEndColor, GetPaintAlpha());
}

// A playing gesture repaints parts of the view on every tick, each of them over the band, but seldom changes its range.
const shared_ptr<DIBits>& PositionView::StretchedBand(const shared_ptr<DIBits>& pGradient, const Size& size)
{
    // The stretched image is reused until the size or the direction, and with it the source
    // gradient, changes.
    if (pGradient != m_pBandSource || DIBits::SizeOf(m_pBand) != size)
    {
        m_pBandSource = pGradient;
        m_pBand = DIBits::Create(size);
        StretchBits(pGradient, Rect::FromSize(DIBits::SizeOf(pGradient)), m_pBand, m_pBand->GetRect());
    }
    return m_pBand;
}

checked_value<Rect> PositionView::MarkerRect() const
{
    const Size size = DIBits::SizeOf(m_pMarker);
    if (!m_progress.IsValid() || !size.HasArea())
        return {};

    const auto fTravel = static_cast<float>(DSP::Fractavo::AlphaCurve(m_progress.Value(), GetFloat(m_binding.curve)));
    // In a falling range the difference is negative, so the marker travels left. From 0.25 to
    // 0.75, a curve value of 0.5 gives position 0.5.
    const int x = PositionToX(ClampToBar(GetStart() + fTravel * (GetEnd() - GetStart())));
    return Rect::FromPointAndSize({x - size.m_xWidth / 2, GetHeight() / 2 - size.m_yHeight / 2}, size);
}

void PositionView::PaintProgress(DrawContext& dc) const
{
    if (const checked_value<Rect> marker = MarkerRect(); marker.IsValid())
        DIBits::DrawAt(m_pMarker, dc, marker.Value().TopLeft(), GetPaintAlpha());
}

void PositionView::PaintRepeats(DrawContext& dc) const
{
    for (const checked_TriggeredPosition& repeat : m_repeats)
        dc.FillRect(RepeatBand(repeat), FillMode::Filled, kRepeatColor, kRepeatAlpha);
}

Rect PositionView::RepeatBand(const checked_TriggeredPosition& repeat) const
{
    // A repeat that runs past the bar is cut off near the view's right edge: at width 209, the
    // limit is 204.
    const int end = std::min(PositionToX(repeat.start + repeat.length), GetWidth() - 1 - kBandMargin);
    // Ending one pixel early keeps a repeat off the first column of one that follows directly:
    // start 0.25 and length 0.125 cover x 56 to 79, and the next begins at 80.
    return BandBetween(PositionToX(repeat.start), end - 1);
}

void PositionView::PaintHandles(DrawContext& dc) const
{
    const int xStart = PositionToX(GetStart());
    const int xEnd = PositionToX(GetEnd());
    const auto [low, high] = std::minmax(xStart, xEnd);

    const HandleImages& images = m_bLocked ? m_lockedHandles : m_handles;
    const shared_ptr<DIBits>& pLeft = xStart < xEnd ? images.pLeftStart : images.pLeftEnd;
    const shared_ptr<DIBits>& pRight = xStart < xEnd ? images.pRightEnd : images.pRightStart;
    DIBits::DrawAt(pLeft, dc, {low - kHandleOverhang, 0}, GetPaintAlpha());
    // Places the image by its right edge, so its last column lies kHandleOverhang pixels right of
    // the line, whatever its width.
    DIBits::DrawAt(pRight, dc, {high + kHandleOverhang + 1 - DIBits::SizeOf(pRight).m_xWidth, 0}, GetPaintAlpha());
}

} // namespace UI
