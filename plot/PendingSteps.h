// Plot-window steps that the tracing driver calls and that come with later
// work on the plot window (execution time). Each has the least
// behaviour the driver relies on; each moves to its own file when it is built
// whole. The steps already built are reached through the headers below.
#pragma once

#include "locus/GainFlags.h"
#include "plot/DampingLines.h"
#include "plot/Lists.h"
#include "plot/Raster.h"
#include "plot/RealAxisPatch.h"
#include "plot/Symbols.h"

namespace w2 {

void EXECUTIONTIME();  // execution-time read-out (stopwatch)

}  // namespace w2
