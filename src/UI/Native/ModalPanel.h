#pragma once

#include "Util/Object/noncopyable.h"

#include <atomic>

namespace UI::Native
{

/// Marks the scope in which a message box or a file dialog is open.
class ModalPanel : noncopyable
{
public:
    ModalPanel() { ++s_openCount; }
    ~ModalPanel() { --s_openCount; }

    static bool IsAnyOpen() { return s_openCount > 0; }

private:
    static inline std::atomic<int> s_openCount{0};
};

} // namespace UI::Native
