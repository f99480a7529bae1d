#pragma once

#include "Support/UI/ProbeWindow.h"
#include "Support/UI/UIRig.h"

#include <gtest/gtest.h>

namespace Testing
{

/// An open frame, and probes to put into it. The log is a base so that it outlives the frame.
class FrameFixture : public testing::Test, public EventLog, public UIRig
{
protected:
    using Rects = std::vector<UI::Rect>;

    template <class Kind = ProbeWindow>
    Kind* Make(const char* pszName, UI::Window* pParent = nullptr, int x = 0, int y = 0, int width = 10,
               int height = 10)
    {
        return new Kind(*this, frame, pParent, pszName, UI::Rect::FromXYWH(x, y, width, height));
    }

    /// Another frame of the canvas, in a window of its own that does not have the keyboard.
    scoped_ptr<UI::Native::HostWindow> OpenSecondWindow()
    {
        auto pHost = platform.CreateHostWindow(&canvas, "Second", nullptr, nullptr);
        pHost->Create({.rect = UI::Rect::FromXYWH(600, 50, 100, 100)});
        return pHost;
    }

    /// Sets the clock so that the toolkit's time wraps in `uMs`.
    void WrapClockIn(uint32_t uMs) { clock.Advance(uint32_t{0} - uMs - static_cast<uint32_t>(clock.NowMs())); }
};

} // namespace Testing
