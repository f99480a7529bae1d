#pragma once

#include "UI/Core/Input.h"
#include "UI/Graphics/Color.h"
#include "UI/Graphics/Geometry.h"
#include "UI/Native/Cursor.h"
#include "Util/Object/Object.h"
#include "Util/Object/checked_value.h"
#include "Util/Text/String.h"

#include <cstdint>
#include <vector>

namespace UI
{

class Canvas;
class DrawContext;
class Frame;

/// How layout files and the run-time designer treat a window.
enum class DesignRole
{
    Ordinary,
    Compound,    ///< Picked as a whole, without its children.
    LayoutOwner, ///< A view that has a layout file of its own.
    Internal     ///< A part of another widget; never picked or saved.
};

/// The base of every widget, panel and view: a rectangle in its frame's tree of windows.
///
/// Windows are made with `new`. The parent, or the frame if there is none, owns them; deleting one early is fine, even
/// from inside one of its handlers. The order of the children is the z-order, lowest first. A window paints and
/// receives the mouse in its own coordinates, with (0, 0) at its top left. UI thread only.
class Window : public Object
{
    OBJECT(UI::Window, Object);

public:
    Window(Frame* pFrame, Window* pParent, const String& strName);
    ~Window() override;

    /// A receiver may change the text, or prevent the tooltip with Canvas::HideToolTip.
    SIGNAL(sigToolTipShowing, Window* pWindow);
    SLOT(slotSetFocus) { SetFocus(); }
    SLOT(slotUpdate) { Invalidate(); }

    // The tree

    /// Owns an object that is no window. Windows join their parent by construction or SetParent.
    using Object::AddChild;

    Frame* GetFrame() const { return m_pFrame; }
    Canvas* GetCanvas() const;
    Window* GetParent() const { return m_pParent; }
    const std::vector<Window*>& GetChildren() const { return m_children; }
    /// Null beyond the last child.
    Window* GetChild(size_t uIndex) const;
    Window* FindChild(const String& strName) const;
    bool HasChild(const Window* pWindow) const;
    checked_uint IndexOfChild(const Window* pWindow) const;
    /// The place among the siblings, or among the frame's top-level windows.
    checked_uint GetIndex() const;
    /// No window is its own ancestor.
    bool IsAncestorOf(const Window* pWindow) const;

    /// Moves the window with its subtree, and asks for no repaint. Without a frame it goes to the new parent's.
    void SetParent(Window* pParent, Frame* pFrame = nullptr);
    /// Without a sibling, to the top.
    void RaiseAbove(Window* pSibling = nullptr);
    /// Without a sibling, to the bottom.
    void LowerBelow(Window* pSibling = nullptr);

    // Geometry

    /// In the parent's coordinates.
    const Rect& GetGeometry() const { return m_rect; }
    int GetX() const { return m_rect.m_left; }
    int GetY() const { return m_rect.m_top; }
    int GetWidth() const { return m_rect.Width(); }
    int GetHeight() const { return m_rect.Height(); }
    Size GetSize() const { return {GetWidth(), GetHeight()}; }
    /// The whole window in its own coordinates.
    Rect GetBounds() const { return Rect::FromSize(GetSize()); }
    /// "Absolute" means in the frame's coordinates.
    Point GetAbsolutePosition() const { return m_absolutePosition; }
    int GetAbsoluteX() const { return m_absolutePosition.m_x; }
    int GetAbsoluteY() const { return m_absolutePosition.m_y; }
    Rect GetAbsoluteRect() const { return GetBounds().Offset(m_absolutePosition); }
    /// What the ancestors leave of the absolute rectangle.
    Rect GetVisibleRect() const;

    /// In the parent's coordinates. A fixed width or height is kept.
    void SetGeometry(int x, int y, int width, int height);
    void SetGeometry(Rect rect);
    void SetGeometryInFrame(int x, int y, int width, int height);
    /// These three fix what they set, so that neither a layout file nor SetGeometry changes it again.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetSize(int width, int height);
    bool HasFixedWidth() const { return m_bFixedWidth; }
    bool HasFixedHeight() const { return m_bFixedHeight; }
    void SetFixedWidth(bool bFixed) { m_bFixedWidth = bFixed; }
    void SetFixedHeight(bool bFixed) { m_bFixedHeight = bFixed; }

    // Visibility, enabling and focus

    void Show();
    void Hide();
    void SetVisible(bool bVisible);
    /// The window's own flag, whatever its ancestors'.
    bool IsVisible() const { return m_bVisible; }
    /// Whether the window and all its parents below `pAncestor` are visible.
    bool IsShownUpTo(const Window* pAncestor = nullptr) const;

    void SetEnabled(bool bEnabled);
    bool IsEnabled() const { return m_bEnabled; }
    bool IsEnabledUpTo(const Window* pAncestor = nullptr) const;

