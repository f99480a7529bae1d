#pragma once

#include "UI/Core/Input.h"

namespace UI
{

/// A filter that a host window asks about every key, before and after its frame.
class KeyboardMessageHandler
{
public:
    enum class Phase
    {
        BeforeFrame,
        AfterFrame
    };

    /// True means handled. Setting `bStop` keeps the key from the frame and the other filter without claiming it.
    virtual bool HandleKeyMessage(Phase phase, KeyEvent type, uint32_t uKey, int character, uint32_t uModifiers,
                                  bool bRepeat, bool& bStop) = 0;

protected:
    ~KeyboardMessageHandler() = default;
};

} // namespace UI
