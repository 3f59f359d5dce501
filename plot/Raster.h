// The grid of the locus plane: step choice, grid lines, axes, axis labels and
// the z-plane unit circle, and the grid redraw while the keyboard pans.
#pragma once

namespace w2 {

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
