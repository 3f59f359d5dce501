// The plane of the locus plot: bounds, pixel frame, mapping and the empty
// framed plane (background, margins, frame, grid).
#pragma once

namespace w2 {

/// Copies the plotted rectangle from row 21 of the input record.
void GETPLANE();

/// Sets the frame, scales, origin and colours and draws the empty plane on
/// the locus targets (canvas when drawing on screen, both pictures). Bounds
/// that give no usable mapping draw background and frame only, mark the plane
/// untraceable and (on screen, once per plot run) tell the user.
void RASTER();

/// False after a RASTER whose bounds gave no usable mapping.
bool PlaneUsable();

/// Starts a new plot run: the bad-bounds message may be shown once again.
void BeginPlotRun();

}  // namespace w2
