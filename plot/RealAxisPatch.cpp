// The real-axis patch.
#include "plot/PlaneMapping.h"
#include "plot/RealAxisPatch.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "locus/Targets.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "platform/Surface.h"

namespace w2 {

namespace {

// Rows 1..20 of the input record hold poles and zeros; row 21 the bounds.
constexpr int kMaxRows = 20;

int Count(double c) {
  if (!(c > 0)) return 0;
  return c >= kMaxRows ? kMaxRows : static_cast<int>(c);
}

}  // namespace

void AXISPATCH() {
  // Entry 0 stands for the far left of the axis.
  std::vector<double> x{-1.0 * std::pow(10.0, 50)};
  for (int i = 1; i <= Count(Globals::inp(0, 0)); ++i) {
    if (std::fabs(Globals::inp(i, 1)) * Globals::sy <= 1 && !std::isnan(Globals::inp(i, 0))) x.push_back(Globals::inp(i, 0));
    plat::Yield();
  }
  for (int i = 1; i <= Count(Globals::inp(0, 1)); ++i) {
    if (std::fabs(Globals::inp(i, 3)) * Globals::sy <= 1 && !std::isnan(Globals::inp(i, 2))) x.push_back(Globals::inp(i, 2));
    plat::Yield();
  }
  std::sort(x.begin(), x.end());
  const int N = static_cast<int>(x.size()) - 1;
  for (int i = 1; i <= N; ++i) {
    // Plane abscissa to canvas column: x * sx + coordx.
    x[i] = PlaneToPixelX(x[i]);
    plat::Yield();
  }

  const Targets t = LocusTargets();
  for (plat::Surface* s : t.t)
    if (s) s->ForeColor = Globals::color3;
  // Columns beyond the Int32 range (the far-left entry among them) are
  // clamped by the conversion to columns beyond the same edge.
  const int y = plat::ToInt32(Globals::coordy);
  auto line = [&](double from, double to) {
    const int fromX = plat::ToInt32(from), toX = plat::ToInt32(to);
    for (plat::Surface* s : t.t)
      if (s) s->DrawLine(fromX, y, toX, y);
    plat::Yield();
  };

  // Every second gap between neighbours, counted from the right: with
  // negative feedback the stretch right of the largest value has no locus,
  // with positive feedback the one left of it. The pairing runs down to the
  // far-left entry, so the stretch left of the smallest value is patched too
  // when the rule gives it no locus.
  if (Globals::inp(0, 3) == -1.0) {
    line(Globals::boundaryR, x[N]);
    for (int i = N - 1; i >= 1; i -= 2) line(x[i], x[i - 1]);
  } else if (Globals::inp(0, 3) == 1.0) {
    for (int i = N; i >= 1; i -= 2) line(x[i], x[i - 1]);
  }
}

void AXISPATCHINVIS() {
  OffScreenScope offScreen;
  AXISPATCH();
}

}  // namespace w2
