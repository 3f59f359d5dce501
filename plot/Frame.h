// The plotted rectangle of the locus plane: the bounds the grid, the symbols
// and the tracer work in.
#pragma once

namespace w2 {

/// Copies the plotted rectangle from row 21 of the input record.
void GETPLANE();

}  // namespace w2
