#pragma once

#include <cstdint>

/// The modified discrete cosine transform, in place, between N samples and N / 2 coefficients; N is a power of two
/// from 8. With a power-complementary window on both sides, half-overlapping frames add up to the signal again.
namespace Vec
{

struct MDCTState_32f;

void MDCTFwdInitAlloc_32f(MDCTState_32f** state, std::uint32_t size);
void MDCTFwdGetBufSize_32f(const MDCTState_32f* state, std::uint32_t* size);
void MDCTFwd_32f(float* data, MDCTState_32f* state);
void MDCTFwdFree_32f(MDCTState_32f* state);

void MDCTInvInitAlloc_32f(MDCTState_32f** state, std::uint32_t size);
void MDCTInvGetBufSize_32f(const MDCTState_32f* state, std::uint32_t* size);
void MDCTInv_32f(float* data, MDCTState_32f* state);
void MDCTInvFree_32f(MDCTState_32f* state);

} // namespace Vec
