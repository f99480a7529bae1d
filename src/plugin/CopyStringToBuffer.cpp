/*
 * Fits a text into a fixed-size field; at capacity 8, at most seven bytes precede the NUL.
 */
#include "plugin/CopyStringToBuffer.h"

#include <cstring>

void CopyStringToBuffer(char* destination, const String& text, uint32_t capacity)
{
    if (capacity == 0)
        return;

    String fitting = text;
    if (fitting.GetLength() >= capacity)
        fitting.Truncate(capacity - 1);
    std::memcpy(destination, fitting.GetCString(), std::strlen(fitting.GetCString()) + 1);
}
