#pragma once

#include "Util/Files/DataStreamIO.h"
#include "Util/Object/noncopyable.h"
#include "Util/Text/String.h"

#include <algorithm>
#include <span>
#include <type_traits>
#include <vector>

namespace Util
{

template <typename T, typename... Types>
concept OneOf = (std::is_same_v<T, Types> || ...);

/// The numbers that a stream stores, each in `sizeof(T)` bytes. Mind that `long`, and with it
/// `size_t`, takes eight.
template <typename T>
concept StreamNumber = OneOf<T, char, signed char, unsigned char, short, unsigned short, int, unsigned, long long,
                             unsigned long long, long, unsigned long, float, double>;

/// Typed reads and writes at a position in a sequence of bytes, for one thread at a time. Saved
/// projects and banks rest on these encodings. Every failure throws `Exception::DataStreamIO`.
class DataStream : noncopyable
{
public:
    enum ByteOrder : unsigned
    {
        NativeEndian, ///< The default; little-endian.
        LittleEndian,
        BigEndian, ///< As is every higher value.
    };

    /// A longer text can be written, but reading takes its length for a sign of damage.
    static constexpr unsigned kMaxTextLength = 200000;

    virtual ~DataStream() = default;

    unsigned GetByteOrder() const { return m_nByteOrder; }
    void SetByteOrder(unsigned order) { m_nByteOrder = order; }

    /// Whether an inserted text is preceded by its length. Extracting always expects one.
    bool IsLengthPrefixed() const { return m_bLengthPrefixed; }
    void SetLengthPrefixed(bool bPrefixed) { m_bLengthPrefixed = bPrefixed; }

    template <StreamNumber T>
    DataStream& Extract(T& value)
    {
        ExtractNumber(&value, sizeof value, NumberText(value));
        return *this;
    }

    /// One byte; any but zero is true.
    DataStream& Extract(bool& value);

    /// A 32-bit length and that many bytes. Length 0 gives the null text; a zero byte ends it early.
    DataStream& Extract(String& text);

    /// As many bytes as the vector holds now.
    DataStream& Extract(std::vector<unsigned char>& bytes);

    template <typename T>
    T Get()
    {
        T value{};
        Extract(value);
        return value;
    }

    bool GetBool() { return Get<bool>(); }
    char GetChar() { return Get<char>(); }
    signed char GetSChar() { return Get<signed char>(); }
    unsigned char GetUChar() { return Get<unsigned char>(); }
    short GetShort() { return Get<short>(); }
    unsigned short GetUShort() { return Get<unsigned short>(); }
    int GetInt() { return Get<int>(); }
    unsigned GetUInt() { return Get<unsigned>(); }
    long long GetLongLong() { return Get<long long>(); }
    unsigned long long GetULongLong() { return Get<unsigned long long>(); }
    long GetLong() { return Get<long>(); }
    unsigned long GetULong() { return Get<unsigned long>(); }
    float GetFloat() { return Get<float>(); }
    double GetDouble() { return Get<double>(); }

    template <StreamNumber T>
    DataStream& Insert(T value)
    {
        T stored = value;
        InsertNumber(&stored, sizeof stored, NumberText(value));
        return *this;
    }

    /// A template, so that neither a pointer nor an enumerator can turn into a bool on the way in.
    template <OneOf<bool> T>
    DataStream& Insert(T value)
    {
        return Insert(static_cast<signed char>(value));
    }

    DataStream& Insert(const String& text);

    /// The bytes alone, without their count.
    DataStream& Insert(const std::vector<unsigned char>& bytes);

    /// The numbers one after another, stored as Extract and Insert store each, moved in one go. A failure may
    /// leave some of them read.
    template <StreamNumber T>
    DataStream& ExtractAll(std::span<T> values)
    {
        Read(static_cast<unsigned>(values.size_bytes()), values.data());
        if (m_nByteOrder >= BigEndian)
            std::ranges::for_each(values, [&](T& value) { ApplyByteOrder(&value, sizeof value); });
        return *this;
    }

    template <StreamNumber T>
    DataStream& InsertAll(std::span<const T> values)
    {
        if (m_nByteOrder >= BigEndian)
            std::ranges::for_each(values, [&](T value) { Insert(value); });
        else
            Write(static_cast<unsigned>(values.size_bytes()), values.data());
        return *this;
    }

    /// A count of 0 does nothing and never fails.
    void Read(unsigned count, void* pDestination);
    void Write(unsigned count, const void* pSource);

    virtual bool IsAtEnd() const = 0;
    virtual unsigned GetPosition() const = 0;
    virtual unsigned GetSize() const = 0;

    /// Size minus position; wraps around when the position lies beyond the end.
    unsigned GetRemaining() const { return GetSize() - GetPosition(); }

    /// The position may lie beyond the end.
    virtual void SetPosition(unsigned position) = 0;
    void Skip(unsigned count) { SetPosition(GetPosition() + count); }

protected:
    /// Refers to a number of any type, and formats it only if a failure has to name it.
    class NumberText
    {
    public:
        template <StreamNumber T>
        explicit NumberText(T& number)
            : m_pNumber(&number),
              m_format([](const void* pNumber) { return String("%1").Arg(*static_cast<const T*>(pNumber)); })
        {}

        String Format() const { return m_format(m_pNumber); }

    private:
        const void* m_pNumber;
        String (*m_format)(const void*);
    };

    /// What a run of bytes stands for. Only the wording of a failure depends on it.
    enum class Run
    {
        Text,
        Vector,
        Raw,
    };

    // What a kind of stream provides: moving one or more bytes, unchanged, at the position.
    virtual void ReadNumber(void* pDestination, unsigned width, NumberText number) = 0;
    virtual void WriteNumber(const void* pSource, unsigned width, NumberText number) = 0;
    virtual void ReadRun(void* pDestination, unsigned count, Run run) = 0;
    virtual void WriteRun(const void* pSource, unsigned count, Run run) = 0;

    /// Unless overridden, leaves the text as it was when it fails.
    virtual void ExtractText(String& text);

private:
    void ExtractNumber(void* pNumber, unsigned width, NumberText number);
    void InsertNumber(void* pScratchCopy, unsigned width, NumberText number);
    void ApplyByteOrder(void* pNumber, unsigned width) const;

    unsigned m_nByteOrder = NativeEndian;
    bool m_bLengthPrefixed = true;
};

} // namespace Util
