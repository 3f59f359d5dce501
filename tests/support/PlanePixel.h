// The canvas pixel of a plane point under the current mapping, rounded to
// the nearest pixel as the drawing does.
#pragma once

#include <QPoint>
#include <cmath>

#include "app/Globals.h"

inline QPoint PixelOf(double re, double im) {
  return QPoint(static_cast<int>(std::floor(re * Globals::sx + Globals::coordx + 0.5)),
                static_cast<int>(std::floor(-im * Globals::sy + Globals::coordy + 0.5)));
}
