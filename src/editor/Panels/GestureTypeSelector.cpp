/*
 * Lets one table drive both the look and the clicks of the switch. The constructor loads an off
 * and an on picture for each choice, Paint picks between them by m_type, and OnMouseDown turns the
 * x position of a press back into a type.
 */
#include "editor/Panels/GestureTypeSelector.h"

#include "UI/Graphics/PNG/ResourceBitmap.h"

namespace UI
{
namespace
{

using DSP::Fractavo::KeyType;

struct Choice
{
    KeyType type;
    const char* imageName;
    int imageX;
    int firstClickX;
    int lastClickX;
};

// The click ranges include both ends and meet without a gap: x = 40 picks Empty and x = 41 picks
// Stutter. The second and third pictures start three pixels before their click ranges.
constexpr Choice kChoices[] = {
    {KeyType::Empty, "Inactive", 0, 0, 40},
    {KeyType::Stutter, "Zevizev", 38, 41, 79},
    {KeyType::Generator, "Generator", 77, 80, 130},
};

shared_ptr<DIBits> LoadImage(const String& strName)
{
    return PNG::LoadResourceBitmap(String("UI/png/GestureTypeSelector/GestureTypeSelector_%1.png").Arg(strName));
}

} // namespace

GestureTypeSelector::GestureTypeSelector(Frame* pFrame, Window* pParent, const String& strName)
    : Window(pFrame, pParent, strName), m_pBackground(LoadImage("Background"))
{
    for (const Choice& choice : kChoices)
    {
        const String strImage = choice.imageName;
        m_faces.push_back({choice.type, {choice.imageX, 0}, LoadImage(strImage + "_Off"), LoadImage(strImage + "_On")});
    }
    SetGeometry(Rect::FromSize(DIBits::SizeOf(m_pBackground)));
}

void GestureTypeSelector::SetKeyType(KeyType type)
{
    m_type = type;
    Invalidate();
}

void GestureTypeSelector::Paint(DrawContext& dc)
{
    DIBits::DrawAt(m_pBackground, dc, {}, GetPaintAlpha());
    for (const Face& face : m_faces)
        DIBits::DrawAt(face.type == m_type ? face.pOn : face.pOff, dc, face.position, GetPaintAlpha());
    Window::Paint(dc);
}

bool GestureTypeSelector::OnMouseDown(const Point& pos, uint32_t)
{
    for (const Choice& choice : kChoices)
    {
        // Only x is compared, so the full height counts. A press on the type already shown emits
        // nothing.
        if (choice.firstClickX <= pos.m_x && pos.m_x <= choice.lastClickX && choice.type != m_type)
        {
            // Set before the signal goes out, so that a slot which calls GetKeyType already sees
            // the new type.
            SetKeyType(choice.type);
            sigTypeSelected(choice.type);
            break;
        }
    }
    return true;
}

} // namespace UI
