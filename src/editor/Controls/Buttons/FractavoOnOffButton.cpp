/*
 * Adds a caption and a set of painted labels to a button that switches between on and off
 * pictures. Both constructors end up in the one that takes pictures, which makes the caption as a
 * child with empty text.
 */
#include "editor/Controls/Buttons/FractavoOnOffButton.h"

#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "UI/Widgets/Text.h"

namespace UI
{

static Image StandardSkin(const char* state)
{
    return PNG::LoadResourceBitmap(String("UI/png/Button/FractavoOnOff_Blue_%1.png").Arg(state));
}

// The off state uses the pictures named Normal and Pressed. Delegation has made the caption by the
// time the body runs, and the text is set before centring, which depends on the caption's size.
FractavoOnOffButton::FractavoOnOffButton(Frame* pFrame, Window* pParent, const String& strName,
                                         const String& strCaption)
    : FractavoOnOffButton(pFrame, pParent, strName, StandardSkin("On"), StandardSkin("On_Pressed"),
                          StandardSkin("Normal"), StandardSkin("Pressed"), false)
{
    m_pCaption->SetText(strCaption);
    CentreCaption();
}

FractavoOnOffButton::FractavoOnOffButton(Frame* pFrame, Window* pParent, const String& strName, Image pOn,
                                         Image pOnPressed, Image pOff, Image pOffPressed, bool bOn)
    : OnOffButton(pFrame, pParent, strName, std::move(pOn), std::move(pOnPressed), std::move(pOff),
                  std::move(pOffPressed), bOn),
      m_pCaption(new Text(pFrame, this, "Caption Text", "", {.m_role = DesignRole::Internal, .m_color = kWhite}))
{}

void FractavoOnOffButton::CentreCaption()
{
    MoveTo(*m_pCaption, CentredIn(*this, m_pCaption->GetSize()));
}

void FractavoOnOffButton::Paint(DrawContext& dc)
{
    OnOffButton::Paint(dc);
    // Painted after the base button, so the labels lie over its picture.
    m_labels.Paint(dc, *this);
}

} // namespace UI
