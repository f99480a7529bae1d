#pragma once

#include "Util/Object/Pointers.h"
#include "Util/Object/checked_value.h"

#include <compare>
#include <concepts>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

/// Text as UTF-8 bytes. Positions and lengths count bytes; case and white space are those of ASCII.
///
/// Copies share their bytes until one of them changes, so copying never allocates and copies may go to other threads.
/// A null String, which many operations return for "no result", is distinct from an empty one but equal to it.
class String
{
public:
    enum class Case
    {
        Insensitive,
        Sensitive
    };

    /// What the bytes of a String mean when they are converted from or to UTF-16.
    enum class Encoding
    {
        UTF8 = 1,
        MacRoman = 2
    };

    /// What Resize does with a multi-byte character of which only the start is left.
    enum class CutCharacter
    {
        Keep,
        Blank ///< Its bytes become NUL.
    };

    static constexpr unsigned kDecimal = 10;
    static constexpr unsigned kHexadecimal = 16;
    static constexpr int kDefaultPrecision = -1;

    String() = default;
    /// A null pointer gives a null String.
    String(const char* text);
    /// The bytes before the first NUL, at most `maxLength` of them.
    String(const char* text, unsigned maxLength);
    explicit String(char byte);
    /// All the bytes, NULs included.
    explicit String(std::string bytes);
    explicit String(std::string_view bytes);
    /// From UTF-32; null if the text is invalid or has 100000 units or more.
    explicit String(const wchar_t* text);
    /// From UTF-16; null if the text is invalid, has 100000 units or more, or does not fit the encoding.
    explicit String(const unsigned short* text, Encoding encoding = Encoding::UTF8);

    static String EndOfLine();

    bool IsNull() const { return !m_pString; }
    bool IsEmpty() const { return !m_pString || m_pString->empty(); }
    unsigned GetLength() const { return static_cast<unsigned>(View().size()); }
    /// Never null; valid until this String changes or goes.
    const char* GetCString() const { return m_pString ? m_pString->c_str() : ""; }
    /// All the bytes, NULs included; valid until this String changes or goes.
    std::string_view View() const { return m_pString ? std::string_view(*m_pString) : std::string_view(""); }
    /// NUL past the end.
    char operator[](unsigned index) const { return index < GetLength() ? (*m_pString)[index] : '\0'; }

    /// Takes a private copy, padded with NULs to reach `index`. The byte may be written until the String is copied.
    char& Detach(unsigned index);

    // Editing in place

    String& operator+=(const String& text);
    String& operator+=(char byte);
    String& Append(char byte);
    String& Insert(unsigned position, const String& text);
    String& Remove(unsigned position, checked_uint count = {});
    /// Shortens the text without leaving half a character in its C text.
    void Truncate(unsigned length);
    /// Cuts the text or pads it with NULs.
    void Resize(unsigned length, CutCharacter cut = CutCharacter::Keep);

    // Edited copies

    [[nodiscard]] String Left(unsigned count) const;
    /// Null if `position` is at or past the end.
    [[nodiscard]] String Mid(unsigned position, checked_uint count = {}) const;
    [[nodiscard]] String Right(unsigned count) const;
    [[nodiscard]] String Replace(char from, char to) const;
    [[nodiscard]] String Replace(const String& what, const String& with) const;
    [[nodiscard]] String ToLower() const;
    [[nodiscard]] String ToUpper() const;
    [[nodiscard]] String Trimmed() const;
    /// Trimmed, and with one blank for each inner run of white space.
    [[nodiscard]] String Simplified() const;

    // Searching

    checked_uint Find(char byte, unsigned start = 0, Case sensitivity = Case::Sensitive) const;
    checked_uint Find(const char* text, unsigned start = 0, Case sensitivity = Case::Sensitive) const;
    checked_uint FindLast(char byte, checked_uint from = {}, Case sensitivity = Case::Sensitive) const;
    bool StartsWith(const String& text, Case sensitivity = Case::Sensitive) const;
    bool EndsWith(const String& text, Case sensitivity = Case::Sensitive) const;

    // Lists

    /// Always gives one piece more than there are separators.
    void Split(char separator, std::vector<String>& pieces) const;
    /// As Split, but an empty text has no pieces.
    static std::vector<String> SplitAtChar(char separator, const String& text);
    static String Join(const String& separator, const std::vector<String>& pieces);

    // Filling templates

