// The canvas pixel of a plane point, rounded to the nearest pixel as the
// drawing does: under a given mapping (pixels per unit and the origin's
// pixel), or under the current one.
#pragma once

#include <QPoint>
#include <cmath>

#include "app/Globals.h"

inline QPoint PixelOf(double re, double im, double sx, double sy, double originX, double originY) {
  return QPoint(static_cast<int>(std::floor(re * sx + originX + 0.5)),
                static_cast<int>(std::floor(-im * sy + originY + 0.5)));
}

inline QPoint PixelOf(double re, double im) {
  return PixelOf(re, im, Globals::sx, Globals::sy, Globals::coordx, Globals::coordy);
}
