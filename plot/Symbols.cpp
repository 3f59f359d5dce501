// Pole crosses and zero rings on the locus plane.
#include "plot/PlaneMapping.h"
#include "plot/Symbols.h"

#include <algorithm>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "locus/Targets.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "platform/Surface.h"

namespace w2 {

namespace {

// Both bounds are inclusive. A NaN coordinate fails every comparison, so such a root is never
// drawn.
bool Inside(double re, double im) {
  return re >= Globals::xi && re <= Globals::xa && im >= Globals::yi && im <= Globals::ya;
}

void SetPenHeight(const Targets& t, int h) {
  for (plat::Surface* s : t.t)
    if (s) s->PenHeight = h;
}

}  // namespace

void PSYMBOLS() {
  if (!(Globals::n > 0)) return;
  const Targets t = LocusTargets();
  SetPenHeight(t, 2);
  // The count is capped by the array's upper row, so an n larger than the array reads no row past
  // its end.
  for (int i = 1; i <= std::min(Globals::n, Globals::b.Ubound(1)); ++i) {
    if (Inside(Globals::b(i, 1), Globals::b(i, 2))) {
      // The pole's pixel: re * sx + coordx, -im * sy + coordy.
      const double x = PlaneToPixelX(Globals::b(i, 1));
      const double y = PlaneToPixelY(Globals::b(i, 2));
      using plat::ToInt32;
      for (plat::Surface* s : t.t) {
        if (!s) continue;
        s->ForeColor = QColor(0, 0, 255);
        // The cross is four three-pixel diagonals: the upper pair meets at (x, y-1) and the lower
        // pair at (x, y), and a three-pixel bar at y-1 joins the two centres.
        s->DrawLine(ToInt32(x), ToInt32(y - 1), ToInt32(x + 3), ToInt32(y - 4));
        s->DrawLine(ToInt32(x), ToInt32(y - 1), ToInt32(x - 3), ToInt32(y - 4));
        s->DrawLine(ToInt32(x), ToInt32(y), ToInt32(x - 3), ToInt32(y + 3));
        s->DrawLine(ToInt32(x), ToInt32(y), ToInt32(x + 3), ToInt32(y + 3));
        s->DrawLine(ToInt32(x - 1), ToInt32(y - 1), ToInt32(x + 1), ToInt32(y - 1));
      }
    }
    // Yields once per row, whether the root was drawn or not.
    plat::Yield();
  }
  // Reached only when n > 0.
  SetPenHeight(t, 1);
}

void ZSYMBOLS() {
  if (!(Globals::m > 0)) return;
  const Targets t = LocusTargets();
  for (int i = 1; i <= std::min(Globals::m, Globals::a.Ubound(1)); ++i) {
    if (Inside(Globals::a(i, 1), Globals::a(i, 2))) {
      // The zero's pixel: re * sx + coordx, -im * sy + coordy.
      const double x = PlaneToPixelX(Globals::a(i, 1));
      const double y = PlaneToPixelY(Globals::a(i, 2));
      using plat::ToInt32;
      for (plat::Surface* s : t.t) {
        if (!s) continue;
        s->ForeColor = QColor(0, 0, 255);
        // An 8-pixel blue disc from x-4 is overlaid by a 4-pixel ivory disc from x-2, leaving a
        // blue ring about two pixels wide. The foreground stays ivory afterwards.
        s->FillOval(ToInt32(x - 4), ToInt32(y - 4), 8, 8);
        s->ForeColor = QColor(255, 255, 240);
        s->FillOval(ToInt32(x - 2), ToInt32(y - 2), 4, 4);
      }
    }
    plat::Yield();
  }
}

void PSYMBOLSINVIS() {
  OffScreenScope offScreen;
  PSYMBOLS();
}

void ZSYMBOLSINVIS() {
  OffScreenScope offScreen;
  ZSYMBOLS();
}

}  // namespace w2
