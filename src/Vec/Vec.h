#pragma once

/// Stateless primitives over plain arrays, safe on the audio thread (but for the allocation functions).
///
/// A name is the operation and the element type: 8u, 8s, 16s, 32s, 32u, 32f, 64f, and 32fc or 64fc for complex
/// pairs. `_I` marks the in-place form. Arguments run count, sources, destination, constants. A count of 0 does
/// nothing; pointers are the caller's responsibility. The transforms are in FFT.h.

#include "Vec/Arithmetic.h"
#include "Vec/Complex.h"
#include "Vec/Convert.h"
#include "Vec/Generators.h"
#include "Vec/Memory.h"
#include "Vec/Pixels.h"
#include "Vec/Reductions.h"
#include "Vec/Reorder.h"
#include "Vec/Slices.h"
#include "Vec/Windows.h"
