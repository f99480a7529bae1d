/*
 * Edits a range with two handles on a linear or logarithmic track, keeping values, pixel positions
 * and handle rectangles in step. SetValues is the hub for display: it stores the pair, then
 * rebuilds the handles and the readouts. Drags, typed texts, LockAtValue and SetFullRange go
 * through SetRangeValues, which clamps the pair and then either writes two gesture parameters or,
 * without value parameters, emits sigSnapRangeChanged for the owner to act on. Positions count
 * pixels from the start of the track, so they depend on the track length that OnGeometryChanged
 * works out.
 */
#include "editor/Controls/Sliders/DoubleSlider.h"

#include "DSP/Fractavo/Gesture/Curves.h"
#include "Model/Fractavo.h"
#include "Model/GestureManager.h"
#include "UI/Core/Frame.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "UI/Graphics/StretchBits.h"
#include "UI/Widgets/Values/ValueCurves.h"
#include "editor/Controls/MovedRepaint.h"

#include <cmath>

namespace UI
{
namespace
{

// Narrower than the two margins together: 100 - 1 - 120 is negative, so the track has length 0
// until the slider is made wider.
constexpr int kInitialWidth = 100;
constexpr int kTrackLeft = 60;    ///< The x of position 0; the same room is left on the right.
constexpr int kHandleOverlap = 5; ///< How far a handle reaches past its position, towards the other.
constexpr int kBarTop = 11;
constexpr int kBarHeight = 3;
// The x counts from the place of the progress on the track, the y from the top of the slider.
constexpr Point kProgressBoxOffset{-5, 2};
constexpr Point kReadoutInset{6, 8};
constexpr float kKilo = 1000.0f;

// The skin word replaces %1 in the pattern, so each pattern must contain that mark.
Image LoadSliderImage(const char* pszPattern, const char* pszSkinWord)
{
    return PNG::LoadResourceBitmap(String(pszPattern).Arg(pszSkinWord));
}

} // namespace

// The unlocked handles are the same pictures for both skins. The rising gradient has its own
// words, "double" and "noise", so SkinName does not fit there.
DoubleSlider::Images::Images(Skin skin)
    : left(PNG::LoadResourceBitmap("UI/png/DoubleSlider/Zevizev_DoubleSlider_Handle_Left.png")),
      right(PNG::LoadResourceBitmap("UI/png/DoubleSlider/Zevizev_DoubleSlider_Handle_Right.png")),
      leftLocked(LoadSliderImage("UI/png/DoubleSlider/%1_DoubleSlider_Handle_Left_Locked.png", SkinName(skin))),
      rightLocked(LoadSliderImage("UI/png/DoubleSlider/%1_DoubleSlider_Handle_Right_Locked.png", SkinName(skin))),
      unified(LoadSliderImage("UI/png/DoubleSlider/%1_DoubleSlider_Handle_Unified.png", SkinName(skin))),
      rising(LoadSliderImage("UI/png/slider/%1/gradient.png", skin == Skin::Stutter ? "double" : "noise")),
      falling(LoadSliderImage("UI/png/DoubleSlider/Gradient_%1_Reversed.png", SkinName(skin))),
      progressBox(LoadSliderImage("UI/png/DoubleSlider/ProgressBox_%1.png", SkinName(skin)))
{}

DoubleSlider::DoubleSlider(Frame* pFrame, Window* pParent, const String& strName, Skin skin, Model::Fractavo* pModel,
                           const SweepBinding& binding)
    : Window(pFrame, pParent, strName),
      m_skin(skin),
      m_pModel(pModel),
      m_binding(binding),
      m_background("UI/png/DoubleSlider/Zevizev_DoubleSlider_Background.png", 10, 10, 6, 6),
      m_images(skin)
{
    // OnGeometryChanged moves both readouts, so they have to exist before the Resize at the end.
    const Readout::Kind kind = skin == Skin::Stutter ? Readout::Kind::Large : Readout::Kind::LargeGenerator;
    m_pLeftReadout = new Readout(pFrame, this, "Left Readout", kind, Readout::Alignment::Left);
    m_pRightReadout = new Readout(pFrame, this, "Right Readout", kind, Readout::Alignment::Right);
    Connect(m_pLeftReadout, "2sigInlineEdited(const String&)", this, "1slotLeftInlineEdited(const String&)");
    Connect(m_pRightReadout, "2sigInlineEdited(const String&)", this, "1slotRightInlineEdited(const String&)");
    Connect(pModel,
            skin == Skin::Stutter ? "2sigGestureProgressChanged(const checked_float&)"
                                  : "2sigNoiseProgressChanged(const checked_float&)",
            this, "1slotProgressChanged(const checked_float&)");

    // The range of the start parameter serves for both ends. In index mode the range stays at its
    // default until SetItems or SetIntRange replaces it.
    if (binding.HasValueParams())
    {
        const auto range =
            Gestures().GetFloatParamRange(binding.element.type, binding.element.index, binding.start.Value());
        m_fMin = range.min;
        m_fMax = range.max;
    }
    Resize(*this, {kInitialWidth, m_background.GetHeight()});
    Refresh();
}

Model::GestureManager& DoubleSlider::Gestures() const
{
    return *m_pModel->GetGestureManager();
}

// Values

void DoubleSlider::Refresh()
{
    // A binding without a lock parameter reads as unlocked here. Without value parameters the
    // current values are shown again, which still updates handles and readouts.
    const GestureElement& element = m_binding.element;
    m_bLocked = m_binding.lock.IsValid() && Gestures().GetGestureParam(element.Bool(m_binding.lock.Value())) > 0.0f;
    if (m_binding.HasValueParams())
        m_values = {Gestures().GetGestureParam(element.Float(m_binding.start.Value())),
                    Gestures().GetGestureParam(element.Float(m_binding.end.Value()))};
    SetValues(m_values);
}

// Neither writes the model nor emits a signal, so an owner can call it in answer to
// sigSnapRangeChanged without starting a loop. The pair is stored as given; Snap limits it when a
// handle is placed.
void DoubleSlider::SetValues(Values values)
{
    m_values = values;
    UpdateHandles();
    UpdateReadouts();
    Invalidate();
}

// Turns on whole numbers and opens the values to the full range. In parameter mode Refresh
// replaces them at once with those of the model; in index mode the owner has to set its own values
// again afterwards.
void DoubleSlider::SetValueRange(float fMin, float fMax)
{
    m_bInteger = true;
    m_fMin = fMin;
    m_fMax = fMax;
    m_values = {fMin, fMax};
    Refresh();
}

void DoubleSlider::SetIntRange(int low, int high)
{
    SetValueRange(static_cast<float>(low), static_cast<float>(high));
}

void DoubleSlider::SetItems(const std::vector<Model::ZevizevLength>& items)
{
    // Stored before the range is set, because the refresh in there already looks up the readout
    // texts in this list. An empty list gives the range 0 to 0 and blank readouts.
    m_items = items;
    SetIntRange(0, std::max(0, static_cast<int>(items.size()) - 1));
}

void DoubleSlider::SetLogarithmic(bool bLogarithmic)
{
    // The values stay as they are; only their places on the track change, so the handles have to
    // be worked out again.
    m_bLogarithmic = bLogarithmic;
    SetValues(m_values);
}

void DoubleSlider::SetReadoutFormat(const ReadoutFormat& format)
{
    m_pLeftReadout->SetFormat(format);
    m_pRightReadout->SetFormat(format);
    Refresh();
}

// Each write refreshes this slider before the next is made, so the values must not refer to its own.
void DoubleSlider::SetRangeValues(Values values)
{
    // Compared before clamping, so a pair beyond the range still goes on and is cut to it: 150 in
    // a range of 0 to 100 becomes 100.
    if (values == m_values)
        return;
    values = {std::clamp(values.first, m_fMin, m_fMax), std::clamp(values.second, m_fMin, m_fMax)};
    SetValues(values);

    if (m_binding.HasValueParams())
    {
        // After the first write the slider may briefly hold the new start with the old end. The
        // local copy keeps the second write right, and the Refresh at the end shows what the model
        // has taken.
        Gestures().SetGestureParam(m_binding.element.Float(m_binding.start.Value()), values.first);
        Gestures().SetGestureParam(m_binding.element.Float(m_binding.end.Value()), values.second);
        Refresh();
    }
    else
    {
        // Sent in the order of the handles, not sorted, so a falling range has the higher index
        // first.
        sigSnapRangeChanged(
            {DSP::Fractavo::Truncate<unsigned>(values.first), DSP::Fractavo::Truncate<unsigned>(values.second)});
    }
}

void DoubleSlider::SetFullRange()
{
    SetRangeValues(m_values.second <= m_values.first ? Values{m_fMax, m_fMin} : Values{m_fMin, m_fMax});
}

void DoubleSlider::SetLocked(bool bLocked)
{
    if (bLocked == m_bLocked)
        return;
    // Set before the write, so that a refresh caused by it finds the same state in the slider and
    // in the model.
    m_bLocked = bLocked;
    if (m_binding.lock.IsValid())
        Gestures().SetGestureParam(m_binding.element.Bool(m_binding.lock.Value()), bLocked ? 1.0f : 0.0f);
    Invalidate();
}

void DoubleSlider::LockAtValue(const Point& pos)
{
    // The point is in the slider's own coordinates. Left of the track it gives the minimum and
    // right of it the maximum, since PositionToValue clamps.
    const float fValue = PositionToValue(pos.m_x - kTrackLeft);
    SetRangeValues({fValue, fValue});
    SetLocked(true);
}

// Between values and pixels

float DoubleSlider::Snap(float fValue) const
{
    // Clamping first is enough, as the limits of a whole-number range are whole themselves and
    // rounding cannot lead past them.
    fValue = std::clamp(fValue, m_fMin, m_fMax);
    return m_bInteger ? std::round(fValue) : fValue;
}

int DoubleSlider::ValueToPosition(float fValue) const
{
    // A range without extent would divide by zero below, so both handles stand at 0.
    if (m_fMin == m_fMax)
        return 0;
    if (m_bLogarithmic)
        return static_cast<int>(
            ValueToPositionLog({0, static_cast<uint32_t>(m_trackLength)}, {m_fMin, m_fMax}, Snap(fValue)));
    // Cuts off the fraction: with 0 to 100 on a track of 85 pixels, 50 lands on 42.5 and so on 42.
    // Going back, 42 gives about 49.4, so a value should not be sent through pixels unless it is
    // meant to change.
    return static_cast<int>((Snap(fValue) - m_fMin) / (m_fMax - m_fMin) * static_cast<float>(m_trackLength));
}

float DoubleSlider::PositionToValue(int position) const
{
    if (m_trackLength == 0)
        return m_fMin;
    // Keeps the casts to unsigned below from seeing a negative number.
    position = std::clamp(position, 0, m_trackLength);
    if (m_bLogarithmic)
        return Snap(PositionToValueLog(static_cast<uint32_t>(position), {0, static_cast<uint32_t>(m_trackLength)},
                                       {m_fMin, m_fMax}));
    // With indexes 0 to 5 on 85 pixels, position 42 gives 2.47 and snaps to 2, while 43 gives 2.53
    // and snaps to 3.
    return Snap(m_fMin + (m_fMax - m_fMin) * (static_cast<float>(position) / static_cast<float>(m_trackLength)));
}

// The lower value's handle extends to the left and the other to the right, so that both can always be reached.
void DoubleSlider::UpdateHandles()
{
    // Has to come first, since IsReversed compares these positions and not the values.
    m_positions = {ValueToPosition(m_values.first), ValueToPosition(m_values.second)};

    const Size size = DIBits::SizeOf(m_images.left);
    // On equal positions the second handle counts as the lower one, so the first lies to the
    // right. PaintHandles relies on this when it draws the unified handle.
    const size_t lower = IsReversed() ? kSecond : kFirst;
    for (const size_t handle : {kFirst, kSecond})
    {
        const int x = kTrackLeft + m_positions[handle];
        m_handleRects[handle] = Rect::FromPointAndSize(
            {handle == lower ? x + kHandleOverlap - size.m_xWidth : x - kHandleOverlap, 0}, size);
    }
}

void DoubleSlider::OnGeometryChanged()
{
    m_background.SetSize(GetWidth(), GetHeight());
    // The 1 makes the last position a pixel inside the right margin: a width of 206 gives a track
    // of 85, whose end at x 145 leaves 60 pixels. UpdateHandles needs the new length, so it
    // follows.
    m_trackLength = std::max(0, GetWidth() - 1 - 2 * kTrackLeft);
    UpdateHandles();
    MoveTo(*m_pLeftReadout, kReadoutInset);
    MoveTo(*m_pRightReadout, {GetWidth() - kReadoutInset.m_x - m_pRightReadout->GetWidth(), kReadoutInset.m_y});
}

void DoubleSlider::OnEnabledChanged(bool bEnabled)
{
    m_pLeftReadout->SetEnabled(bEnabled);
    m_pRightReadout->SetEnabled(bEnabled);
}

// The readouts

void DoubleSlider::UpdateReadouts()
{
    if (m_binding.HasValueParams())
    {
        m_pLeftReadout->FormatValue(std::min(m_values.first, m_values.second));
        m_pRightReadout->FormatValue(std::max(m_values.first, m_values.second));
    }
    else if (m_items.empty())
    {
        m_pLeftReadout->SetText("");
        m_pRightReadout->SetText("");
    }
    else
    {
        ShowItemTexts();
    }
}

// The left readout gets the longer length and the right the shorter, compared in samples at one
// fixed tempo. Equal lengths show the second item on both sides. ApplyTyped picks its handle by
// index instead, so the two agree if the items run from long to short.
void DoubleSlider::ShowItemTexts()
{
    const auto samplesOf = [this](const Model::ZevizevLength& item) {
        return Gestures().GetLengthList()->GetLengthSamples(item, DSP::Fractavo::kDefaultTempo);
    };
    // Snap makes the value a whole number within the range that SetItems derived from the list,
    // which is what makes it usable as an index.
    const Model::ZevizevLength& first = m_items[static_cast<size_t>(Snap(m_values.first))];
    const Model::ZevizevLength& second = m_items[static_cast<size_t>(Snap(m_values.second))];
    m_pLeftReadout->SetText((samplesOf(first) > samplesOf(second) ? first : second).ToString());
    m_pRightReadout->SetText((samplesOf(first) < samplesOf(second) ? first : second).ToString());
}

// In index mode the text must name a length in the list, and the result is its index. Otherwise it
// is a number, where a final k in either case means thousands: "2.5k" gives 2500. An empty result
// makes ApplyTyped leave the values alone.
checked_float DoubleSlider::ParseTyped(const String& strText) const
{
    if (!m_binding.HasValueParams())
    {
        const auto length = Model::ZevizevLength::FromString(strText);
        const auto item = std::ranges::find(m_items, length.Value());
        return length.IsValid() && item != m_items.end() ? checked_float(static_cast<float>(item - m_items.begin()))
                                                         : checked_float();
    }

    const bool bKilo = strText.EndsWith("k", String::Case::Insensitive);
    // The left readout parses for both sides, as SetReadoutFormat gives the two the same format.
    const checked_float value = m_pLeftReadout->ParseValue(bKilo ? strText.Left(strText.GetLength() - 1) : strText);
    return value.IsValid() && bKilo ? value.Value() * kKilo : value;
}

void DoubleSlider::ApplyTyped(Side side, const String& strText)
{
    const checked_float typed = ParseTyped(strText);
    if (!typed.IsValid())
        return;

    Values values = m_values;
    // A flat range counts as falling, as in IsReversed, so the left text then belongs to the
    // second value.
    const bool bFirstIsLower = values.second > values.first;
    // Handles locked on one pixel move together. Otherwise the text changes one value, even while
    // locked, and may turn the direction: 90 typed at the left of 20 to 80 gives 90 to 80, shown
    // as 80 and 90.
    if (IsLockedAtOneValue())
        values = {typed.Value(), typed.Value()};
    else
        (bFirstIsLower == (side == Side::Lower) ? values.first : values.second) = typed.Value();
    SetRangeValues(values);
}

// The mouse

bool DoubleSlider::OnMouseDown(const Point& pos, uint32_t /*uFlags*/)
{
    // Where the handles overlap, the first one takes the press.
    for (const size_t handle : {kFirst, kSecond})
    {
        if (m_handleRects[handle].Contains(pos))
        {
            const std::array values{Snap(m_values.first), Snap(m_values.second)};
            // Everything a move needs is recorded at the press. Each move starts from it again, so
            // rounding does not add up and the handle keeps its distance from the mouse.
            m_drag = Drag{.handle = handle,
                          .pressX = pos.m_x,
                          .anchorPosition = m_positions[handle],
                          .lockSpan = m_positions[kSecond - handle] - m_positions[handle],
                          .lockSteps = values[kSecond - handle] - values[handle]};
            GetFrame()->SetCapture(this);
            break;
        }
    }
    return true;
}

bool DoubleSlider::OnMouseMove(const Point& pos, uint32_t /*uFlags*/)
{
    if (!m_drag.IsValid())
        return true;

    const Drag drag = m_drag.Value();
    const int position = std::clamp(drag.anchorPosition + pos.m_x - drag.pressX, 0, m_trackLength);
    // Starts from the exact values, so the handle that is not dragged keeps its own without a
    // detour through pixels. The handles may cross, which turns the direction.
    std::array values{m_values.first, m_values.second};
    values[drag.handle] = PositionToValue(position);
    if (m_bLocked)
    {
        // Steps may be only a pixel or two apart, so a span in pixels would gain and lose one on its way.
        values[kSecond - drag.handle] =
            m_bInteger ? Snap(values[drag.handle] + drag.lockSteps) : PositionToValue(position + drag.lockSpan);
    }
    SetRangeValues({values[kFirst], values[kSecond]});
    return true;
}

bool DoubleSlider::OnMouseUp(const Point& /*pos*/, uint32_t /*uFlags*/)
{
    m_drag.Invalidate();
    GetFrame()->ReleaseCapture();
    return true;
}

bool DoubleSlider::OnMouseDoubleClick(const Point& pos, uint32_t /*uFlags*/)
{
    // Leaves out the margins, where the readouts are: in a width of 206, x has to be from 60 to
    // 146.
    if (pos.m_x >= kTrackLeft && pos.m_x <= GetWidth() - kTrackLeft)
        SetLocked(!m_bLocked);
    return true;
}

// Painting

// The box moves on every tick of a playing gesture, so only the two places it leaves and enters are painted again.
void DoubleSlider::slotProgressChanged(const checked_float& fProgress)
{
    // Must be taken before m_progress changes, or the old place of the box would be lost and stay
    // painted.
    const checked_value<Rect> shownAt = ProgressBoxRect();
    m_progress = fProgress;
    const checked_value<Rect> showAt = ProgressBoxRect();
    InvalidateMovedMark(*this, shownAt, showAt);
}

checked_value<Rect> DoubleSlider::ProgressBoxRect() const
{
    const checked_value<int> x = ProgressBoxX();
    const Size size = DIBits::SizeOf(m_images.progressBox);
    if (!x.IsValid() || !size.HasArea())
        return {};
    return Rect::FromPointAndSize({x.Value(), kProgressBoxOffset.m_y}, size);
}

// Empty when there is no progress, when the slider is disabled or when the handles share a
// position. Both Paint and the invalidation use it, so they agree on the place.
checked_value<int> DoubleSlider::ProgressBoxX() const
{
    if (!m_progress.IsValid() || !IsEnabled() || m_positions[kFirst] == m_positions[kSecond])
        return {};

    double progress = m_progress.Value();
    if (m_binding.curve.IsValid())
        progress = DSP::Fractavo::AlphaCurve(
            progress, Gestures().GetGestureParam(m_binding.element.Float(m_binding.curve.Value())));
    // Runs from the first handle to the second, thus leftwards in a falling range. From 20 to 60,
    // a shaped progress of 0.5 gives 40 and the box starts at 60 + 39 - 5 = 94.
    const double position =
        m_positions[kFirst] + (m_positions[kSecond] - m_positions[kFirst]) * std::clamp(progress, 0.0, 1.0);
    return kTrackLeft + DSP::Fractavo::Truncate<int>(position - 1.0) + kProgressBoxOffset.m_x;
}

void DoubleSlider::Paint(DrawContext& dc)
{
    if (m_skin == Skin::Stutter)
        DIBits::DrawAt(m_background.GetBits(), dc, {}, GetPaintAlpha());
    // The bar goes first so that the handles cover its ends, and the progress box lies over both.
    if (IsEnabled())
    {
        PaintBar(dc);
        PaintHandles(dc);
    }
    if (const checked_value<int> x = ProgressBoxX(); x.IsValid())
        DIBits::DrawAt(m_images.progressBox, dc, {x.Value(), kProgressBoxOffset.m_y}, GetPaintAlpha());
    Window::Paint(dc);
}

void DoubleSlider::PaintBar(DrawContext& dc)
{
    const auto [low, high] = std::minmax(m_positions[kFirst], m_positions[kSecond]);
    const Image& pGradient = IsReversed() ? m_images.falling : m_images.rising;
    if (low == high || !pGradient)
        return;

    // Stretching is done only when the length or the direction differs from the last bar; the
    // frequent repaints for the progress box reuse it.
    if (const Size size{high - low, kBarHeight}; DIBits::SizeOf(m_pBar) != size || m_bBarIsFalling != IsReversed())
    {
        m_pBar = DIBits::Create(size);
        m_bBarIsFalling = IsReversed();
        StretchBits(pGradient, pGradient->GetRect(), m_pBar, m_pBar->GetRect());
    }
    DIBits::DrawAt(m_pBar, dc, {kTrackLeft + low, kBarTop}, GetPaintAlpha());
}

void DoubleSlider::PaintHandles(DrawContext& dc) const
{
    if (IsLockedAtOneValue())
    {
        // On equal positions the second handle has the left-hand rectangle, so the unified picture
        // starts there.
        DIBits::DrawAt(m_images.unified, dc, m_handleRects[kSecond].TopLeft(), GetPaintAlpha());
        return;
    }
    const size_t lower = IsReversed() ? kSecond : kFirst;
    DIBits::DrawAt(m_bLocked ? m_images.leftLocked : m_images.left, dc, m_handleRects[lower].TopLeft(),
                   GetPaintAlpha());
    DIBits::DrawAt(m_bLocked ? m_images.rightLocked : m_images.right, dc, m_handleRects[kSecond - lower].TopLeft(),
                   GetPaintAlpha());
}

} // namespace UI
