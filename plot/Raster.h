// The framed plane of the locus plot: frame, scales, origin and colours, then
// the grid (step choice, grid lines, axes, axis labels and the z-plane unit
// circle), and the grid redraw while the keyboard pans.
#pragma once

namespace w2 {

/// Sets the frame, scales, origin and colours and draws the empty plane on
/// the locus targets (canvas when drawing on screen, both pictures). Bounds
/// that give no usable mapping draw background and frame only, mark the plane
/// untraceable and (on screen, once per plot run) tell the user.
void RASTER();

/// False after a RASTER whose bounds gave no usable mapping.
bool PlaneUsable();

/// Starts a new plot run: the bad-bounds message may be shown once again.
void BeginPlotRun();

/// Grid steps, grid lines, axes, axis labels and unit circle, drawn inside
/// RASTER between the two frames, on the locus targets (the canvas when
/// drawing on screen, then both pictures). Chooses Globals::horincrement,
/// horstep, verincrement and verstep.
void RASTERGRID();

/// The empty plane of a rectangle moved by the keyboard: new origin, the kept
/// frame, scales and steps, drawn into Globals::offscreenpic1 alone, which is
/// then copied onto the canvas. offscreenpic2 is left as it is.
void RASTERSCROLL();

/// RASTER drawing into the two pictures only (nothing on the canvas).
void RASTERINVIS();

}  // namespace w2
