#pragma once

#include "Util/Text/String.h"

#include <cstdint>

/// Copies a text and its NUL into a field of a host record, cutting it between characters if it is too long.
/// A capacity of 0 writes nothing.
void CopyStringToBuffer(char* destination, const String& text, uint32_t capacity);

template <uint32_t Capacity>
void CopyStringToBuffer(char (&field)[Capacity], const String& text)
{
    CopyStringToBuffer(field, text, Capacity);
}
