/*
 * Passes a stream's calls on to one file and restates the file's FileIO errors as DataStreamIO.
 * Opening, closing, seeking, reading and writing go through Attempt, which takes the operation and
 * its message as two callables. Building the message is left to the second, so a successful call
 * formats no text.
 */
#include "Util/Files/FileStream.h"

#include <source_location>

namespace Util
{
namespace
{

/// Runs an operation on the file. Should it fail, the file's own account fills the last placeholder of
/// the message, which is built only then.
template <typename Operation, typename Message>
void Attempt(Operation operation, Message message, std::source_location where = std::source_location::current())
{
    // Only FileIO is translated; other exceptions pass through unchanged. The default for where is
    // evaluated at the call of Attempt, so the new exception points to the stream method and not
    // to this helper.
    try
    {
        operation();
    }
    catch (const Exception::FileIO& error)
    {
        ::Exception::Throw(Exception::DataStreamIO(message().Arg(error.GetDescription())), where);
    }
}

} // namespace

FileStream::FileStream(const String& path, unsigned mode) : m_file(path)
{
    Attempt([&] { m_file.Open(mode); }, [] { return String("Can't open file: %1"); });
}

void FileStream::Close()
{
    Attempt([&] { m_file.Close(); }, [] { return String("Can't close file: %1"); });
}

bool FileStream::IsAtEnd() const
{
    return m_file.IsEOF();
}

unsigned FileStream::GetPosition() const
{
    return static_cast<unsigned>(m_file.Tell().Value());
}

unsigned FileStream::GetSize() const
{
    return static_cast<unsigned>(m_file.GetSize().Value());
}

void FileStream::SetPosition(unsigned position)
{
    // Only %1 is filled here; %2 waits for the file's description, which Attempt adds.
    Attempt([&] { m_file.Seek(position); }, [&] { return String("Can't seek to %1: %2").Arg(position); });
}

void FileStream::ReadNumber(void* pDestination, unsigned width, NumberText number)
{
    Attempt([&] { m_file.Read(pDestination, width); },
            [&] { return String("Can't extract %1: %2").Arg(number.Format()); });
}

void FileStream::WriteNumber(const void* pSource, unsigned width, NumberText number)
{
    Attempt([&] { m_file.Write(pSource, width); }, [&] { return String("Can't insert %1: %2").Arg(number.Format()); });
}

void FileStream::ReadRun(void* pDestination, unsigned count, Run run)
{
    const auto message = [&] {
        // With no %1 in the text, the description that Attempt adds is the first argument and goes
        // to %2.
        if (run == Run::Text)
            return String("Can't extract string: %2");
        return String(run == Run::Vector ? "Can't extract %1 bytes: %2" : "Can't read %1 bytes: %2").Arg(count);
    };
    Attempt([&] { m_file.Read(pDestination, count); }, message);
}

void FileStream::WriteRun(const void* pSource, unsigned count, Run run)
{
    const auto message = [&] {
        // The text itself is quoted, with its length taken from count and not from a terminator.
        if (run == Run::Text)
            return String("Can't insert %1: %2").Arg(String(static_cast<const char*>(pSource), count));
        return String(run == Run::Vector ? "Can't insert %1 bytes: %2" : "Can't write %1 bytes: %2").Arg(count);
    };
    Attempt([&] { m_file.Write(pSource, count); }, message);
}

} // namespace Util
