#pragma once

#include "UI/Native/X11/Controls/Painter.h"
#include "UI/Native/X11/View.h"

namespace UI::Native::X11
{

/// A small window that is drawn here rather than by a frame, and whole whenever anything in it changes. It needs no
/// canvas, so it outlives the editor that asked for it.
class DrawnView : public View::Listener, noncopyable
{
public:
    void Invalidate() { m_bDirty = true; }
    const Font& GetFont() const { return m_font; }
    /// None until it is open.
    NativeView GetId() const { return m_pView ? m_pView->GetId() : kNone; }

protected:
    explicit DrawnView(const FontDescription& font = Theme::TextFont()) : m_font(font) {}
    virtual ~DrawnView() = default;

    /// Makes the view, still hidden. Null if that fails.
    View* Open(const shared_ptr<Desktop>& pDesktop, const View::Params& params);
    View& GetView() const { return *m_pView; }
    Rect GetBounds() const { return Rect::FromSize(m_size); }

    virtual void Paint(const Painter& painter) = 0;

private:
    void OnPaint() override;

    Font m_font;
    Size m_size;
    MemoryDrawContext m_context{"Drawn View"};
    bool m_bDirty = true;
    scoped_ptr<View> m_pView;
};

} // namespace UI::Native::X11
