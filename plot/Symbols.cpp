// Pole crosses and zero rings on the locus plane.
#include "plot/Symbols.h"

#include <algorithm>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "locus/Targets.h"
#include "platform/EventPump.h"
#include "platform/Convert.h"
#include "platform/Surface.h"

namespace w2 {

namespace {

bool Inside(double re, double im) {
  using namespace Globals;
  return re >= xi && re <= xa && im >= yi && im <= ya;
}

void SetPenHeight(const Targets& t, int h) {
  for (plat::Surface* s : t.t)
    if (s) s->PenHeight = h;
}

}  // namespace

void PSYMBOLS() {
  using namespace Globals;
  if (!(n > 0)) return;
  const Targets t = LocusTargets();
  SetPenHeight(t, 2);
  for (int i = 1; i <= std::min(n, b.Ubound(1)); ++i) {
    if (Inside(b(i, 1), b(i, 2))) {
      const double x = b(i, 1) * sx + coordx;
      const double y = -b(i, 2) * sy + coordy;
      using plat::ToInt32;
      for (plat::Surface* s : t.t) {
        if (!s) continue;
        s->ForeColor = QColor(0, 0, 255);
        s->DrawLine(ToInt32(x), ToInt32(y - 1), ToInt32(x + 3), ToInt32(y - 4));
        s->DrawLine(ToInt32(x), ToInt32(y - 1), ToInt32(x - 3), ToInt32(y - 4));
        s->DrawLine(ToInt32(x), ToInt32(y), ToInt32(x - 3), ToInt32(y + 3));
        s->DrawLine(ToInt32(x), ToInt32(y), ToInt32(x + 3), ToInt32(y + 3));
        s->DrawLine(ToInt32(x - 1), ToInt32(y - 1), ToInt32(x + 1), ToInt32(y - 1));
      }
    }
    plat::Yield();
  }
  SetPenHeight(t, 1);
}

void ZSYMBOLS() {
  using namespace Globals;
  if (!(m > 0)) return;
  const Targets t = LocusTargets();
  for (int i = 1; i <= std::min(m, a.Ubound(1)); ++i) {
    if (Inside(a(i, 1), a(i, 2))) {
      const double x = a(i, 1) * sx + coordx;
      const double y = -a(i, 2) * sy + coordy;
      using plat::ToInt32;
      for (plat::Surface* s : t.t) {
        if (!s) continue;
        s->ForeColor = QColor(0, 0, 255);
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
