#include "Util/Object/Exception.h"

namespace Exception
{

String Base::GetDescription() const
{
    // Not built with Arg, which would take a "%2" in the file's path for a placeholder.
    return "Base:\n\t" + m_strMessage + "\n\t" + m_strFile + " (" + String::Number(m_nLine) +
           "): Thrown, GetLastError(): 0\n";
}

} // namespace Exception
