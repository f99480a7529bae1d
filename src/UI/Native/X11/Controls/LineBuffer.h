#pragma once

#include "Util/Text/String.h"

#include <algorithm>
#include <string>

namespace UI::Native::X11
{

/// One line of text being edited, with its caret and selection. Positions count characters.
class LineBuffer
{
public:
    enum class Select
    {
        No,
        Yes ///< The other end of the selection stays where it is.
    };

    /// `forbidden` are ASCII characters that cannot be inserted.
    explicit LineBuffer(std::string forbidden = {}) : m_forbidden(std::move(forbidden)) {}

    /// Selects it all. A text that is not UTF-8 counts as empty.
    void SetText(const String& strText);
    String GetText() const { return GetRange(0, GetLength()); }
    String GetRange(size_t uStart, size_t uEnd) const;
    size_t GetLength() const { return m_text.size(); }

    size_t GetCaret() const { return m_uCaret; }
    size_t GetSelectionStart() const { return std::min(m_uCaret, m_uAnchor); }
    size_t GetSelectionEnd() const { return std::max(m_uCaret, m_uAnchor); }
    bool HasSelection() const { return m_uCaret != m_uAnchor; }

    void MoveTo(size_t uPosition, Select select);
    void SelectAll();
    void SelectWordAt(size_t uPosition);
    size_t FindWordStart() const;
    size_t FindWordEnd() const;

    /// Replaces the selection, unless nothing is left of the text without its forbidden and control characters.
    void Insert(const String& strText);
    void EraseSelection();

private:
    std::string m_forbidden;
    std::u32string m_text;
    size_t m_uCaret = 0;
    size_t m_uAnchor = 0;
};

} // namespace UI::Native::X11
