// Points where branches enter the plotted rectangle from outside.
#include <algorithm>
#include <cmath>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "locus/Internal.h"
#include "platform/EventPump.h"
#include "platform/VectorState.h"

namespace w2 {

namespace {
int gEntryRowLimit = 200;

// A sample whose angle condition is met to within 1e-6 lies on the locus
// only if a branch really passes within half a pixel of it. Far from every
// pole and zero the condition changes so slowly across the plane that a
// whole band of samples meets it: there the distance to the locus, the
// error over the rate of change per pixel, tells the branch from the band.
bool SampleOnLocus(double phi) {
  if (!(std::fabs(phi) < 1e-6)) return false;
  if (phi == 0) return true;
  detail::LocusFunction();  // the rates of change along the real and imaginary directions
  const double perPixelX = Globals::funcx / Globals::sx;
  const double perPixelY = Globals::funcy / Globals::sy;
  // On a pole or zero itself the rate is no number: the sample stays on the locus.
  return !(std::fabs(phi) > 0.5 * std::hypot(perPixelX, perPixelY));
}
}  // namespace

void SetEntryRowLimit(int lastRow) { gEntryRowLimit = std::min(lastRow, Globals::b.Ubound(1)); }

void CROSSINGPOINTS() {
  plat::ClearUpperVectorState();  // the walk's libm calls at full speed
  Globals::numcrossings = 0;
  if (Globals::n <= 0 && Globals::m <= 0 && !(Globals::tau > 0)) return;

  const double xi = Globals::xi, xa = Globals::xa, yi = Globals::yi, ya = Globals::ya;
  const double pie = Globals::pie;
  const int n = Globals::n;
  bool full = false;

  auto store = [&](double s, double w) {
    if (n + Globals::numcrossings + 1 > gEntryRowLimit) {
      full = true;  // the pole table has no room left: further candidates are ignored
      return;
    }
    Globals::numcrossings = Globals::numcrossings + 1;
    Globals::b(n + Globals::numcrossings, 1) = s;
    Globals::b(n + Globals::numcrossings, 2) = w;
  };

  struct Edge {
    bool horizontal;  // the moving register is sigma
    double fixed, t0, step, scale;
    int intervals;
    int heading;  // 1: psi < 0, 2: |psi| < pie/2, 3: psi > 0, 4: |psi| > pie/2
  };
  const Edge edges[4] = {
      {true, ya, xa, -(xa - xi) / 100, Globals::sx, 100, 1},
      {false, xi, ya, -(ya - yi) / 200, Globals::sy, 200, 2},
      {true, yi, xi, (xa - xi) / 100, Globals::sx, 100, 3},
      {false, xa, yi, (ya - yi) / 200, Globals::sy, 200, 4},
  };

  for (const Edge& e : edges) {
    auto place = [&e](double t) {
      if (e.horizontal) {
        Globals::omega = e.fixed;
        Globals::sigma = t;
      } else {
        Globals::sigma = e.fixed;
        Globals::omega = t;
      }
    };
    auto headsIn = [&e, pie](double psi) {
      switch (e.heading) {
        case 1: return psi < 0;
        case 2: return std::fabs(psi) < pie / 2;
        case 3: return psi > 0;
        default: return std::fabs(psi) > pie / 2;
      }
    };
    place(e.t0);
    PHASE();
    double tp = e.t0;
    double phip = Globals::phi;
    bool onp = SampleOnLocus(phip);
    for (int k = 1; k <= e.intervals && !full; ++k) {
      const double t = e.t0 + k * e.step;
      place(t);
      PHASE();
      const double phik = Globals::phi;
      const bool onk = SampleOnLocus(phik);
      if (!onp && !onk && phip * phik < 0) {
        double lo = tp, hi = t;
        // Halve until the bracket is below half a pixel; also stop when it can
        // shrink no further in Doubles, and after 64 halvings at most.
        for (int halvings = 0; halvings < 64; ++halvings) {
          const double mid = (lo + hi) / 2;
          place(mid);
          PHASE();
          if (phip * Globals::phi < 0) hi = mid; else lo = mid;
          if (!(std::fabs(hi - lo) * e.scale >= 0.5)) break;
          const double next = (lo + hi) / 2;
          if (next == lo || next == hi) break;
        }
        if (std::fabs(Globals::phi) < pie / 2) {
          const double cs = Globals::sigma, cw = Globals::omega;
          SLOPEANGLE();
          if (headsIn(Globals::psi)) store(cs, cw);
        }
      } else if (onp) {
        if (e.horizontal) store(tp, e.fixed); else store(e.fixed, tp);
      }
      tp = t;
      phip = phik;
      onp = onk;
      plat::Yield();
    }
  }

  for (int k = 1; k <= Globals::numcrossings; ++k) {
    if (Globals::sx * std::fabs(Globals::b(n + k, 1)) <= 1) Globals::b(n + k, 1) = 0;
    if (Globals::sy * std::fabs(Globals::b(n + k, 2)) <= 1) Globals::b(n + k, 2) = 0;
  }
}

}  // namespace w2
