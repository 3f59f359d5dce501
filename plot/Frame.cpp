/*
 * Copies the plotted rectangle from input row 21 and lays out the plot: frame, pixel scales and
 * origin, fonts, colours, background and picture margins, then the grid. One flag records whether
 * the current bounds give a usable mapping for PlaneUsable. A second flag keeps the bounds alert
 * to one per plot run until BeginPlotRun clears it.
 */
#include "plot/Frame.h"

#include <cmath>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "locus/Internal.h"
#include "platform/Picture.h"
#include "plot/PendingSteps.h"

namespace w2 {

namespace {
// Starts true, so PlaneUsable holds before the first RASTER.
bool gUsable = true;
bool gAlerted = false;
}  // namespace

bool PlaneUsable() { return gUsable; }
void BeginPlotRun() { gAlerted = false; }

void GETPLANE() {
  Globals::xi = Globals::inp(21, 0);
  Globals::xa = Globals::inp(21, 1);
  Globals::yi = Globals::inp(21, 2);
  Globals::ya = Globals::inp(21, 3);
}

void RASTER() {
  using namespace Globals;
  const auto targets = detail::LocusTargets();
  int w = 0, h = 0;
  if (targets.t[0]) {
    w = targets.t[0]->Width();
    h = targets.t[0]->Height();
  } else if (offscreenpic1) {
    // Without a canvas target, the size comes from offscreenpic1, less 3 pixels each way.
    w = offscreenpic1->Width() - 3;
    h = offscreenpic1->Height() - 3;
  }

  // 1, 2: frame, scales and origin
  boundaryL = 3;
  boundaryR = w - 1;
  boundaryT = 3;
  boundaryB = h - 1;
  const double spanX = xa - xi;
  const double spanY = ya - yi;
  const double pw = boundaryR - boundaryL;
  const double ph = boundaryB - boundaryT;
  // Example: w = 403 gives a frame of 3..402 and pw = 399; for xi = -2 and xa = 2, sx = 99.75 and
  // coordx = 3 - round(-199.5) = 203.
  coordx = boundaryL - std::round(pw * xi / spanX);
  // Rows grow downwards, so a larger ya moves the origin further below the top edge.
  coordy = boundaryT + std::round(ph * ya / spanY);
  sx = pw / spanX;
  sy = ph / spanY;
  // A zero or reversed span, a non-finite scale or origin, or a canvas of 4 pixels or less marks
  // the plane unusable.
  gUsable = std::isfinite(spanX) && spanX > 0 && std::isfinite(spanY) && spanY > 0 &&
            std::isfinite(sx) && sx > 0 && std::isfinite(sy) && sy > 0 && std::isfinite(coordx) &&
            std::isfinite(coordy) && w > 4 && h > 4;

  // 3, 4: text and colours
  for (plat::Surface* s : targets.t) {
    if (!s) continue;
    s->TextFont = QStringLiteral("Courier");
    s->TextSize = 9;
  }
  // color0 draws the frame, color4 the background; the grid drawing uses color1 for lines, color2
  // for the unit circle and color3 for the axes.
  color0 = RGB(0, 0, 0);
  color1 = RGB(200, 200, 200);
  color2 = RGB(150, 150, 150);
  color3 = RGB(120, 120, 120);
  color4 = RGB(255, 255, 240);

  // 5: background
  for (plat::Surface* s : targets.t)
    if (s) s->ForeColor = color4;
  for (plat::Surface* s : targets.t)
    if (s) s->FillRect(boundaryL, boundaryT, w - 4, h - 4);

  // 6: margins of the pictures in the window's back colour
  plat::Surface* pics[2] = {targets.t[1], targets.t[2]};
  for (plat::Surface* s : pics)
    if (s) s->ForeColor = Link().backColor;
  for (plat::Surface* s : pics)
    if (s) s->FillRect(0, 0, w, 3);
  for (plat::Surface* s : pics)
    if (s) s->FillRect(0, 0, 3, h);

  auto frame = [&] {
    for (plat::Surface* s : targets.t)
      if (s) s->ForeColor = color0;
    for (plat::Surface* s : targets.t)
      if (s) s->DrawRect(boundaryL, boundaryT, w - 3, h - 3);
  };
  // 7: frame
  frame();

  // The frame is still drawn, but the grid is skipped, because an unusable mapping has no finite
  // step or origin to draw from.
  if (!gUsable) {
    if (DrawingOnScreen() && !gAlerted) {
      gAlerted = true;
      Globals::Alert(Link().window, QStringLiteral("The specified boundaries do not make sense."));
    }
    return;
  }

  // 8: grid, axes, labels, unit circle
  RASTERGRID();
  // 9: frame again over the ends of the grid lines
  frame();
}

}  // namespace w2
