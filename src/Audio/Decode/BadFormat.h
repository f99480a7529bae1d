#pragma once

#include "Util/Object/Exception.h"

namespace Audio::Decode::Exception
{

/// The one exception that leaves a decoder: the file is damaged, unsupported or unreadable.
class BadFormat : public ::Exception::Base
{
public:
    enum Code : unsigned
    {
        Malformed,
        NoDataChunk,
        NoFormatChunk,
    };

    BadFormat(const String& message, const String& path, unsigned code = Malformed);

    String GetDescription() const override;

    String m_path;   ///< In native form.
    unsigned m_code; ///< A `Code`, or `errno` when the file itself failed.
};

} // namespace Audio::Decode::Exception