    /// Takes the keyboard focus, if visible and enabled.
    void SetFocus();
    bool HasFocus() const { return m_bFocused; }
    /// Whether a descendant has the focus.
    bool ContainsFocus() const;

    /// Lets moves without a button arrive even while the window does not hold the capture.
    void SetWantsMouseMoves(bool bWanted) { m_bWantsMouseMoves = bWanted; }
    bool WantsMouseMoves() const { return m_bWantsMouseMoves; }

    // Colour and opacity. Alphas combine by subtraction: two of 128 leave 1.

    /// Keeps only red, green and blue.
    void SetColor(uint32_t uColor);
    uint32_t GetColor() const { return m_uColor; }
    /// The opacity of this window alone.
    void SetAlpha(uint8_t alpha);
    uint8_t GetAlpha() const { return m_ownAlpha; }
    /// The opacity of this window and all inside it.
    void SetTreeAlpha(uint8_t alpha);
    uint8_t GetTreeAlpha() const { return m_treeAlpha; }
    /// The window's tree alpha combined with its ancestors'.
    uint8_t GetInheritedAlpha() const { return m_inheritedAlpha; }
    /// What to draw with.
    uint8_t GetPaintAlpha() const;

    void NotifyPaletteChanged(bool bRecursive);
    checked_uint GetPaletteColor(const String& strName) const;
    checked_value<uint8_t> GetPaletteAlpha(const String& strName) const;
    checked_value<bool> GetPaletteBool(const String& strName) const;
    checked_value<int> GetPaletteInt(const String& strName) const;

    String Translate(const String& strText, const String& strContext = String()) const;

    // Layout

    void SetDesignRole(DesignRole role) { m_designRole = role; }
    DesignRole GetDesignRole() const { return m_designRole; }
    void SetLayoutName(const String& strName) { m_strLayoutName = strName; }
    const String& GetLayoutName() const { return m_strLayoutName; }
    /// Arranges the descendants as the layout of the window's layout name in the resource archive says.
    bool LoadLayout();
    /// For developers: writes that layout below the working folder, provided that QVROOT is set.
    bool SaveLayout(bool bOwnGeometry) const;
    /// The rectangle that a layout file last gave the window.
    const Rect& GetLayoutRect() const { return m_layoutRect; }

    enum class Notify
    {
        No,
        Yes
    };

    /// Metrics are numbers that a layout file can set. Beyond the list they read 0.
    void SetMetric(uint32_t uIndex, int value, Notify notify = Notify::Yes);
    int GetMetric(uint32_t uIndex) const;
    const std::vector<int>& GetMetrics() const { return m_metrics; }
    /// A valid `metric` is stored silently as the metric of the same index.
    void SetStringProperty(uint32_t uIndex, const String& strText, const checked_uint& metric = {});
    String GetStringProperty(uint32_t uIndex) const;
    const std::vector<String>& GetStringProperties() const { return m_stringProperties; }

    // Cursor and tooltip

    void SetCursor(const Cursor& cursor, bool bForce = false);
    void ResetCursor();
    const Cursor& GetCursor() const { return m_cursor; }
    bool HasExplicitCursor() const { return m_bExplicitCursor; }

    void SetToolTipText(const String& strText) { m_strToolTip = strText; }
    const String& GetToolTipText() const { return m_strToolTip; }
    void SetToolTipNumber(const checked_uint& number) { m_toolTipNumber = number; }
    const checked_uint& GetToolTipNumber() const { return m_toolTipNumber; }
    /// Borrows another window's tooltip for as long as that window lives.
    void SetToolTipSource(Window* pSource) { m_pToolTipSource = pSource; }
    Window* GetToolTipSource() const { return m_pToolTipSource.Get(); }

    /// The value that AnimationHandler::AnimateFloat sweeps.
    float GetAnimatedValue() const { return m_fAnimatedValue; }
    void SetAnimatedValue(float fValue);

    // Painting

    /// Asks for a repaint of `rect`; none, or kEmptyRect, means the whole window. A window that is not shown asks
    /// only if forced.
    void Invalidate(const checked_value<Rect>& rect = {}, bool bInFrameCoordinates = false, bool bForce = false);
    /// Paints at once.
    void UpdateNow(const checked_value<Rect>& rect = {});

    /// Paints the children. A window that draws something does so first and then calls this.
    virtual void Paint(DrawContext& dc);
    /// Paints a window and its subtree at its own origin, clipped to it and its parent.
    static void PaintWindow(DrawContext& dc, Window* pWindow);
    static bool IsChildPaintable(const Window* pChild, const Rect& area);
    /// The part of the window that lies inside the clip, in frame coordinates.
    Rect GetDrawableRect(DrawContext& dc) const;

