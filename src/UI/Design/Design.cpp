#include "UI/Design/Design.h"

#include "UI/Core/Canvas.h"
#include "UI/Core/Frame.h"
#include "UI/Design/DesignReadout.h"
#include "UI/Graphics/DrawContext.h"
#include "UI/Native/HostWindow.h"
#include "UI/Native/Keys.h"

// Engagement, the selection, the overlay and the readout. DesignMouse.cpp and DesignKeys.cpp have the input.

namespace UI
{

namespace
{

constexpr uint32_t kSelectionColor = 0xFFFF0000;
constexpr uint32_t kBandColor = 0xFFC8C8C8;
constexpr uint32_t kTrimColor = 0xFF0032C8;

/// How far a selected window's marks can reach beyond it.
constexpr int kMarkReach = 3;

String Describe(const Rect& rect)
{
    return String("[%1,%2 %3x%4]").Arg(rect.m_left).Arg(rect.m_top).Arg(rect.Width()).Arg(rect.Height());
}

/// In the coordinates of the windows' nearest common ancestor, or of the frame.
Rect GetJointBounds(const std::vector<Window*>& windows)
{
    Rect bounds;
    const Window* pAncestor = windows.front()->GetParent();
    for (const Window* pWindow : windows)
    {
        bounds = Rect::Union(bounds, pWindow->GetAbsoluteRect());
        while (pAncestor && !pAncestor->IsAncestorOf(pWindow))
            pAncestor = pAncestor->GetParent();
    }
    return pAncestor ? bounds.Offset(-pAncestor->GetAbsolutePosition()) : bounds;
}

} // namespace

scoped_ptr<FrameDesigner> Design::Create(Frame* pFrame)
{
    return std::make_unique<Design>(pFrame);
}

Design::Design(Frame* pFrame)
    : m_pFrame(pFrame),
      m_bDisabled(!Util::Preferences(kPreferenceDomain).GetBool("RuntimeDesignEnable", false)),
      m_pMouseProxyWindow(new Window(pFrame, nullptr, "Runtime Design Mouse Proxy Window"))
{
    m_pMouseProxyWindow->SetDesignRole(DesignRole::Internal);
    m_pMouseProxyWindow->Hide();
}

Design::~Design() = default;

// Engagement

bool Design::ShouldEngage() const
{
    if (m_bDisabled || m_pFrame->IsDesignOverlayHidden() || !IsCapsLockOn())
        return false;

    const Canvas* pCanvas = m_pFrame->GetCanvas();
    const Native::HostWindow* pHost = m_pFrame->GetHostWindow();
    if (!pCanvas->IsDesignAllowed() || !pHost || !m_pFrame->HasNativeView())
        return false;
    // An embedded view is never marked as shown.
    return (pHost->IsShown() || !pHost->IsTopLevel()) && pHost != pCanvas->GetToolTipHostWindow();
}

void Design::UpdateReadout()
{
    if (ShouldEngage() == m_bActive)
        return;

    m_bActive = !m_bActive;
    ResetInteraction();
    if (m_bActive)
    {
        m_pReadout = std::make_unique<DesignReadout>(*m_pFrame);
        GetReadoutText();
    }
    else
    {
        m_pReadout.reset();
        Cursor::SetArrow();
    }
    InvalidateFrame();
}

void Design::ResetInteraction()
{
    EndDrag();
    ClearPrompt();
    m_selection.clear();
    m_metricIndex.Invalidate();
}

void Design::ClearPrompt()
{
    m_pendingCommand.Invalidate();
    m_promptKind = Prompt::None;
    m_typedName = m_typedCaption = "";
    m_bCaptionStage = false;
}

void Design::OnWindowRemoved(Window* pWindow)
{
    if (const auto found = std::ranges::find(m_selection, pWindow); found != m_selection.end())
    {
        // The others of a drag go on.
        if (m_dragStartRects.size() == m_selection.size())
            m_dragStartRects.erase(m_dragStartRects.begin() + (found - m_selection.begin()));
        ToggleSelected(pWindow);
    }
    std::erase(m_noSelectWindows, pWindow);

    if (pWindow == m_pBandContainer)
    {
        m_pBandContainer = nullptr;
        if (m_bandStart.IsValid())
            EndDrag();
    }
    if (pWindow == m_pMouseProxyWindow)
        m_pMouseProxyWindow = nullptr;
}

// The selection

void Design::Select(Window* pWindow)
{
    if (!pWindow)
        return;
    DeselectAll();
    ToggleSelected(pWindow);
    DropMissingMetric();
}

void Design::ToggleSelected(Window* pWindow)
{
    if (std::erase(m_selection, pWindow) == 0)
        m_selection.push_back(pWindow);
    InvalidateMarks(pWindow);
}

void Design::DeselectAll()
{
    InvalidateSelection();
    m_selection.clear();
}

void Design::DropMissingMetric()
{
    if (const Window* pPrimary = GetPrimary(); pPrimary && m_metricIndex.Value() >= pPrimary->GetMetrics().size())
        m_metricIndex.Invalidate();
}

Rect Design::GetScreenshotRect() const
{
    return m_bTrimEntireFrame ? m_pFrame->GetBounds() : m_trimRect;
}

// The overlay

void Design::InvalidateMarks(const Window* pWindow) const
{
    m_pFrame->AddDirtyRect(pWindow->GetAbsoluteRect().Inset(-kMarkReach));
}

void Design::InvalidateSelection() const
{
    for (const Window* pWindow : m_selection)
        InvalidateMarks(pWindow);
}

void Design::InvalidateFrame() const
{
    m_pFrame->AddDirtyRect(m_pFrame->GetClientRect());
}

void Design::Paint(DrawContext& dc)
{
    UpdateReadout();
    if (!m_bActive)
        return;

    if (m_bTrimMode)
    {
        if (HasTrimRect())
            PaintWithHandles(dc, m_trimRect, kTrimColor);
        return;
    }

    if (m_bShowSelection)
    {
        for (const Window* pWindow : m_selection)
            PaintWithHandles(dc, pWindow->GetAbsoluteRect().Inset(-1), kSelectionColor);
    }
    if (m_bandStart.IsValid())
        dc.FillRect(GetBandRect(), FillMode::Outline, kBandColor, kOpaque);
}

// The readout

void Design::GetReadoutText()
{
    ShowReadoutText(DescribeState());
}

void Design::ShowReadoutText(const String& strText)
{
    if (m_pReadout)
        m_pReadout->Show(strText);
}

String Design::DescribeState() const
{
    if (m_bTrimMode)
        return "ScreenShot trim mode: " + (m_bTrimEntireFrame ? "[entire frame]" : Describe(m_trimRect));
    if (m_pendingCommand == Command::AlignToSmallest || m_pendingCommand == Command::AlignToLargest)
        return "Align (L)eft, (R)ight, (T)op, (B)ottom, (W)idth, (H)eight?";
    if (m_pendingCommand.IsValid())
        return "Space (H)orizontally, (V)ertically?";
    if (m_promptKind != Prompt::None)
        return m_bCaptionStage ? "Enter Button caption: " + m_typedCaption : "Enter Button name: " + m_typedName;
    return DescribeSelection();
}

String Design::DescribeSelection() const
{
    const Window* pPrimary = GetPrimary();
    if (!pPrimary)
        return "no objects selected";

    // Names are joined rather than filled in, since they may contain what looks like a placeholder.
    String strText = m_selection.size() == 1
                         ? String("Class: ") + pPrimary->ClassName() + " Name: " + pPrimary->GetName() + ": "
                         : String("%1 objects ").Arg(m_selection.size());
    strText += Describe(GetJointBounds(m_selection));
    if (m_metricIndex.IsValid())
    {
        const uint32_t uIndex = m_metricIndex.Value();
        strText += " [" + pPrimary->GetStringProperty(uIndex) + String(" %1]").Arg(pPrimary->GetMetric(uIndex));
    }
    return strText;
}

} // namespace UI