    /// Replaces the first of the lowest-numbered placeholders "%0" to "%9"; appends if there is none.
    [[nodiscard]] String Arg(const String& text) const;
    [[nodiscard]] String Arg(const char* text) const;
    [[nodiscard]] String Arg(char byte) const;
    [[nodiscard]] String Arg(short value, unsigned base = kDecimal, checked_uint width = {}) const;
    [[nodiscard]] String Arg(unsigned short value, unsigned base = kDecimal, checked_uint width = {}) const;
    /// Hexadecimal shows the bit pattern of a negative value.
    [[nodiscard]] String Arg(int value, unsigned base = kDecimal, checked_uint width = {}) const;
    [[nodiscard]] String Arg(unsigned value, unsigned base = kDecimal, checked_uint width = {}) const;
    /// `long`, and so `size_t` and `uint64_t`, show their low 32 bits only. Use `long long` for all 64.
    [[nodiscard]] String Arg(long value, unsigned base = kDecimal, checked_uint width = {}) const;
    [[nodiscard]] String Arg(unsigned long value, unsigned base = kDecimal, checked_uint width = {}) const;
    [[nodiscard]] String Arg(long long value, unsigned base = kDecimal, checked_uint width = {}) const;
    [[nodiscard]] String Arg(unsigned long long value, unsigned base = kDecimal, checked_uint width = {}) const;
    template <std::floating_point Real>
    [[nodiscard]] String Arg(Real value, int precision = kDefaultPrecision, char format = 'f') const
    {
        return Arg(Number(value, precision, format));
    }

    // Numbers to text. `width` pads the digits with zeros; the sign stands outside it.

    /// Bases run from 2 to 36; any other means 10.
    static String FromInt(int value, unsigned base = kDecimal, checked_uint width = {});
    static String FromUInt(unsigned value, unsigned base = kDecimal, checked_uint width = {});
    /// Any base but 16 means 10.
    static String FromInt64(long long value, unsigned base = kDecimal, checked_uint width = {});
    static String FromUInt64(unsigned long long value, unsigned base = kDecimal, checked_uint width = {});
    /// As printf's "eEfFgG", with the user's decimal separator.
    static String FromDouble(double value, int precision = kDefaultPrecision, char format = 'f');

    static String Number(int value, unsigned base = kDecimal, checked_uint width = {});
    static String Number(unsigned value, unsigned base = kDecimal, checked_uint width = {});
    static String Number(long value, unsigned base = kDecimal, checked_uint width = {});
    static String Number(unsigned long value, unsigned base = kDecimal, checked_uint width = {});
    static String Number(long long value, unsigned base = kDecimal, checked_uint width = {});
    static String Number(unsigned long long value, unsigned base = kDecimal, checked_uint width = {});
    /// A template, so that it does not compete for an integer with a base. A float's negative zero loses its sign.
    template <std::floating_point Real>
    static String Number(Real value, int precision = kDefaultPrecision, char format = 'f')
    {
        return FromDouble(std::same_as<Real, float> ? value + 0.0 : value, precision, format);
    }

    /// Reads the user's separator from the locale that the environment names. Runs once at load.
    static void InitDecimalSeparator();
    static char GetDecimalSeparator();
    static void SetDecimalSeparator(char separator);

    // Text to numbers: one number with only white space around it, else 0 and a false `*ok`.

    short ToShort(bool* ok = nullptr, unsigned base = kDecimal) const;
    unsigned short ToUShort(bool* ok = nullptr, unsigned base = kDecimal) const;
    int ToInt(bool* ok = nullptr, unsigned base = kDecimal) const;
    unsigned ToUInt(bool* ok = nullptr, unsigned base = kDecimal) const;
    long long ToInt64(bool* ok = nullptr, unsigned base = kDecimal) const;
    unsigned long long ToUInt64(bool* ok = nullptr, unsigned base = kDecimal) const;
    /// These accept "inf" and "nan"; a caller that needs a finite value must check.
    double ToDouble(bool* ok = nullptr) const;
    float ToFloat(bool* ok = nullptr) const;

    /// Trimmed, with '.' for every kind of decimal mark and ASCII for full-width digits and signs.
    [[nodiscard]] String NormalizeDecimalPoint() const;
    /// Consumes the digits at `cursor`. On overflow `ok` is false and the result 0.
    static unsigned long long ParseDigits(const char*& cursor, unsigned& remaining, unsigned base, bool& ok);

    // Encodings

    /// Ends with a 0 unit. No array if the bytes are invalid or give more than 100000 units.
    shared_array<unsigned short> ToUTF16(Encoding encoding = Encoding::UTF8) const;
    bool IsValidUTF8() const;

private:
    shared_ptr<std::string> m_pString;
};

String operator+(String left, const String& right);

/// Comparisons read unsigned bytes up to the first NUL.
bool operator==(const String& left, const String& right);
std::weak_ordering operator<=>(const String& left, const String& right);
/// A null pointer is neither equal to, below nor above any String.
bool operator==(const String& left, const char* right);
std::partial_ordering operator<=>(const String& left, const char* right);

std::ostream& operator<<(std::ostream& stream, const String& text);
