/*
 * Writes a GUID as text from one template: three calls fill in the numbers and eight more the
 * bytes of the last field.
 */
#include "Audio/Decode/Guid.h"

namespace Audio::Decode
{

String GuidToString(const Guid& guid)
{
    String text = String("%1/%2/%3/%4%4%4%4%4%4%4%4")
                      .Arg(guid.m_nData1, String::kHexadecimal)
                      .Arg(guid.m_nData2, String::kHexadecimal)
                      .Arg(guid.m_nData3, String::kHexadecimal);
    for (const unsigned byte : guid.m_data4)
        text = text.Arg(byte, String::kHexadecimal);
    return text;
}

} // namespace Audio::Decode
