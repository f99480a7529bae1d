#pragma once

#include "Util/Files/Dir.h"
#include "Util/Object/Exception.h"

namespace Util::Exception
{

/// The failure of an operation on a file or a folder.
class FileIO : public ::Exception::Base
{
public:
    enum Kind : unsigned
    {
        FileNotFound,
        OpenError,
        ReadError,
        WriteError,
        CloseError,
        RemoveError,
        RenameError,
        UnexpectedError,
    };

    FileIO(const String& message, const String& path, unsigned kind, unsigned systemError);
    FileIO(const String& message, const Dir& folder, unsigned kind, unsigned systemError);

    String GetDescription() const override;
    String GetKindName() const;
    /// The system's own words for `m_nSystemError`, in the user's language; empty without one.
    String GetSystemReason() const { return DescribeSystemError(m_nSystemError); }
    /// The same for any `errno`.
    static String DescribeSystemError(unsigned systemError);

    String m_strFile;        ///< Null when a folder failed.
    Dir m_dir;               ///< Empty when a file failed.
    unsigned m_nKind;        ///< A `Kind`.
    unsigned m_nSystemError; ///< `errno`, or 0 where none applies.
};

} // namespace Util::Exception
