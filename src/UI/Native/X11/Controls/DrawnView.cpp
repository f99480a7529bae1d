#include "UI/Native/X11/Controls/DrawnView.h"

namespace UI::Native::X11
{

View* DrawnView::Open(const shared_ptr<Desktop>& pDesktop, const View::Params& params)
{
    m_size = params.rect.GetSize();
    m_pView = View::Create(pDesktop, *this, params);
    return m_pView.get();
}

void DrawnView::OnPaint()
{
    if (std::exchange(m_bDirty, false))
    {
        m_context.SetSize(m_size);
        Paint(Painter(m_context, m_font));
        m_pView->AddDamage(GetBounds());
    }
    const shared_ptr<const PixelBuffer> pBuffer = m_context.GetBuffer();
    m_pView->Repair(pBuffer ? pBuffer->View() : ConstPixelView{}, {}, Theme::kPanel);
}

} // namespace UI::Native::X11
