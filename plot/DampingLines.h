// Damping lines of the locus plane: lines of constant damping ratio, drawn
// by the tracing driver after the grid while the Damping Lines tool is on.
// Stand-ins for now: the s-plane lines draw nothing yet; the z-plane step
// adjusts the boundaries with its notice but draws no curves yet.
#pragma once

namespace w2 {

void SDAMPLINES();  // s-plane damping lines (nothing while the tool is off)
void ZDAMPLINES();  // z-plane damping lines: bound reset with its notice; curves not yet drawn

}  // namespace w2
