// The plotted rectangle of the locus plane and its mapping onto canvas
// pixels: the bounds the grid, the symbols and the tracer work in, and the
// one rule between a plane point and a pixel. RASTER sets the mapping: sx and
// sy pixels per plane unit, the origin at column coordx and row coordy; rows
// grow downward, so the imaginary part is negated.
#pragma once

#include "app/Globals.h"

namespace w2 {

/// Copies the plotted rectangle from row 21 of the input record.
void GETPLANE();

/// The canvas column of real part `re`: re * sx + coordx.
inline double PlaneToPixelX(double re) { return re * Globals::sx + Globals::coordx; }

/// The canvas row of imaginary part `im`: -im * sy + coordy.
inline double PlaneToPixelY(double im) { return -im * Globals::sy + Globals::coordy; }

/// The real part at canvas column `x`: (x - coordx) / sx.
inline double PixelToPlaneX(double x) { return (x - Globals::coordx) / Globals::sx; }

/// The imaginary part at canvas row `y`: -(y - coordy) / sy.
inline double PixelToPlaneY(double y) { return -(y - Globals::coordy) / Globals::sy; }

}  // namespace w2
