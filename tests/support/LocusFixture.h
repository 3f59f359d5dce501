// The engine tests' fixture: the shared engine set-up, plus the tables and
// mapping MAIN prepares before tracing and a few pixel helpers.
#pragma once

#include "EngineFixture.h"

class LocusTest : public EngineTest {
 protected:
  /// Prepares the tables and mapping as MAIN does before tracing, without drawing a trace.
  static void Prepare() {
    w2::CALCPIE();
    w2::GETPZ();
    w2::ORDERLEVEL();
  }

  static bool IsRed(const QImage& img, int x, int y) {
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return false;
    return img.pixelColor(x, y) == QColor(255, 0, 0);
  }

  /// Plane point of a pixel of the current mapping.
  static cplx PlaneOf(int x, int y) {
    return {(x - Globals::coordx) / Globals::sx, -(y - Globals::coordy) / Globals::sy};
  }
};
