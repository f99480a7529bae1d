#pragma once

#include "UI/Graphics/PixelView.h"
#include "UI/Native/NativeView.h"
#include "UI/Native/X11/Server/ErrorShield.h"
#include "Util/Object/Pointers.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace UI::Native::X11
{

/// The value of a window's property, in `bytes` or in `words` as its format has it. Without a type there is none.
struct Property
{
    bool Holds(unsigned long word) const { return std::ranges::find(words, word) != words.end(); }

    Atom type = kNone;
    std::string bytes;
    std::vector<unsigned long> words;
};

/// Our own line to the X server, and the requests that need no memory of ours. Any window given to it may be dead.
class Connection : noncopyable
{
public:
    using MessageData = std::array<unsigned long, 5>;

    struct Pointer
    {
        Point screenPos;
        unsigned uState = 0; ///< The buttons and modifier keys, as in an event.
    };

    /// Null without a display that can show 24-bit colour.
    static scoped_ptr<Connection> Open();

    Display* GetDisplay() const { return m_pDisplay.get(); }
    NativeView GetRoot() const { return DefaultRootWindow(GetDisplay()); }
    bool IsLost() const { return m_shield.IsConnectionLost(); }
    /// Xlib remembers the answers, so only the first use of a name goes to the server.
    Atom GetAtom(const char* pszName) const { return Xlib().XInternAtom(GetDisplay(), pszName, False); }

    /// An unmapped window in our own visual, whatever the parent's is. None if the parent is dead.
    NativeView CreateWindow(NativeView parent, const Rect& rect, long eventMask) const;
    /// A window that is never shown, for speaking to other programs.
    NativeView GetMailbox() const { return m_mailbox; }

    void PutPixels(NativeView window, ConstPixelView pixels, const Point& topLeft) const;
    void Fill(NativeView window, const Rect& rect, uint32_t color) const;

    Property GetProperty(NativeView window, Atom name) const;
    void SetProperty(NativeView window, Atom name, Atom type, std::string_view bytes) const;
    void SetProperty(NativeView window, Atom name, Atom type, const std::vector<unsigned long>& words) const;
    /// A client message, to the program that made `window`.
    void SendMessage(NativeView window, const char* pszType, const MessageData& data) const;
    /// A client message about `window`, to the window manager if there is one.
    void AskWindowManager(NativeView window, const char* pszType, const MessageData& data) const;

    /// The main screen first.
    std::vector<Rect> GetScreens() const;
    /// Empty for a dead window.
    Rect GetScreenRect(NativeView window) const;
    /// The program's top-level window that `window` lies in, not the window manager's frame around it.
    NativeView GetTopLevel(NativeView window) const;
    /// The topmost window at the point and its descendants there, innermost first.
    std::vector<NativeView> GetWindowsAt(const Point& screenPos) const;
    Pointer QueryPointer() const;

private:
    explicit Connection(Display* pDisplay);

    bool SetUpDrawing();
    XEvent MakeMessage(NativeView window, const char* pszType, const MessageData& data) const;

    ErrorShield m_shield;
    Owned<Display, &XLibraries::XCloseDisplay> m_pDisplay;
    Visual* m_pVisual = nullptr;
    Colormap m_colormap = kNone;
    NativeView m_mailbox = kNone;
    shared_ptr<std::remove_pointer_t<GC>> m_pGC;
};

} // namespace UI::Native::X11