    // Questions that a widget may answer in its own way

    /// What the focus indicator surrounds, in frame coordinates.
    virtual Rect GetRect() const { return GetAbsoluteRect(); }
    virtual uint32_t GetFocusIndicatorStyle() const { return 0; }
    /// Another window that takes the focus and the place in the tab order instead of this one.
    virtual Window* GetFocusProxy() { return nullptr; }
    virtual bool FirstQuery() const { return false; }
    virtual bool SecondQuery() const { return false; }
    virtual bool ThirdQuery() const { return false; }
    virtual bool FourthQuery() const { return false; }
    /// Whether the window, while it has the focus, keeps this key from the active dialog.
    virtual bool WantsDialogKey(uint32_t /*uKey*/) const { return false; }

    // Notifications

    virtual void OnAnimationValueChanged() {}
    /// The child may still be under construction.
    virtual void OnChildAdded(Window* /*pChild*/) {}
    /// The child may already be under destruction.
    virtual void OnChildRemoved(Window* /*pChild*/) {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnEnabledChanged(bool /*bEnabled*/) {}
    virtual void OnGeometryChanged() {}
    virtual void OnColorChanged(uint32_t /*uColor*/) {}
    virtual void OnAlphaChanged(uint8_t /*alpha*/) {}
    virtual void OnPaletteChanged() {}
    virtual void OnFocusGained() {}
    virtual void OnFocusLost() {}
    virtual void OnFocusIndicatorChanged() {}
    virtual void OnTimer(uint32_t /*uTimerId*/) {}
    virtual void OnMetricChanged(uint32_t /*uIndex*/, int /*value*/) {}

    // Input. True means handled; on false the event goes on to the enclosing windows.

    virtual bool OnMouseDown(const Point& /*pos*/, uint32_t /*uFlags*/) { return false; }
    virtual bool OnMouseUp(const Point& /*pos*/, uint32_t /*uFlags*/) { return false; }
    virtual bool OnMouseDoubleClick(const Point& pos, uint32_t uFlags) { return OnMouseDown(pos, uFlags); }
    virtual bool OnRightMouseDown(const Point& /*pos*/, uint32_t /*uFlags*/) { return false; }
    virtual bool OnRightMouseUp(const Point& /*pos*/, uint32_t /*uFlags*/) { return false; }
    virtual bool OnRightDoubleClick(const Point& pos, uint32_t uFlags) { return OnRightMouseDown(pos, uFlags); }
    virtual bool OnMouseMove(const Point& /*pos*/, uint32_t /*uFlags*/) { return false; }
    virtual bool OnMouseWheel(const Point& /*pos*/, int /*delta*/, uint32_t /*uFlags*/) { return false; }
    virtual bool OnKeyDown(uint32_t /*uKey*/, uint32_t /*uModifiers*/, bool /*bRepeat*/) { return false; }
    virtual bool OnKeyUp(uint32_t /*uKey*/, uint32_t /*uModifiers*/) { return false; }
    virtual bool OnChar(int /*character*/, uint32_t /*uModifiers*/, bool /*bRepeat*/) { return false; }

private:
    friend class Frame;
    friend class LayoutFile;

    void JoinTree();
    void AddChild(Window* pChild);
    void RemoveChild(Window* pChild);
    void SetFrameRecursive(Frame* pFrame);
    void FixSize(const checked_value<int>& width, const checked_value<int>& height);
    void UpdateAbsolutePosition();
    void PropagateAlpha();
    void InvalidateMove(const Rect& oldAbsoluteRect);
    void SetFocused(bool bFocused);
    void ApplyCursor(const Cursor& cursor, bool bForce);

    Frame* m_pFrame;
    Window* m_pParent;
    std::vector<Window*> m_children;
    bool m_bDestroying = false;

    DesignRole m_designRole = DesignRole::Ordinary;
    String m_strLayoutName;
    std::vector<int> m_metrics;
    std::vector<String> m_stringProperties;

    Rect m_rect{0, 0, 0, 0};
    Rect m_layoutRect{0, 0, 0, 0};
    Point m_absolutePosition{0, 0};
    bool m_bFixedWidth = false;
    bool m_bFixedHeight = false;

    bool m_bVisible = true;
    bool m_bEnabled = true;
    bool m_bFocused = false;
    bool m_bWantsMouseMoves = false;

    uint32_t m_uColor;
    uint8_t m_ownAlpha = kOpaque;
    uint8_t m_treeAlpha = kOpaque;
    uint8_t m_inheritedAlpha = kOpaque;
    float m_fAnimatedValue = 0.0f;

    Cursor m_cursor;
    bool m_bExplicitCursor = false;

    WeakGuard<Window> m_pToolTipSource;
    String m_strToolTip;
    checked_uint m_toolTipNumber;
};

} // namespace UI
