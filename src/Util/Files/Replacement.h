#pragma once

#include "Util/Files/FileIO.h"
#include "Util/Object/noncopyable.h"

#include <source_location>
#include <string>
#include <string_view>

namespace Util
{

/// The workings of `File::ReplaceAtomically`: a hidden file beside the target that takes its place on
/// `Commit`, and vanishes otherwise. Failures throw `Exception::FileIO` in the target's name.
class Replacement : noncopyable
{
public:
    explicit Replacement(const String& path);
    ~Replacement();

    void Write(std::string_view bytes);
    void Commit();

private:
    void CreateTemporary();
    void SyncFolder() const;
    [[noreturn]] void Fail(const String& message, Exception::FileIO::Kind kind, int systemError,
                           std::source_location where = std::source_location::current()) const;

    String m_strPath;
    std::string m_target;    ///< With symbolic links followed.
    std::string m_temporary; ///< Empty once there is nothing to clean up.
    int m_descriptor = -1;
};

} // namespace Util
