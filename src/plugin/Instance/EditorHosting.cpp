/*
 * Turns the run loop once, then notifies the editor, or does the idle work if the loop did not
 * run, skipping both while the UI section is busy.
 */
#include "Util/System/RunLoop.h"
#include "plugin/Plugin.h"

void Plugin::EditorNotify2()
{
    const bool ranLoop = Util::RunLoop::Main().RunOnce();

    const Util::ScopedLock lock(GetThreadController().Section(FRACTAVO_THREAD_UI), Util::LockMode::Try);
    if (lock.WasBusy())
        return;
    if (!ranLoop)
        RunIdle();
    else
        m_editor.Notify2();
}
