#pragma once

#include "UI/Graphics/StretchableBits.h"
#include "Util/Object/uint_range.h"
#include "editor/Controls/Binding/FractavoParamControl.h"
#include "editor/Controls/Sliders/Readout.h"

namespace UI
{

/// The parameters of one swept setting. Without a start and an end, its slider is in index mode.
struct SweepBinding
{
    /// For the usual case, in which end and curve follow the start.
    static constexpr SweepBinding FromStart(GestureElement element, uint32_t start, uint32_t lock)
    {
        return {.element = element, .start = start, .end = start + 1, .curve = start + 2, .lock = lock};
    }

    bool HasValueParams() const { return start.IsValid() && end.IsValid(); }

    GestureElement element;
    checked_uint start;
    checked_uint end;
    checked_uint curve;
    checked_uint lock;
};

/// Two handles for the start and the end of a sweep, a bar that shows its direction, and a box that travels between
/// them while a gesture plays. The readouts always read low to high.
///
/// In parameter mode it reads and writes the model. In index mode its values are whole numbers: it announces a change,
/// and its owner writes the model and sets the values back.
class DoubleSlider : public Window
{
    OBJECT(UI::DoubleSlider, Window);

public:
    /// Either may be the higher.
    struct Values
    {
        float first = 0.0f;
        float second = 0.0f;

        bool operator==(const Values&) const = default;
    };

    DoubleSlider(Frame* pFrame, Window* pParent, const String& strName, Skin skin, Model::Fractavo* pModel,
                 const SweepBinding& binding);

    SIGNAL(sigSnapRangeChanged, const uint_range& range);
    SLOT(slotProgressChanged, const checked_float& fProgress);
    SLOT(slotLeftInlineEdited, const String& strText) { ApplyTyped(Side::Lower, strText); }
    SLOT(slotRightInlineEdited, const String& strText) { ApplyTyped(Side::Higher, strText); }

    void Refresh();

    void SetIntRange(int low, int high);
    /// The values become indexes into these lengths.
    void SetItems(const std::vector<Model::ZevizevLength>& items);
    void SetLogarithmic(bool bLogarithmic);
    void SetReadoutFormat(const ReadoutFormat& format);

    Values GetValues() const { return m_values; }
    /// Only shows them.
    void SetValues(Values values);
    /// As an edit by the user.
    void SetRangeValues(Values values);
    /// Keeps the direction; a flat range falls.
    void SetFullRange();

    /// While locked, dragging either handle moves both.
    bool IsLocked() const { return m_bLocked; }
    void SetLocked(bool bLocked);
    /// Brings both handles to the value under the point, and locks them.
    void LockAtValue(const Point& pos);

    const SweepBinding& GetBinding() const { return m_binding; }
    const Rect& GetFirstHandleRect() const { return m_handleRects[kFirst]; }
    const Rect& GetSecondHandleRect() const { return m_handleRects[kSecond]; }
    Readout* GetLeftReadout() const { return m_pLeftReadout; }
    Readout* GetRightReadout() const { return m_pRightReadout; }

    void Paint(DrawContext& dc) override;
    void OnEnabledChanged(bool bEnabled) override;
    void OnGeometryChanged() override;
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnMouseMove(const Point& pos, uint32_t uFlags) override;
    bool OnMouseUp(const Point& pos, uint32_t uFlags) override;
    bool OnMouseDoubleClick(const Point& pos, uint32_t uFlags) override;

private:
    static constexpr size_t kFirst = 0;
    static constexpr size_t kSecond = 1;

    enum class Side
    {
        Lower,
        Higher
    };

    struct Drag
    {
        size_t handle = kFirst;
        int pressX = 0;
        int anchorPosition = 0;
        int lockSpan = 0;       ///< From the dragged handle to the other, as it was at the press.
        float lockSteps = 0.0f; ///< The same in values, for whole numbers.
    };

    struct Images
    {
        explicit Images(Skin skin);

        Image left, right, leftLocked, rightLocked, unified, rising, falling, progressBox;
    };

    Model::GestureManager& Gestures() const;
    void SetValueRange(float fMin, float fMax);
    float Snap(float fValue) const;
    int ValueToPosition(float fValue) const;
    float PositionToValue(int position) const;
    bool IsReversed() const { return m_positions[kSecond] <= m_positions[kFirst]; }
    bool IsLockedAtOneValue() const { return m_bLocked && m_positions[kFirst] == m_positions[kSecond]; }

    void UpdateHandles();
    void UpdateReadouts();
    void ShowItemTexts();
    void ApplyTyped(Side side, const String& strText);
    checked_float ParseTyped(const String& strText) const;

    checked_value<int> ProgressBoxX() const;
    checked_value<Rect> ProgressBoxRect() const;
    void PaintBar(DrawContext& dc);
    void PaintHandles(DrawContext& dc) const;

    Skin m_skin;
    Model::Fractavo* m_pModel;
    SweepBinding m_binding;
    bool m_bLogarithmic = false;
    bool m_bInteger = false;
    bool m_bLocked = false;
    float m_fMin = 0.0f;
    float m_fMax = 100.0f;
    Values m_values{m_fMin, m_fMax};
    std::vector<Model::ZevizevLength> m_items;
    /// The model announces only changes, so a slider made while nothing plays must not assume that something does.
    checked_float m_progress;
    checked_value<Drag> m_drag;

    int m_trackLength = 0;
    std::array<int, 2> m_positions{};
    std::array<Rect, 2> m_handleRects;

    StretchableBits m_background;
    Images m_images;
    Image m_pBar; ///< One of the gradients, at the length that was painted last.
    bool m_bBarIsFalling = false;
    Readout* m_pLeftReadout = nullptr;
    Readout* m_pRightReadout = nullptr;
};

} // namespace UI
