#include "UI/Native/X11/Controls/LineBuffer.h"

#include "Util/Text/Ascii.h"
#include "Util/Text/Unicode.h"

namespace UI::Native::X11
{

namespace
{

constexpr char32_t kLastAscii = 0x7F;
/// Far more than any name or number; it keeps a paste of a whole document from stalling the window.
constexpr size_t kMaxLength = 4096;

bool IsInWord(char32_t character)
{
    const auto byte = static_cast<char>(character);
    return character > kLastAscii || Util::Ascii::IsLetter(byte) || Util::Ascii::IsDigit(byte);
}

std::u32string Decode(const String& strText)
{
    return Util::Unicode::DecodeUTF8(strText.GetCString()).value_or(U"");
}

} // namespace

void LineBuffer::SetText(const String& strText)
{
    m_text = Decode(strText);
    SelectAll();
}

String LineBuffer::GetRange(size_t uStart, size_t uEnd) const
{
    return String(Util::Unicode::EncodeUTF8(std::u32string_view(m_text).substr(uStart, uEnd - uStart)).value_or(""));
}

void LineBuffer::MoveTo(size_t uPosition, Select select)
{
    m_uCaret = std::min(uPosition, GetLength());
    if (select == Select::No)
        m_uAnchor = m_uCaret;
}

void LineBuffer::SelectAll()
{
    m_uAnchor = 0;
    m_uCaret = GetLength();
}

void LineBuffer::SelectWordAt(size_t uPosition)
{
    MoveTo(uPosition, Select::No);
    while (m_uAnchor > 0 && IsInWord(m_text[m_uAnchor - 1]))
        --m_uAnchor;
    while (m_uCaret < GetLength() && IsInWord(m_text[m_uCaret]))
        ++m_uCaret;
}

size_t LineBuffer::FindWordStart() const
{
    const auto word = std::find_if(m_text.rend() - static_cast<ptrdiff_t>(m_uCaret), m_text.rend(), IsInWord);
    return m_text.rend() - std::find_if_not(word, m_text.rend(), IsInWord);
}

size_t LineBuffer::FindWordEnd() const
{
    const auto word = std::find_if(m_text.begin() + static_cast<ptrdiff_t>(m_uCaret), m_text.end(), IsInWord);
    return std::find_if_not(word, m_text.end(), IsInWord) - m_text.begin();
}

void LineBuffer::Insert(const String& strText)
{
    std::u32string text = Decode(strText);
    std::erase_if(text, [&](char32_t character) {
        return character < U' ' || character == kLastAscii ||
               (character < kLastAscii && m_forbidden.find(static_cast<char>(character)) != std::string::npos);
    });
    if (text.empty())
        return;

    EraseSelection();
    text.resize(std::min(text.size(), kMaxLength - std::min(kMaxLength, GetLength())));
    m_text.insert(m_uCaret, text);
    MoveTo(m_uCaret + text.size(), Select::No);
}

void LineBuffer::EraseSelection()
{
    const size_t uStart = GetSelectionStart();
    m_text.erase(uStart, GetSelectionEnd() - uStart);
    MoveTo(uStart, Select::No);
}

} // namespace UI::Native::X11
