#pragma once

#include "UI/Graphics/Geometry.h"
#include "Util/Object/checked_value.h"
#include "Util/Text/String.h"

#include <string>

namespace UI
{
class Frame;
}

namespace UI::Native
{

/// The text field that RunInlineEditor lays over a frame.
struct InlineEditorParams
{
    enum class Alignment
    {
        Left,
        Centre,
        Right
    };

    /// In the view's coordinates.
    Point centre{0, 0};
    int width = 100;
    /// ASCII characters that can be neither typed nor pasted.
    std::string forbiddenCharacters;
    Alignment alignment = Alignment::Left;

    String WithoutForbidden(const String& strText) const;
};

/// Lets the user edit `strText` in place, in the canvas's first font. True if the edit was committed; otherwise the
/// text is untouched. It blocks while timers go on, so the caller's window may be gone afterwards: pass a local text.
bool RunInlineEditor(Frame* pFrame, String& strText, const InlineEditorParams& params);

} // namespace UI::Native
