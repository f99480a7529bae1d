/*
 * Adds this exception's type name to the base class's description.
 */
#include "Util/Files/DataStreamIO.h"

namespace Util::Exception
{

String DataStreamIO::GetDescription() const
{
    return Base::GetDescription() + "\nDataStreamIO\n";
}

} // namespace Util::Exception
