/*
 * Draws the about box, whose size is that of its background picture, with the version centred over
 * it. A click on the cross leaves as sigRequestAboutClose, and the panel does not hide itself.
 */
#include "editor/Panels/AboutPanel.h"

#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "UI/Widgets/Buttons/PixmapButton.h"
#include "UI/Widgets/Text.h"
#include "editor/Controls/ColourScheme.h"
#include "editor/Controls/Skin.h"

namespace UI
{
namespace
{

// 68 of 255 is about 27 percent, so the version shows only faintly.
constexpr uint8_t kVersionAlpha = 68;

} // namespace

AboutPanel::AboutPanel(Frame* pFrame, Window* pParent, const String& strName, const String& strVersion)
    : Window(pFrame, pParent, strName),
      m_pBackground(PNG::LoadResourceBitmap("UI/png/AboutBackground.png")),
      m_pVersionText(new Text(pFrame, this, "Version Text", strVersion,
                              {.m_font = ProductFont::Medium, .m_role = DesignRole::Compound, .m_color = kWhite}))
{
    m_pVersionText->SetAlpha(kVersionAlpha);

    const Image pCross = PNG::LoadResourceBitmap("UI/png/CloseButton.png");
    auto* pCloseButton = new PixmapButton(pFrame, this, "Close Button", pCross, pCross);
    pCloseButton->SetPressMode(PressMode::ClickOnPress);
    // One signal feeds another directly, so no slot is needed in between.
    Connect(pCloseButton, "2sigClicked()", this, "2sigRequestAboutClose()");

    Resize(*this, DIBits::SizeOf(m_pBackground));
}

void AboutPanel::Paint(DrawContext& dc)
{
    // The picture goes first, or it would cover what Window::Paint draws.
    DIBits::DrawAt(m_pBackground, dc, {}, GetPaintAlpha());
    Window::Paint(dc);
}

void AboutPanel::OnGeometryChanged()
{
    MoveTo(*m_pVersionText, CentredIn(*this, m_pVersionText->GetSize()));
}

} // namespace UI
