// The upper halves of the wide (256/512-bit) vector registers.
//
// Library code compiled for wide vectors (some of Qt's image routines, for
// one) may leave the upper halves of the vector registers in use. On some
// processors every plain SSE instruction then pays a large penalty, which
// makes the tracer's libm calls (atan, sin, cos) many times slower. Clearing
// the state where long computations start keeps them at full speed.
#pragma once

namespace plat {

/// Marks the upper halves of the vector registers unused (vzeroupper), on
/// processors with AVX; elsewhere it does nothing. Cheap enough for every
/// yield.
void ClearUpperVectorState();

}  // namespace plat
