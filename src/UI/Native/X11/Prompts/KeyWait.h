#pragma once

#include "UI/Native/PlatformSupportFactoryImpl.h"
#include "UI/Native/X11/Input/ModalLoop.h"

namespace UI::Native::X11
{

/// Swallows input until a key that has a code goes down, or a button, whose press is then delivered.
class KeyWait final : public ModalLoop
{
public:
    KeyWait(shared_ptr<Desktop> pDesktop, NativeView owner) : ModalLoop(std::move(pDesktop), owner) {}

    std::optional<PressedKey> Run()
    {
        RunLoop();
        return m_key;
    }

private:
    Verdict FilterMouse(const MouseInput& input, NativeView) override
    {
        return input.IsPress() ? Verdict::Defer : Verdict::Swallow;
    }

    void OnKeyDown(const KeyInput& input) override
    {
        if (input.uKey == Key::kNone)
            return;
        m_key = {input.uKey, input.uModifiers};
        End();
    }

    NativeView GetKeyView() const override { return GetOwner(); }

    std::optional<PressedKey> m_key;
};

} // namespace UI::Native::X11
