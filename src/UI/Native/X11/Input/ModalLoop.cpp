/*
 * Nests a modal loop inside the current one and runs the main run loop until IsDone.
 */
#include "UI/Native/X11/Input/ModalLoop.h"

#include "UI/Native/X11/Desktop.h"
#include "UI/Native/X11/View.h"
#include "Util/Object/ScopeExit.h"

namespace UI::Native::X11
{

bool ModalLoop::IsDone() const
{
    return m_bEnded || m_pDesktop->GetConnection().IsLost() || (m_owner != kNone && !View::Find(m_owner)) ||
           (m_pOuter && m_pOuter->IsDone());
}

void ModalLoop::RunLoop()
{
    InputRouter& input = m_pDesktop->GetInput();
    m_pOuter = input.SetModalLoop(this);
    // Set up before anything else runs, so the outer loop is put back however this function is
    // left.
    const Util::ScopeExit leave([&] { input.SetModalLoop(std::exchange(m_pOuter, nullptr)); });

    input.MakeKey(GetKeyView());
    Util::RunLoop::Main().RunUntil([this] { return IsDone(); });
}

} // namespace UI::Native::X11
