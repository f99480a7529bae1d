#pragma once

#include "Util/Text/String.h"

#include <functional>
#include <string_view>

class TiXmlElement;

namespace Util
{
class Dir;
}

namespace UI
{

class Frame;
class Window;

/// Reads and writes the XML files that arrange a view: the geometry and metrics of its windows, matched by name.
/// Where `pWindow` is null, the frame's top-level windows are meant.
///
///     <QvCanvasLayout-1>
///         <Child X="10" Y="20" Width="80" Height="18" Metric0="3" Type="UI::PushButton">Save</Child>
///     </QvCanvasLayout-1>
class LayoutFile
{
public:
    /// Hears of what loading passes over in silence: an entry that finds no window, one whose inner entries are
    /// skipped for its type, or a layout that is missing or unreadable. It is given the entry's or the file's name.
    using MismatchObserver = std::function<void(const String& strName)>;

    static String RootElementName();

    /// By layout name, in the canvas's layout folder: from the resource archive, and to below the working folder.
    /// Saving is for developers and needs QVROOT to be set. A window's name may begin with "$winonly$" to forbid it.
    static bool Load(const String& strLayoutName, Frame* pFrame, Window* pWindow);
    static bool Save(const String& strLayoutName, const Frame* pFrame, const Window* pWindow, bool bOwnGeometry);

    /// With `bOwnGeometry` the file also places `pWindow` itself.
    static bool Write(const Util::Dir& folder, const String& strFileName, const Frame* pFrame, const Window* pWindow,
                      bool bOwnGeometry);

    /// Reads the file from `folder` if it is there, else from the resource archive. True if it was a layout, whatever
    /// it matched. Throws Util::Exception::FileIO if the file in the folder cannot be read.
    static bool Read(const Util::Dir& folder, const String& strFileName, Frame* pFrame, Window* pWindow);

    /// The same for a document in memory.
    static bool Apply(std::string_view document, Frame* pFrame, Window* pWindow);

    /// For the whole process; meant for tests. Returns the observer that it replaces.
    static MismatchObserver SetMismatchObserver(MismatchObserver observer);

private:
    static void ReadChildren(Frame* pFrame, Window* pParent, const TiXmlElement& element);
    static void ReadChild(Frame* pFrame, Window* pParent, const TiXmlElement& element);
    static void ReadGeometry(Window& window, const TiXmlElement& element);
};

} // namespace UI
