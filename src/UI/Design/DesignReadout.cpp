/*
 * Shows the designer's text in a small window of its own below the designed frame. The constructor
 * opens that window and fills it with a box and a text. Each Show then fits the window, box and
 * text to the new string.
 */
#include "UI/Design/DesignReadout.h"

#include "UI/Core/Canvas.h"
#include "UI/Native/PlatformSupportFactory.h"
#include "UI/Widgets/Box.h"
#include "UI/Widgets/Text.h"
#include "Util/Object/ScopeExit.h"

namespace UI
{

namespace
{
constexpr int kMargin = 5;
constexpr size_t kInkColor = 0;
constexpr size_t kPaperColor = 1;
} // namespace

DesignReadout::DesignReadout(const Frame& designedFrame)
{
    // Must come first, as it creates the host window used below.
    OpenWindow(designedFrame);

    // The frame's lower left corner on the screen: an origin of {200, 100} and a height of 600
    // give {200, 700}.
    const Point corner = designedFrame.GetScreenOrigin() + Point{0, designedFrame.GetHeight()};
    const Rect rect = m_pReadoutHostWindow->GetWindowRect();
    m_pReadoutHostWindow->SetWindowRect(corner.m_x, corner.m_y, rect.Width(), rect.Height());
    // Without activation, so the keyboard stays with the designed frame.
    m_pReadoutHostWindow->Show(Native::HostWindow::Activate::No);

    Frame* pFrame = m_pReadoutHostWindow->GetFrame();
    m_pReadoutBox = new Box(pFrame, nullptr, "Runtime Design Readout Background Box", {.m_role = DesignRole::Internal});
    m_pReadoutBox->SetColor(pFrame->GetColorTable()[kPaperColor]);
    m_pReadoutText = new Text(pFrame, nullptr, "Runtime Design Readout Text", "", {.m_role = DesignRole::Internal});
    m_pReadoutText->SetColor(pFrame->GetColorTable()[kInkColor]);
}

DesignReadout::~DesignReadout() = default;

// The new frame has a designer too, which must not open a readout in its turn.
void DesignReadout::OpenWindow(const Frame& designedFrame)
{
    Canvas* pCanvas = designedFrame.GetCanvas();
    // Takes the old setting before the next line changes it, and puts it back even if creating the
    // window throws.
    const Util::ScopeExit restore([pCanvas, bWas = pCanvas->IsDesignAllowed()] { pCanvas->SetDesignAllowed(bWas); });
    pCanvas->SetDesignAllowed(false);

    m_pReadoutHostWindow = Native::PlatformSupportFactory::CreateHostWindow(pCanvas, "Runtime Design Host Window");
    m_pReadoutHostWindow->Create(
        {.strTitle = "Dynamic Layout", .rect = {1, 1, 1, 1}, .style = kPopupWindowStyle, .bFitToScreens = true});
    m_pReadoutHostWindow->GetFrame()->SetPaintingEnabled(true);
    m_pReadoutHostWindow->GetFrame()->SetDesignOverlayHidden(true);
}

void DesignReadout::Show(const String& strText)
{
    if (!m_pReadoutHostWindow->HasNativeView())
        return;

    // Set before the size is read, which has to be that of the new text.
    m_pReadoutText->SetText(strText);
    const Rect label = Rect::FromPointAndSize({kMargin, kMargin}, m_pReadoutText->GetSize());
    // A text of 200 by 30 gives a label at {5, 5} and, grown by 5 on each side, a content of 210
    // by 40 at {0, 0}.
    const Rect content = label.Inset(-kMargin);
    const Rect outer =
        Native::PlatformSupportFactory::FrameRectForContentRect(content, m_pReadoutHostWindow->GetStyle());
    // Only the size changes, so the window stays where it has been moved to.
    const Point corner = m_pReadoutHostWindow->GetWindowRect().TopLeft();

    m_pReadoutHostWindow->SetWindowRect(corner.m_x, corner.m_y, outer.Width(), outer.Height());
    m_pReadoutBox->SetGeometry(content);
    m_pReadoutText->SetGeometry(label);
}

} // namespace UI
