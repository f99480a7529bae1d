#pragma once

// Whether a sanitizer owns the heap and the mutex calls, so that a test program's own definitions may not stand in
// front of the C library's. GCC names a sanitizer by a macro, Clang by a feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define FRACTAVO_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define FRACTAVO_SANITIZED 1
#endif
#endif
