// The transient plot: step responses in the upper pane, impulse responses in
// the lower pane, over ten equal divisions of the time axis; continuous
// systems as clipped polylines, sampled-data systems as staircases.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "platform/NumberText.h"
#include "platform/Picture.h"
#include "platform/Surface.h"
#include "response/Response.h"
#include "response/ResponseFrame.h"

namespace w2 {

namespace {

using response::Line;
using response::Text;

// One pane of the transient plot as the trace drawers see it.
struct Pane {
  double T = 0, B = 0;  // top and bottom rows
  double A = 0;         // amplitude half-scale: +A on row T, -A on row B
  bool upper = true;
  BoundedArray<double>* (*samples)(int) = nullptr;
};

Pane UpperPane() {
  using namespace Globals;
  return Pane{static_cast<double>(plotT), static_cast<double>(hiplotB), hiampbase, true, response::UpperSamples};
}

Pane LowerPane() {
  using namespace Globals;
  return Pane{static_cast<double>(loplotT), static_cast<double>(plotB), loampbase, false, response::LowerSamples};
}

// The pane's middle row; on a half pixel when T + B is odd.
double Middle(const Pane& p) { return (p.T + p.B) / 2.0; }

// Row of a value in a pane. A zero half-scale (a plot whose samples are all
// zero) leaves no scale to divide by: zero then lies on the middle row, any
// other value one row beyond the pane on its side, and a NaN stays NaN.
double Row(const Pane& p, double v) {
  if (p.A == 0) {
    if (std::isnan(v)) return v;
    if (v == 0) return Middle(p);
    return v > 0 ? p.T - 1 : p.B + 1;
  }
  return Middle(p) - ((v / p.A) * (p.B - p.T)) / 2;
}

// The frame of the transient plot on one surface (null: geometry only).
void DrawFrame(plat::Surface* g) {
  using namespace Globals;
  response::DrawCommonFrame(g);
  if (!g) return;
  // Horizontal grid lines of the upper pane, from its top.
  for (int i = 1; i <= 9; ++i) {
    g->ForeColor = i == 5 ? color2 : color1;
    const int y = plotT + plat::RoundInt32(i * (hiplotheight / 10.0));
    g->DrawLine(plotL, y, plotR, y);
    plat::Yield();
  }
  // The lower pane's, measured upwards from its bottom.
  for (int i = 1; i <= 9; ++i) {
    g->ForeColor = i == 5 ? color2 : color1;
    const int y = plotB - plat::RoundInt32(i * (loplotheight / 10.0));
    g->DrawLine(plotL, y, plotR, y);
    plat::Yield();
  }
  g->ForeColor = color1;
  for (int i = 1; i <= 9; ++i) {
    const int x = plotL + plat::RoundInt32((i * plotwidth) / 10.0);
    g->DrawLine(x, plotT, x, hiplotB);
    g->DrawLine(x, loplotT, x, plotB);
    plat::Yield();
  }
  response::DrawPaneOutlines(*g);
}

// One continuous trace in one pane: a polyline from (plotL, middle) through
// the samples, cut at the column plotL + plotwidth once a sample's time
// passes the time base, and clipped to the pane's rows. The segments are
// gathered and drawn in one call at the end (a long trace has many segments
// of a pixel or less).
void WalkTrace(plat::Surface& g, const Pane& p, const BoundedArray<double>& v,
               const BoundedArray<double>& times, const QColor& colour) {
  using namespace Globals;
  const double T = p.T, B = p.B;
  const double R = plotL + plotwidth;
  horprev = plotL;
  verprev = Middle(p);
  // A time array shorter than its samples ends the trace where it ends.
  const int last = std::min(v.Ubound(), times.Ubound());
  std::vector<QLine> segments;
  segments.reserve(static_cast<std::size_t>(std::max(last, 0)));
  auto line = [&](double x1, double y1, double x2, double y2) { response::AddLine(segments, x1, y1, x2, y2); };
  auto inside = [&](double y) { return T <= y && y <= B; };
  auto strictly = [&](double y) { return T < y && y < B; };
  auto above = [&](double y) { return y < T; };
  auto below = [&](double y) { return y > B; };
  for (int j = 1; j <= last; ++j) {
    ver = Row(p, v(j));
    const double t = times(j);
    Globals::time = t;
    hor = plotL + (t / timebase) * plotwidth;
    if (t > timebase) {
      ver = verprev + ((R - horprev) * (ver - verprev)) / (hor - horprev);
      hor = R;
    }
    auto xT = [&] { return horprev + ((T - verprev) / (ver - verprev)) * (hor - horprev); };
    auto xB = [&] { return horprev + ((B - verprev) / (ver - verprev)) * (hor - horprev); };
    if (inside(verprev) && inside(ver)) line(horprev, verprev, hor, ver);
    else if (strictly(verprev) && above(ver)) line(horprev, verprev, xT(), T);
    else if (above(verprev) && strictly(ver)) line(xT(), T, hor, ver);
    else if (strictly(verprev) && below(ver)) line(horprev, verprev, xB(), B);
    else if (below(verprev) && strictly(ver)) line(xB(), B, hor, ver);
    else if (above(verprev) && below(ver)) line(xT(), T, xB(), B);
    else if (below(verprev) && above(ver)) line(xB(), B, xT(), T);
    horprev = hor;
    verprev = ver;
    plat::Yield();
    if (t >= timebase) break;
  }
  if (last < 1) return;
  g.ForeColor = colour;
  g.DrawLines(segments.data(), segments.size());
}

// One sampled-data trace in one pane: each sample's level held up to the
// next sample's time, a riser between the levels, and a dot on every sample
// strictly inside the pane. A row never enters the other pane.
void StaircaseTrace(plat::Surface& g, const Pane& p, const BoundedArray<double>& v, const QColor& colour) {
  using namespace Globals;
  horprev = plotL;
  verprev = Middle(p);
  Globals::time = 0;
  const double right = plotL + plotwidth;
  const double samples = timebase / timestep + 1;
  for (int n = 1; n <= v.Ubound() && n <= samples; ++n) {
    hor = plotL + (Globals::time / timebase) * plotwidth;
    if (hor > right) hor = right;
    ver = Row(p, v(n));
    if (p.upper && ver > loplotT) ver = loplotT;
    if (!p.upper && ver < hiplotB) ver = hiplotB;
    g.ForeColor = colour;
    Line(g, horprev, verprev, hor, verprev);
    Line(g, hor, verprev, hor, ver);
    if (p.T < ver && ver < p.B && !std::isnan(hor)) g.FillOval(plat::ToInt32(hor - 2), plat::ToInt32(ver - 2), 5, 5);
    horprev = hor;
    verprev = ver;
    Globals::time = Globals::time + timestep;
    plat::Yield();
  }
}

plat::Surface* Picture3() {
  return Globals::offscreenpic3 ? &Globals::offscreenpic3->Graphics() : nullptr;
}

}  // namespace

void TRANSIENT01_DRAWRASTERONSCR() { DrawFrame(Canvas()); }

void TRANSIENT02_DRAWRASTEROFFSCR() { DrawFrame(Picture3()); }

void TRANSIENT07_SDRAWTRACESOFFSCR() {
  using namespace Globals;
  plat::Surface* g = Picture3();
  if (!g) return;
  for (const Pane& p : {UpperPane(), LowerPane()}) {
    for (int t = 1; t <= tracecounter; ++t) {
      BoundedArray<double>* v = p.samples(t);
      BoundedArray<double>* times = response::Times(t);
      if (v && times) WalkTrace(*g, p, *v, *times, response::TraceColor(t));
      plat::Yield();
    }
  }
}

void TRANSIENT11_ZDRAWTRACESOFFSCR() {
  using namespace Globals;
  plat::Surface* g = Picture3();
  if (!g) return;
  for (const Pane& p : {UpperPane(), LowerPane()}) {
    for (int t = 1; t <= tracecounter; ++t) {
      if (BoundedArray<double>* v = p.samples(t)) StaircaseTrace(*g, p, *v, response::TraceColor(t));
      plat::Yield();
    }
  }
}

void TRANSIENT12_DRAWSCALESOFFSCR() {
  using namespace Globals;
  plat::Surface* gp = Picture3();
  if (!gp) return;
  plat::Surface& g = *gp;
  response::RepaintMargins(g);

  // Time axis under the lower pane; the end label is right-aligned at six
  // pixels a character.
  g.DrawString(QStringLiteral("0"), plotL, plotB + 16);
  Text(g, QStringLiteral("Time (sec)"), (boundaryL + boundaryR) / 2.0 - 24, plotB + 26);
  const QString end = plat::Str(timebase);
  if (inp(0, 2) == 1) g.DrawString(end, plotR - 6 * end.size(), plotB + 16);
  if (inp(0, 2) == -1) g.DrawString(end + QStringLiteral(" Ts"), plotR - 6 * (end.size() + 3) + 6, plotB + 16);

  // Amplitude scales: the half-scale at the top, its negative (a separate
  // "-" before the same text) at the bottom, zero in the middle.
  const QString hi = response::ShortLabel(hiampbase, QStringLiteral("#\\ E+"));
  Text(g, QStringLiteral("0"), plotL - 18, (plotT + hiplotB) / 2.0 + 4);
  g.DrawString(hi, plotL - 31, plotT + 8);
  g.DrawString(hi, plotL - 31, hiplotB);
  g.DrawString(QStringLiteral("-"), plotL - 36, hiplotB);
  Text(g, QStringLiteral("Step"), plotL - 30, (3 * plotT + hiplotB) / 4.0 + 5);

  const QString lo = response::ShortLabel(loampbase, QStringLiteral("#\\ E+"));
  Text(g, QStringLiteral("0"), plotL - 18, (loplotT + plotB) / 2.0 + 4);
  g.DrawString(lo, plotL - 31, loplotT + 8);
  g.DrawString(lo, plotL - 31, plotB);
  g.DrawString(QStringLiteral("-"), plotL - 36, plotB);
  Text(g, QStringLiteral("Impulse"), plotL - 37, (3 * loplotT + plotB) / 4.0 + 3);
}

void TRANSIENT13_BLIT() { response::CompleteDisplay(Globals::transient_exist); }

void TransientRedraw() {
  TRANSIENT01_DRAWRASTERONSCR();
  TRANSIENT02_DRAWRASTEROFFSCR();
  if (Globals::inp(0, 2) == 1) TRANSIENT07_SDRAWTRACESOFFSCR();
  else TRANSIENT11_ZDRAWTRACESOFFSCR();
  TRANSIENT12_DRAWSCALESOFFSCR();
  TRANSIENT13_BLIT();
}

}  // namespace w2
