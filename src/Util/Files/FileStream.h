#pragma once

#include "Util/Files/DataStream.h"
#include "Util/Files/File.h"

namespace Util
{

/// A `DataStream` that works straight on a file. The file's failures leave it as
/// `Exception::DataStreamIO`, with their description in the message.
class FileStream final : public DataStream
{
public:
    /// Opens the file with a set of `File::OpenFlags`, or throws.
    FileStream(const String& path, unsigned mode);

    /// Reports bytes that could not be written, which the destructor cannot.
    void Close();

    File& GetFile() { return m_file; }

    /// True only once a read has tried to pass the end.
    bool IsAtEnd() const override;
    unsigned GetPosition() const override;

    /// Does not count bytes that the file still buffers.
    unsigned GetSize() const override;
    void SetPosition(unsigned position) override;

private:
    void ReadNumber(void* pDestination, unsigned width, NumberText number) override;
    void WriteNumber(const void* pSource, unsigned width, NumberText number) override;
    void ReadRun(void* pDestination, unsigned count, Run run) override;
    void WriteRun(const void* pSource, unsigned count, Run run) override;

    File m_file;
};

} // namespace Util
