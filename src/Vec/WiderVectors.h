#pragma once

/// Put before a function whose loops gain from wider vectors, or whose rounding AVX2 does in one instruction: it is
/// built once for processors with AVX2 and once for any, and the loader picks the one that the processor runs. Both
/// give the same results, bit for bit: the asan preset builds only the second, so that its tests compare the renders
/// with their digests on that path too.
///
/// The code that picks runs while the program is being loaded. The thread sanitizer instruments it (whatever the
/// function says), and its instrumentation then crashes every program at its start; so under that sanitizer such a
/// function is built once, for any processor.
#if defined(__SANITIZE_THREAD__)
#define FRACTAVO_WIDER_VECTORS
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define FRACTAVO_WIDER_VECTORS
#endif
#endif

#ifndef FRACTAVO_WIDER_VECTORS
#define FRACTAVO_WIDER_VECTORS [[gnu::target_clones("avx2", "default")]]
#endif
