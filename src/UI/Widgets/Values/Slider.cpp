#include "UI/Widgets/Values/Slider.h"

#include "UI/Core/Frame.h"
#include "UI/Native/InlineEditor.h"
#include "UI/Native/Keys.h"
#include "UI/Widgets/Text.h"
#include "Util/Text/Unicode.h"

#include <cmath>

namespace UI
{

namespace
{

constexpr uint32_t kRepeatDelayMs = 500;
constexpr uint32_t kRepeatIntervalMs = 100;

constexpr int kTrackEnds = 2;
constexpr int kSmallestSide = 3;
constexpr uint32_t kHorizontalReadoutWidth = 50;
constexpr uint32_t kVerticalReadoutWidth = 30;
constexpr int kReadoutTrim = 2;
constexpr int kReadoutLeftNudge = -2;
constexpr int kHorizontalEditorNudge = -5;
constexpr int kEditorRightNudge = 4;
constexpr float kEditorWidthFactor = 1.2f;

/// The letters, marks, symbols and spaces of Latin-1, but for the signs that a number needs.
bool IsRefusedInNumber(char32_t character)
{
    constexpr std::u32string_view kAllowed = U"0123456789,-.\u00AD\u00B2\u00B3\u00B9\u00BC\u00BD\u00BE";
    const auto isIn = [=](char32_t first, char32_t last) { return first <= character && character <= last; };
    return (isIn(U'\t', U'\r') || isIn(U' ', U'~') || isIn(U'\u00A0', U'\u00FF')) &&
           kAllowed.find(character) == kAllowed.npos;
}

std::string RefusedAsciiCharacters()
{
    std::string characters;
    for (char character = '\t'; character <= '~'; ++character)
    {
        if (IsRefusedInNumber(static_cast<char32_t>(character)))
            characters += character;
    }
    return characters;
}

/// The inline editor can refuse only ASCII, so the rest is taken out afterwards.
String WithoutRefusedCharacters(const String& strText)
{
    std::u32string characters = Util::Unicode::DecodeUTF8(strText.View()).value_or(U"");
    std::erase_if(characters, IsRefusedInNumber);
    return String(Util::Unicode::EncodeUTF8(characters).value_or(""));
}

bool IsAlternateClick()
{
    return IsAltDown() && (!IsShiftDown() || IsControlDown());
}

uint32_t StepOrder(uint32_t uModifiers)
{
    const bool bCoarse = (uModifiers & Modifier::kShift) && !IsAltDown();
    const bool bFine = uModifiers & Modifier::kCommand;
    return 1u + bCoarse - bFine;
}

} // namespace

Slider::Slider(Frame* pFrame, Window* pParent, const String& strName, Orientation orientation)
    : Window(pFrame, pParent, strName),
      m_bSwapHomeAndEnd(orientation == Orientation::Vertical),
      m_orientation(orientation),
      m_pReadout(new Text(pFrame, this, strName + " Readout Text", "", {.m_role = DesignRole::Internal}))
{}

// The position

void Slider::SetPosition(uint32_t uPosition)
{
    const uint32_t uOld = std::exchange(m_uPosition, std::min(uPosition, m_uMaximum));
    LayoutReadout();
    Invalidate();
    if (m_uPosition != uOld)
        sigPositionChanged(uint{m_uPosition});
}

void Slider::JumpToPoint(const Point& pos)
{
    const WeakGuard alive(this);
    const uint32_t uOld = m_uPosition;
    const uint32_t uTarget = Snap(static_cast<uint32_t>(std::max(0, PositionFromPoint(pos, true))));
    SetPosition(uTarget);
    if (alive && uTarget != uOld)
        sigUserPositionChanged(uint{m_uPosition});
}

uint32_t Slider::Snap(uint32_t uPosition) const
{
    if (m_allowedPositions.empty())
        return uPosition;

    // From the back, so that a tie goes to the later entry.
    const auto distance = [=](uint32_t uAllowed) { return std::abs(int64_t{uAllowed} - uPosition); };
    return *std::ranges::min_element(m_allowedPositions.rbegin(), m_allowedPositions.rend(), {}, distance);
}

int Slider::PositionFromPoint(const Point& pos, bool bClamp) const
{
    const Rect track = GetTrackRect();
    const int position = IsVertical() ? track.m_bottom - pos.m_y : pos.m_x - track.m_left;
    const int last = (IsVertical() ? track.Height() : track.Width()) - kTrackEnds;
    return bClamp ? std::clamp(position, 0, std::max(0, last)) : position;
}

int Slider::PixelFromPoint(const Point& pos, int offset) const
{
    return Slider::PositionFromPoint(pos, false) - 1 - offset;
}

uint32_t Slider::UpdateRangeFromTrack()
{
    if (GetWidth() >= kSmallestSide && GetHeight() >= kSmallestSide)
    {
        const Rect track = GetTrackRect();
        RescaleTo(static_cast<uint32_t>(std::max(0, (IsVertical() ? track.Height() : track.Width()) - kTrackEnds)));
    }
    return m_uMaximum;
}

void Slider::RescaleTo(uint32_t uMaximum)
{
    if (uMaximum == m_uMaximum)
        return;
    const float fShare = m_uMaximum == 0 ? 0.0f : static_cast<float>(m_uPosition) / static_cast<float>(m_uMaximum);
    m_uPosition = static_cast<uint32_t>(std::lround(static_cast<float>(uMaximum) * fShare));
    m_uMaximum = uMaximum;
}

// The readout

void Slider::SetReadoutText(const String& strText)
{
    m_pReadout->SetText(strText);
    LayoutReadout();
}

void Slider::UpdateReadoutLabel()
{
    const auto uIndex =
        static_cast<size_t>(std::ranges::find(m_allowedPositions, m_uPosition) - m_allowedPositions.begin());
    if (uIndex < std::min(m_allowedPositions.size(), m_positionLabels.size()))
        SetReadoutText(m_positionLabels[uIndex]);
}

void Slider::SetReadoutColor(uint32_t uColor)
{
    m_pReadout->SetColor(uColor);
}

uint32_t Slider::GetReadoutSize() const
{
    return m_readoutSize.ValueOr(IsVertical() ? kVerticalReadoutWidth : kHorizontalReadoutWidth);
}

void Slider::SetReadoutSize(const checked_uint& size)
{
    if (std::exchange(m_readoutSize, size) != size)
        OnGeometryChanged();
}

void Slider::SetReadoutSide(ReadoutSide side)
{
    if (std::exchange(m_readoutSide, side) != side && IsVertical())
        LayoutReadout();
}

Rect Slider::GetReadoutRect() const
{
    return IsVertical() ? GetVerticalReadoutRect() : GetHorizontalReadoutRect();
}

void Slider::LayoutReadout()
{
    if (IsVertical())
        LayoutVerticalReadout();
    else
        LayoutHorizontalReadout();
}

void Slider::LayoutHorizontalReadout()
{
    const auto [areaWidth, areaHeight] = m_readoutArea;
    const Point place{GetWidth() + 1 - areaWidth + areaHeight,
                      GetHeight() - areaHeight + (areaHeight - m_pReadout->GetHeight()) / 2};
    m_pReadout->SetGeometry(Rect::FromPointAndSize(place + m_readoutOffset, m_pReadout->GetSize()));
    if (m_horizontalReadoutHeight == checked_uint(0))
        m_pReadout->Hide();
}

void Slider::LayoutVerticalReadout()
{
    const Rect area = GetVerticalReadoutRect();
    const auto [width, height] = m_pReadout->GetSize();
    const int centred = area.m_left + (area.Width() - width) / 2;
    const int x = m_readoutSide == ReadoutSide::Right ? std::min(centred + 1, area.m_right - width + 1)
                                                      : std::max(centred + kReadoutLeftNudge, 0);
    m_pReadout->SetGeometry(x, area.m_top + (area.Height() - height) / 2, width, height);
}

void Slider::GetEditPlacement(int& width, Point& centre) const
{
    if (IsVertical())
    {
        const Rect area = GetVerticalReadoutRect();
        width = area.Width();
        centre = {area.m_left + (m_readoutSide == ReadoutSide::Right ? kEditorRightNudge : -1) + width / 2,
                  area.m_top - 1 + area.Height() / 2};
        return;
    }

    const auto [areaWidth, areaHeight] = m_readoutArea;
    width = std::max(0, areaWidth + kReadoutTrim - areaHeight);
    centre = m_readoutOffset + Point{GetWidth() - areaWidth + areaHeight + width / 2 + kHorizontalEditorNudge,
                                     GetHeight() - areaHeight + areaHeight / 2};
}

void Slider::slotEditDialog()
{
    if (!m_bEditEnabled)
        return;

    int width = 0;
    Point centre;
    GetEditPlacement(width, centre);

    const WeakGuard alive(this);
    String strText = m_pReadout->GetText();
    const bool bAccepted =
        Native::RunInlineEditor(GetFrame(), strText,
                                {.centre = centre + GetAbsolutePosition(),
                                 .width = static_cast<int>(std::lround(kEditorWidthFactor * static_cast<float>(width))),
                                 .forbiddenCharacters = RefusedAsciiCharacters()});
    if (alive && bAccepted)
        sigEdited(WithoutRefusedCharacters(strText));
    if (alive)
        TakeFocus();
}

// Notifications

void Slider::OnEnabledChanged(bool bEnabled)
{
    SetTreeAlpha(bEnabled ? kOpaque : GetDisabledAlpha());
}

void Slider::OnAlphaChanged(uint8_t alpha)
{
    m_pReadout->SetAlpha(alpha);
}

void Slider::OnGeometryChanged()
{
    UpdateRangeFromTrack();
    const checked_uint& height = IsVertical() ? m_verticalReadoutHeight : m_horizontalReadoutHeight;
    const int defaultHeight = std::max(0, m_pReadout->GetHeight() - (IsVertical() ? 0 : kReadoutTrim));
    m_readoutArea = {static_cast<int>(GetReadoutSize()),
                     height.IsValid() ? static_cast<int>(height.Value()) : defaultHeight};
    LayoutReadout();
}

// The mouse

bool Slider::IsCaptured() const
{
    return GetFrame()->GetCapture() == this;
}

bool Slider::HitTest(const Point& pos) const
{
    return GetActiveRect().Contains(pos) || GetReadoutRect().Contains(pos);
}

bool Slider::IsOnHandle(const Point& pos) const
{
    int before = 0;
    int after = 0;
    GetHandleExtent(before, after);
    const int distance = PositionFromPoint(pos, false) - static_cast<int>(m_uPosition);
    return -before <= distance && distance <= after && IsPointOnHandle(pos);
}

bool Slider::IsOnStepButton(const Point& pos) const
{
    return GetStepDownRect().Contains(pos) || GetStepUpRect().Contains(pos);
}

void Slider::TakeFocus()
{
    if (m_bFocusOnClick)
        GetFrame()->SetFocus(this);
    else
        sigGrabFocus();
}

/// False if that ended with the slider deleted.
bool Slider::GrabMouse()
{
    const WeakGuard alive(this);
    Invalidate();
    GetFrame()->SetCapture(this);
    if (alive)
        TakeFocus();
    if (alive)
        sigMouseGrabbed();
    return static_cast<bool>(alive);
}

bool Slider::OnMouseDown(const Point& pos, uint32_t)
{
    const bool bOnReadout = GetReadoutRect().Contains(pos);
    if (IsAlternateClick())
        sigAltClicked();
    else if (bOnReadout && !IsVertical())
        TakeFocus();
    else if (bOnReadout || IsOnHandle(pos))
        PressHandle(pos);
    else if (GetActiveRect().Contains(pos))
        PressTrack(pos);
    else if (IsOnStepButton(pos))
        PressStepButton(pos);
    return true;
}

void Slider::PressHandle(const Point& pos)
{
    if (!GrabMouse())
        return;
    m_mouseState = MouseState::Dragging;
    m_grabOffset = PositionFromPoint(pos, false) - static_cast<int>(m_uPosition);
    m_uAnchor = m_uPosition;
}

void Slider::PressTrack(const Point& pos)
{
    const WeakGuard alive(this);
    if (!GrabMouse())
        return;

    if (m_bPageOnTrack)
    {
        const int cursor = PositionFromPoint(pos, false);
        StartAutoRepeat(MouseState::Paging);
        sigUserPaged(cursor > static_cast<int>(m_uPosition), cursor, false);
    }
    else
    {
        const Rect track = GetTrackRect();
        m_mouseState = MouseState::Dragging;
        m_grabOffset = 0;
        JumpToPoint({std::max(track.m_left, std::min(pos.m_x, track.m_right)),
                     std::max(track.m_top, std::min(pos.m_y, track.m_bottom))});
    }
    if (alive)
        m_uAnchor = m_uPosition;
}

void Slider::PressStepButton(const Point& pos)
{
    const WeakGuard alive(this);
    StartAutoRepeat(MouseState::Stepping);
    sigUserStepped(GetStepUpRect().Contains(pos), PositionFromPoint(pos, true), false);
    if (alive)
        GrabMouse();
}

bool Slider::OnMouseMove(const Point& pos, uint32_t uFlags)
{
    if (!IsCaptured())
        return false;
    if (m_mouseState != MouseState::Dragging)
        return true;

    if (m_allowedPositions.empty() && (uFlags & Modifier::kCommand))
    {
        sigPrecisionMouseMove(uint{m_uAnchor}, PixelFromPoint(pos, static_cast<int>(m_uAnchor)));
        return true;
    }

    const WeakGuard alive(this);
    JumpToPoint(pos + Point{-m_grabOffset, m_grabOffset});
    if (alive)
        m_uAnchor = m_uPosition;
    return true;
}

bool Slider::OnMouseUp(const Point&, uint32_t)
{
    if (!IsCaptured())
        return true;

    GetFrame()->ReleaseCapture();
    KillRepeatTimer();
    m_mouseState = MouseState::Idle;
    Invalidate();

    const WeakGuard alive(this);
    sigPostUndoEvent();
    if (alive)
        sigMouseReleased();
    return true;
}

bool Slider::OnMouseDoubleClick(const Point& pos, uint32_t uFlags)
{
    if (m_bDoubleClickEnabled && GetReadoutRect().Contains(pos))
        slotEditDialog();
    else if (!m_bDoubleClickEnabled || IsOnStepButton(pos))
        OnMouseDown(pos, uFlags);
    else
        sigSliderDoubleClicked();
    return true;
}

bool Slider::OnRightMouseDown(const Point& pos, uint32_t)
{
    if (!m_bRightClickJump || !GetActiveRect().Contains(pos))
        return false;
    JumpToPoint(pos);
    return true;
}

// Auto-repeat

void Slider::StartAutoRepeat(MouseState state)
{
    KillRepeatTimer();
    m_mouseState = state;
    m_bRepeating = false;
    m_repeatTimer = GetFrame()->SetTimer(this, kRepeatDelayMs, TimerMode::OneShot);
}

void Slider::StopAutoRepeat()
{
    if (!m_repeatTimer.IsValid())
        return;
    KillRepeatTimer();
    m_grabOffset = 0;
    m_mouseState = MouseState::Dragging;
}

void Slider::KillRepeatTimer()
{
    if (m_repeatTimer.IsValid())
        GetFrame()->KillTimer(std::exchange(m_repeatTimer, {}).Value());
}

void Slider::OnTimer(uint32_t)
{
    // The frame reuses ids, so that of a timer which has run out must not be kept.
    if (!IsCaptured())
        KillRepeatTimer();
    if (!m_repeatTimer.IsValid())
        return;
    if (!std::exchange(m_bRepeating, true))
    {
        KillRepeatTimer();
        m_repeatTimer = GetFrame()->SetTimer(this, kRepeatIntervalMs, TimerMode::Repeating);
    }

    const int cursor = PositionFromPoint(GetFrame()->GetMousePosition() - GetAbsolutePosition(), false);
    const bool bUp = cursor > static_cast<int>(m_uPosition);
    if (m_mouseState == MouseState::Stepping)
        sigUserStepped(bUp, cursor, true);
    else
        sigUserPaged(bUp, cursor, true);
}

// Keys

bool Slider::OnKeyDown(uint32_t uKey, uint32_t uModifiers, bool bRepeat)
{
    switch (uKey)
    {
    case Key::kF2:
    case Key::kKeypadEnter:
        if (uModifiers != 0 || IsAltDown())
            return false;
        if (GetReadoutRect().IsEmpty())
            sigUserEdit();
        else
            slotEditDialog();
        return true;
    case Key::kUp:
    case Key::kRight:
    case Key::kDown:
    case Key::kLeft:
        sigKeyAdjust(uKey == Key::kUp || uKey == Key::kRight, StepOrder(uModifiers), bRepeat);
        return true;
    case Key::kPageUp:
    case Key::kPageDown:
        sigKeyAdjust(uKey == Key::kPageUp, StepOrder(uModifiers) + 1, bRepeat);
        return true;
    case Key::kHome:
    case Key::kEnd:
        sigKeyAdjust((uKey == Key::kEnd) != m_bSwapHomeAndEnd, checked_uint(), bRepeat);
        return true;
    default:
        return false;
    }
}

bool Slider::OnKeyUp(uint32_t, uint32_t)
{
    sigKeyRelease();
    return true;
}

} // namespace UI
