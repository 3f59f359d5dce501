// The plotted rectangle of the locus plane: the bounds the grid, the symbols
// and the tracer work in. The rule between a plane point and a pixel
// (PlaneToPixelX/Y, PixelToPlaneX/Y) is in locus/Targets.h, where the engine
// draws through it too.
#pragma once

#include "locus/Targets.h"

namespace w2 {

/// Copies the plotted rectangle from row 21 of the input record.
void GETPLANE();

}  // namespace w2
