#pragma once

/// Contracts: what a caller promises a function, written where the function relies on it.
///
/// In a checked build (the sanitizer builds and the `debug` preset, which define FRACTAVO_CONTRACTS) a broken contract
/// names itself on stderr and aborts, so that the caller's fault shows at once, with a stack, in the test that made it.
/// In the product nothing of a contract is left but what the code does without it:
///
///     FRACTAVO_EXPECT(index < m_count);                     // gone from release; the caller must keep it
///     if (!FRACTAVO_HOLDS(frames <= kMaxChunkFrames))       // release still tests it, and takes the safe way out
///         return;
///
/// Neither may be given outside data: files, chunks and the clipboard are checked where they are read, and fail softly.
/// Both are fit for the audio thread, since a contract that holds costs a compare and a branch, and one that breaks
/// ends the process in a checked build.

namespace Util
{

#if FRACTAVO_CONTRACTS
inline constexpr bool kContractsChecked = true;

/// Reports the broken contract and aborts. Typed bool so that FRACTAVO_HOLDS reads as one expression.
[[noreturn]] bool BreakContract(const char* condition, const char* file, int line) noexcept;
#else
inline constexpr bool kContractsChecked = false;

constexpr bool BreakContract(const char*, const char*, int) noexcept
{
    return false;
}
#endif

} // namespace Util

#if FRACTAVO_CONTRACTS
#define FRACTAVO_EXPECT(condition)                                                                                     \
    static_cast<void>(static_cast<bool>(condition) || ::Util::BreakContract(#condition, __FILE__, __LINE__))
#else
#define FRACTAVO_EXPECT(condition) static_cast<void>(sizeof(static_cast<bool>(condition)))
#endif

/// The value of `condition`; a checked build aborts when it is false.
#define FRACTAVO_HOLDS(condition)                                                                                      \
    (static_cast<bool>(condition) || ::Util::BreakContract(#condition, __FILE__, __LINE__))
