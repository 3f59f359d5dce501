// Plot-window steps that the tracing driver calls and that come with later
// work on the plot window (damping lines, execution time). Each has the least
// behaviour the driver relies on; each moves to its own file when it is built
// whole. The steps already built are reached through the headers below.
#pragma once

#include "locus/GainFlags.h"
#include "plot/Lists.h"
#include "plot/Raster.h"
#include "plot/RealAxisPatch.h"
#include "plot/Symbols.h"

namespace w2 {

void SDAMPLINES();     // s-plane damping lines (nothing while the tool is off)
void ZDAMPLINES();     // z-plane damping lines: bound reset with its notice; curves not yet drawn
void EXECUTIONTIME();  // execution-time read-out (stopwatch)

}  // namespace w2
