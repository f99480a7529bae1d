/*
 * Opens one frame of a given size on the fake platform, ready to paint and to take keys, and lets
 * time pass for it: a tick moves the clock before the run loop turns, so that what has fallen due
 * can run in it.
 */
#include "Support/UI/UIRig.h"

#include "Util/System/RunLoop.h"

namespace Testing
{

void Desktop::Tick(unsigned uMs)
{
    clock.Advance(uMs);
    Util::RunLoop::Main().RunOnce();
    canvas.OnTick();
}

void Desktop::Wait(unsigned uMs, unsigned uStepMs)
{
    // The last step is cut to what is left: 25 ms in steps of 10 tick as 10, 10 and 5. The step
    // must not be 0.
    for (unsigned uPassed = 0; uPassed < uMs; uPassed += uStepMs)
        Tick(std::min(uStepMs, uMs - uPassed));
}

UIRig::UIRig(const UI::Size& size)
    : WindowDriver(platform, nullptr),
      host(platform.CreateHostWindow(&canvas, "Test", nullptr, nullptr)),
      frame(host->GetFrame())
{
    Drive(host.get());
    frame->SetClientRect(UI::Rect::FromSize(size));
    host->Create({.parentView = FakePlatform::kHostView, .rect = UI::Rect::FromPointAndSize(kScreenOrigin, size)});
    frame->SetPaintingEnabled(true);
    frame->ActivateHostWindow();
    canvas.SetMainFrame(frame);
    canvas.SetKeyFrame(frame);
}

} // namespace Testing
