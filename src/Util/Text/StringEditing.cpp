/*
 * Edits, searches, splits and joins text held as bytes. The editing methods build a new byte
 * string from a view of the current one before they assign or return it, so an argument may be the
 * very String being changed. Positions and counts are in bytes, and a search reports a miss as an
 * invalid checked_uint. Changes of letter case go byte by byte through the Ascii helpers and read
 * the C text, which ends at the first NUL.
 */
#include "Util/Text/Ascii.h"
#include "Util/Text/String.h"

#include <algorithm>
#include <bit>

namespace Ascii = Util::Ascii;

namespace
{

constexpr auto kNowhere = std::string_view::npos;

checked_uint Found(std::size_t position)
{
    return position == kNowhere ? checked_uint() : checked_uint(static_cast<unsigned>(position));
}

/// The spellings of `byte` that a search accepts.
std::string Spellings(char byte, String::Case sensitivity)
{
    if (sensitivity == String::Case::Sensitive)
        return {byte};
    return {Ascii::ToLower(byte), Ascii::ToUpper(byte)};
}

bool Equal(const String& a, const String& b, String::Case sensitivity)
{
    return sensitivity == String::Case::Sensitive ? a == b : a.ToLower() == b.ToLower();
}

template <class Map>
String MapCText(const String& text, Map map)
{
    std::string bytes = text.GetCString();
    std::ranges::transform(bytes, bytes.begin(), map);
    return String(std::move(bytes));
}

/// The length of the UTF-8 sequence that `byte` announces; below 2 unless it is a lead byte.
int AnnouncedLength(char byte)
{
    constexpr int kLongest = 7;
    return std::min(std::countl_one(static_cast<unsigned char>(byte)), kLongest);
}

// Overwrites an unfinished UTF-8 character at the end with NULs and leaves the length alone. It
// goes back to the last lead byte and compares the bytes from there to the end with the length
// announced: E2 82 is two bytes of three and becomes 00 00, while E2 82 AC stays.
void BlankCutCharacter(std::string& bytes)
{
    if (bytes.empty() || Ascii::IsAscii(bytes.back()))
        return;

    const auto lead = std::find_if(bytes.rbegin(), bytes.rend(), [](char byte) { return AnnouncedLength(byte) > 1; });
    if (lead != bytes.rend() && lead - bytes.rbegin() + 1 < AnnouncedLength(*lead))
        std::fill(bytes.rbegin(), lead + 1, '\0');
}

} // namespace

String& String::Insert(unsigned position, const String& text)
{
    // A position at or past the end appends, since Left then gives the whole text and Mid nothing.
    return *this = Left(position) + text + Mid(position);
}

String& String::Remove(unsigned position, checked_uint count)
{
    // std::string::erase throws for a position past the end, so such a call returns here. An
    // invalid count falls back to the full length, which erase clips to what is left.
    if (position >= GetLength() || count == 0u)
        return *this;
    return *this = String(std::string(View()).erase(position, count.ValueOr(GetLength())));
}

void String::Truncate(unsigned length)
{
    if (GetLength() > length)
        Resize(length, CutCharacter::Blank);
}

void String::Resize(unsigned length, CutCharacter cut)
{
    std::string bytes(View());
    bytes.resize(length);
    if (cut == CutCharacter::Blank)
        BlankCutCharacter(bytes);
    *this = String(std::move(bytes));
}

String String::Left(unsigned count) const
{
    return count >= GetLength() ? *this : String(View().substr(0, count));
}

String String::Mid(unsigned position, checked_uint count) const
{
    return position >= GetLength() ? String() : String(View().substr(position, count.ValueOr(GetLength())));
}

String String::Right(unsigned count) const
{
    // The comparison also keeps GetLength() - count from wrapping below zero.
    return count >= GetLength() ? *this : String(View().substr(GetLength() - count));
}

String String::Replace(char from, char to) const
{
    return MapCText(*this, [=](char byte) { return byte == from ? to : byte; });
}

