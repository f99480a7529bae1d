#pragma once

#include "UI/Core/ProductHooks.h"
#include "UI/Core/Window.h"
#include "UI/Widgets/Values/IntRange.h"

namespace UI
{

/// The behaviour of a scroll bar: arrows, paging, the thumb and the wheel. Only the user's changes emit signals.
/// Subclasses paint, and say where the arrows and the track lie.
class ScrollBar : public Window
{
    OBJECT(UI::ScrollBar, Window);

public:
    ScrollBar(Frame* pFrame, Window* pParent, const String& strName, Orientation orientation);

    SIGNAL(sigUserScrolled, int nPos);
    /// An arrow was pressed although there is no further to go.
    SIGNAL(sigUserExtraArrowClicked, bool bIncrease);

    void SetRange(const IntRange& range, int position, int page);
    /// To an empty range, which has no thumb.
    void Reset();
    bool HasRange() const { return !m_range.IsEmpty(); }
    const IntRange& GetRange() const { return m_range; }
    int GetPosition() const { return m_position; }
    int GetPage() const { return m_page; }

    Orientation GetOrientation() const { return m_orientation; }
    bool IsHorizontal() const { return m_orientation == Orientation::Horizontal; }
    int GetTrackLength() const;
    /// In pixels from the start of the track.
    int GetThumbOffset() const { return m_thumbOffset; }
    int GetThumbLength() const { return m_thumbLength; }
    int ComputeThumbLength() const;
    void UpdateThumb();

    void UserScrollTo(int position);
    void UserScrollBy(int delta);
    /// Ends a press, but leaves the capture alone.
    void StopTracking();

    virtual Rect GetDecreaseArrowRect() const = 0;
    virtual Rect GetIncreaseArrowRect() const = 0;
    virtual Rect GetTrackRect() const = 0;
    virtual int GetMinimumThumbLength() const = 0;
    virtual uint32_t GetRepeatDelay() const { return kRepeatDelayMs; }
    virtual uint32_t GetRepeatInterval() const { return kRepeatIntervalMs; }

    void OnGeometryChanged() override { UpdateThumb(); }
    void OnTimer(uint32_t uTimerId) override;
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnMouseUp(const Point& pos, uint32_t uFlags) override;
    bool OnMouseMove(const Point& pos, uint32_t uFlags) override;
    bool OnMouseWheel(const Point& pos, int delta, uint32_t uFlags) override;

private:
    enum class Element
    {
        None,
        Thumb,
        Track,
        DecreaseArrow,
        IncreaseArrow
    };

    static constexpr uint32_t kRepeatDelayMs = 200;
    static constexpr uint32_t kRepeatIntervalMs = 100;
    static constexpr int kDefaultExtent = 100;

    bool CanScroll() const { return m_range.m_min < m_range.m_max; }
    int AlongTrack(const Point& pos) const;
    Element ElementAt(const Point& pos) const;
    void Advance(const Point& pos);
    void DragThumbTo(int offset);

    Orientation m_orientation;
    int m_position = 0;
    int m_page = kDefaultExtent;
    IntRange m_range{0, kDefaultExtent};
    int m_thumbOffset = 0;
    int m_thumbLength = 0;
    int m_dragOffset = 0;
    Element m_pressed = Element::None;
    checked_uint m_delayTimer;
    checked_uint m_repeatTimer;
};

} // namespace UI
