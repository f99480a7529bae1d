/*
 * Puts short names for the standard smart pointers into the global namespace.
 */
#pragma once

#include <memory>

using std::shared_ptr;

template <class T>
using scoped_ptr = std::unique_ptr<T>;
template <class T>
using shared_array = std::shared_ptr<T[]>;
