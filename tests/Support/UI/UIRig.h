#pragma once

#include "Support/Common/ManualClock.h"
#include "Support/UI/BlockFont.h"
#include "Support/UI/WindowDriver.h"
#include "UI/Core/Canvas.h"
#include "UI/Core/Frame.h"

namespace Testing
{

/// A desktop for a test: the fake platform, a clock that stands still, the block font and a canvas.
class Desktop
{
public:
    /// Moves the clock, turns the run loop once and ticks the canvas.
    void Tick(unsigned uMs = 0);
    /// Lets `uMs` pass in ticks of `uStepMs`.
    void Wait(unsigned uMs, unsigned uStepMs = 10);

    ManualClock clock;
    ScopedBlockFont blockFont;
    FakePlatform platform;
    UI::Canvas canvas{"Test", 1, 0, String(), "UI/Layout"};
};

/// That desktop with one open frame, embedded as the editor's is, which paints and has the keyboard. Use it as a local
/// or as a base of a fixture.
///
///     UIRig ui;
///     auto* pButton = new PushButton(ui.frame, nullptr, ...);
///     ui.Click(ui.Centre(pButton));
///
/// For a popup, make a `WindowDriver(ui.platform, ui.platform.GetWindows().back())`.
class UIRig : public Desktop, public WindowDriver
{
public:
    /// Where the frame lies on the screen.
    static constexpr UI::Point kScreenOrigin{100, 50};

    explicit UIRig(const UI::Size& size = {400, 300});

    scoped_ptr<UI::Native::HostWindow> host;
    UI::Frame* frame;
};

} // namespace Testing