String String::Replace(const String& what, const String& with) const
{
    // An empty `what` would be found at offset 0 without end, as nothing would be removed from
    // `rest`.
    if (IsEmpty() || what.IsEmpty())
        return *this;

    std::string bytes;
    std::string_view rest = View();
    for (auto found = rest.find(what.View()); found != kNowhere; found = rest.find(what.View()))
    {
        bytes.append(rest.substr(0, found)).append(with.View());
        // Going on behind the match keeps inserted text out of the search: replacing "aa" with "a"
        // in "aaaa" gives "aa", not "a".
        rest.remove_prefix(found + what.GetLength());
    }
    bytes.append(rest);
    return bytes.empty() ? String() : String(std::move(bytes));
}

String String::ToLower() const
{
    return IsEmpty() ? *this : MapCText(*this, Ascii::ToLower);
}

String String::ToUpper() const
{
    return IsEmpty() ? *this : MapCText(*this, Ascii::ToUpper);
}

String String::Trimmed() const
{
    std::string_view kept = View();
    while (!kept.empty() && Ascii::IsSpace(kept.front()))
        kept.remove_prefix(1);
    while (!kept.empty() && Ascii::IsSpace(kept.back()))
        kept.remove_suffix(1);
    return kept.size() == GetLength() ? *this : String(kept);
}

String String::Simplified() const
{
    if (IsEmpty())
        return *this;

    // Trimming first means that the first byte is not a space, so bytes.back() below has a byte to
    // read, and that no blank is left at the end.
    const String trimmed = Trimmed();
    std::string bytes;
    for (const char byte : trimmed.View())
    {
        if (!Ascii::IsSpace(byte))
            bytes += byte;
        else if (bytes.back() != ' ')
            bytes += ' ';
    }
    if (bytes.size() < GetLength())
        BlankCutCharacter(bytes);
    return String(std::move(bytes));
}

checked_uint String::Find(char byte, unsigned start, Case sensitivity) const
{
    return Found(View().find_first_of(Spellings(byte, sensitivity), start));
}

checked_uint String::Find(const char* text, unsigned start, Case sensitivity) const
{
    if (!text || start >= GetLength())
        return {};
    // Lowering ends a text at its first NUL, so the start is checked again, against what is left.
    if (sensitivity == Case::Insensitive)
        return ToLower().Find(String(text).ToLower().GetCString(), start);

    // The offset found is relative to `start`, so it is added back: "ca" in "abcabc" from 2 is
    // found at 0 and reported as 2.
    const auto found = std::string_view(GetCString() + start).find(text);
    return Found(found == kNowhere ? kNowhere : start + found);
}

checked_uint String::FindLast(char byte, checked_uint from, Case sensitivity) const
{
    if (from.Value() >= GetLength())
        return {};
    // The byte at `from` is itself examined; without a valid `from` the search starts at the end.
    return Found(View().find_last_of(Spellings(byte, sensitivity), from.ValueOr(GetLength())));
}

bool String::StartsWith(const String& text, Case sensitivity) const
{
    return GetLength() >= text.GetLength() && Equal(Left(text.GetLength()), text, sensitivity);
}

bool String::EndsWith(const String& text, Case sensitivity) const
{
    return GetLength() >= text.GetLength() && Equal(Right(text.GetLength()), text, sensitivity);
}

void String::Split(char separator, std::vector<String>& pieces) const
{
    // The list is filled last because this String may be one of its elements.
    std::vector<String> found;
    unsigned start = 0;
    for (auto end = Find(separator); end.IsValid(); end = Find(separator, start))
    {
        found.push_back(Mid(start, end.Value() - start));
        start = end.Value() + 1;
    }
    // What follows the last separator is a piece even when empty: "a,,b," gives "a", "", "b" and
    // "".
    found.push_back(found.empty() ? *this : Mid(start));
    pieces = std::move(found);
}

std::vector<String> String::SplitAtChar(char separator, const String& text)
{
    std::vector<String> pieces;
    // Split would give one empty piece for an empty text; here the list stays empty.
    if (!text.IsEmpty())
        text.Split(separator, pieces);
    return pieces;
}

String String::Join(const String& separator, const std::vector<String>& pieces)
{
    std::string bytes;
    for (const String& piece : pieces)
    {
        bytes += piece.View();
        // Compares addresses, not texts, so a piece equal to the last one still gets its
        // separator.
        if (&piece != &pieces.back())
            bytes += separator.View();
    }
    return bytes.empty() ? String() : String(std::move(bytes));
}
