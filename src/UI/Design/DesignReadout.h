#pragma once

#include "Util/Object/Pointers.h"
#include "Util/Object/noncopyable.h"
#include "Util/Text/String.h"

namespace UI
{

class Box;
class Frame;
class Text;

namespace Native
{
class HostWindow;
}

/// The designer's line of text, in a borderless window of its own. It opens right below the frame and stays there.
class DesignReadout : noncopyable
{
public:
    explicit DesignReadout(const Frame& designedFrame);
    ~DesignReadout();

    /// Fits the window to the text.
    void Show(const String& strText);

private:
    void OpenWindow(const Frame& designedFrame);

    scoped_ptr<Native::HostWindow> m_pReadoutHostWindow;
    Box* m_pReadoutBox;
    Text* m_pReadoutText;
};

} // namespace UI
