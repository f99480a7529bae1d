#pragma once

#include "UI/Core/FrameObservers.h"
#include "UI/Design/DragHandle.h"
#include "Util/Object/checked_value.h"
#include "Util/Object/noncopyable.h"
#include "Util/Text/String.h"

#include <vector>

namespace UI
{

class DesignReadout;
class PushButton;

/// The developer's layout tool: selects, moves and lines up the windows of a running frame, and saves its layout files
/// and screenshots. CONTRIBUTING.md lists the keys.
///
/// Every frame has one. It is engaged while Caps Lock is on, provided that the preference "RuntimeDesignEnable" was set
/// when the frame was made; the frame's windows then get no input. Points are in the frame. UI thread only.
class Design final : public FrameDesigner, noncopyable
{
public:
    static constexpr const char* kPreferenceDomain = "com.qvortex";

    /// For FrameDesigner::SetFactory.
    static scoped_ptr<FrameDesigner> Create(Frame* pFrame);

    explicit Design(Frame* pFrame);
    ~Design() override;

    bool IsActive() const override { return m_bActive; }
    /// Engages or disengages, as the conditions now demand.
    void UpdateReadout() override;
    bool OnMouse(MouseEvent type, const Point& pos, uint32_t uFlags, int wheelDelta) override;
    bool OnKey(KeyEvent type, uint32_t uKey, int character, uint32_t uModifiers, bool bRepeat) override;
    void Paint(DrawContext& dc) override;
    void OnWindowRemoved(Window* pWindow) override;

    /// In the order of selection; the first is the primary window.
    const std::vector<Window*>& GetSelection() const { return m_selection; }
    /// May be empty, or reach beyond the frame.
    Rect GetScreenshotRect() const;

private:
    /// The first key of a two-key command.
    enum class Command
    {
        AlignToSmallest,
        AlignToLargest,
        SpaceToTheEnd,
        SpaceEqually
    };

    enum class Prompt
    {
        None,
        NewButton,
        EditButton
    };

    // Design.cpp: engagement, the selection and the readout
    bool ShouldEngage() const;
    void ResetInteraction();
    void ClearPrompt();
    Window* GetPrimary() const { return m_selection.empty() ? nullptr : m_selection.front(); }
    void Select(Window* pWindow);
    void ToggleSelected(Window* pWindow);
    void DeselectAll();
    void DropMissingMetric();
    void InvalidateMarks(const Window* pWindow) const;
    void InvalidateSelection() const;
    void InvalidateFrame() const;
    void GetReadoutText();
    void ShowReadoutText(const String& strText);
    String DescribeState() const;
    String DescribeSelection() const;

    // DesignMouse.cpp
    Window* FindSelectable(const Point& pos, Window* pWindow) const;
    Window* FindSelectableTopLevel(const Point& pos) const;
    Window* FindSelectedAt(const Point& pos) const;
    checked_value<DragHandle> HitTestSelection(const Point& pos) const;
    void OnPress(const Point& pos, uint32_t uFlags);
    void OnMove(const Point& pos, uint32_t uFlags);
    void Hover(const checked_value<DragHandle>& handle);
    void EndDrag();
    void StartBand(const Point& pos);
    void StretchBand(const Point& pos);
    Rect GetBandRect() const { return Rect::FromCorners(m_bandStart.Value(), m_bandEnd.Value()); }
    void StartDrag(const Point& pos, DragHandle handle);
    void DragSelection(const Point& offset);
    bool HasTrimRect() const { return m_bTrimMode && !m_bTrimEntireFrame; }
    bool OnTrimMouse(MouseEvent type, const Point& pos);
    checked_value<DragHandle> HitTestTrimRect(const Point& pos) const;
    void DragTrimRect(const Point& pos);
    void ToggleTrimEntireFrame();
    void SetTrimRect(const Rect& rect);

    // DesignKeys.cpp. Those that return a text return the message to show, or none for the usual line.
    void OnKeyDown(uint32_t uKey, uint32_t uModifiers);
    void OnArrowKey(uint32_t uKey, uint32_t uModifiers);
    bool OnScreenshotKey();
    String RunCommand(uint32_t uKey, uint32_t uModifiers);
    void SelectSibling(int direction);
    void SelectFirstChild();
    void StepMetricIndex(int direction);
    void ChangeMetric(int change);
    String ToggleNoSelect();
    String StartTwoKeyCommand(Command command);
    String FinishTwoKeyCommand(uint32_t uKey);
    String SaveLayout() const;
    String SaveDialogLayout() const;
    String LoadRootLayout();
    PushButton* GetPrimaryButton() const;
    void StartPushButtonEdit();
    void StartNewButtonPrompt() { m_promptKind = Prompt::NewButton; }
    void OnPromptKey(uint32_t uKey, uint32_t uModifiers);
    void TypePromptCharacter(uint32_t uKey, uint32_t uModifiers);
    void CommitPromptEntry();

    Frame* m_pFrame;
    bool m_bActive = false;
    bool m_bDisabled;
    Window* m_pMouseProxyWindow; ///< Holds the capture for the designer. The frame owns it.
    scoped_ptr<DesignReadout> m_pReadout;

    std::vector<Window*> m_selection;
    std::vector<Window*> m_noSelectWindows; ///< Clicks pass through these.
    checked_uint m_metricIndex;             ///< The metric that the arrow keys change.
    bool m_bShowSelection = true;

    checked_value<Point> m_bandStart;
    checked_value<Point> m_bandEnd;
    Window* m_pBandContainer = nullptr; ///< The band picks among its children; null for the top-level windows.

    checked_value<Point> m_dragAnchor;
    DragHandle m_dragHandle = DragHandle::Body;
    std::vector<Rect> m_dragStartRects; ///< Of the selection, at the press.

    checked_value<Command> m_pendingCommand;
    Prompt m_promptKind = Prompt::None;
    String m_typedName;
    String m_typedCaption;
    bool m_bCaptionStage = false;

    bool m_bTrimMode = false; ///< The mouse frames a screenshot instead of selecting.
    bool m_bTrimEntireFrame = true;
    Rect m_trimRect;
};

} // namespace UI
