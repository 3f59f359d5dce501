// The transient plot: step responses in the upper pane, impulse responses in
// the lower pane, over ten equal divisions of the time axis; continuous
// systems as clipped polylines, sampled-data systems as staircases.
#include <QImage>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Globals.h"
#include "app/ViewState.h"
#include "locus/Engine.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "platform/NumberText.h"
#include "platform/Picture.h"
#include "platform/Surface.h"
#include "response/Response.h"
#include "response/ResponseFrame.h"
#include "response/Traces.h"

namespace w2 {

namespace {

using response::Line;
using response::Text;

// One pane of the transient plot as the trace drawers see it.
struct Pane {
  double T = 0, B = 0;  // top and bottom rows
  double A = 0;         // amplitude half-scale: +A on row T, -A on row B
  bool upper = true;
};

// The samples trace t shows in a pane: its step samples in the upper pane,
// its impulse samples in the lower.
BoundedArray<double>& Samples(const Pane& p, int t) {
  const TraceSlot slot = Slot(t);
  return p.upper ? slot.stepMag : slot.impPhs;
}

// The slots the drawers walk: 1..tracecounter, never beyond the last slot.
int StoredTraces() { return std::min(static_cast<int>(Globals::tracecounter), 4); }

Pane UpperPane() {
  return Pane{static_cast<double>(Globals::plotT), static_cast<double>(Globals::hiplotB), Globals::hiampbase, true};
}

Pane LowerPane() {
  return Pane{static_cast<double>(Globals::loplotT), static_cast<double>(Globals::plotB), Globals::loampbase, false};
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
  response::DrawCommonFrame(g);
  if (!g) return;
  // Horizontal grid lines of the upper pane, from its top.
  for (int i = 1; i <= 9; ++i) {
    g->ForeColor = i == 5 ? Globals::color2 : Globals::color1;
    const int y = Globals::plotT + plat::RoundInt32(i * (Globals::hiplotheight / 10.0));
    g->DrawLine(Globals::plotL, y, Globals::plotR, y);
    plat::Yield();
  }
  // The lower pane's, measured upwards from its bottom.
  for (int i = 1; i <= 9; ++i) {
    g->ForeColor = i == 5 ? Globals::color2 : Globals::color1;
    const int y = Globals::plotB - plat::RoundInt32(i * (Globals::loplotheight / 10.0));
    g->DrawLine(Globals::plotL, y, Globals::plotR, y);
    plat::Yield();
  }
  g->ForeColor = Globals::color1;
  for (int i = 1; i <= 9; ++i) {
    const int x = Globals::plotL + plat::RoundInt32((i * Globals::plotwidth) / 10.0);
    g->DrawLine(x, Globals::plotT, x, Globals::hiplotB);
    g->DrawLine(x, Globals::loplotT, x, Globals::plotB);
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
  const double T = p.T, B = p.B;
  const double R = Globals::plotL + Globals::plotwidth;
  Globals::horprev = Globals::plotL;
  Globals::verprev = Middle(p);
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
    Globals::ver = Row(p, v(j));
    const double t = times(j);
    Globals::time = t;
    Globals::hor = Globals::plotL + (t / Globals::timebase) * Globals::plotwidth;
    if (t > Globals::timebase) {
      Globals::ver = Globals::verprev +
                     ((R - Globals::horprev) * (Globals::ver - Globals::verprev)) / (Globals::hor - Globals::horprev);
      Globals::hor = R;
    }
    auto xT = [&] {
      return Globals::horprev +
             ((T - Globals::verprev) / (Globals::ver - Globals::verprev)) * (Globals::hor - Globals::horprev);
    };
    auto xB = [&] {
      return Globals::horprev +
             ((B - Globals::verprev) / (Globals::ver - Globals::verprev)) * (Globals::hor - Globals::horprev);
    };
    if (inside(Globals::verprev) && inside(Globals::ver))
      line(Globals::horprev, Globals::verprev, Globals::hor, Globals::ver);
    else if (strictly(Globals::verprev) && above(Globals::ver)) line(Globals::horprev, Globals::verprev, xT(), T);
    else if (above(Globals::verprev) && strictly(Globals::ver)) line(xT(), T, Globals::hor, Globals::ver);
    else if (strictly(Globals::verprev) && below(Globals::ver)) line(Globals::horprev, Globals::verprev, xB(), B);
    else if (below(Globals::verprev) && strictly(Globals::ver)) line(xB(), B, Globals::hor, Globals::ver);
    else if (above(Globals::verprev) && below(Globals::ver)) line(xT(), T, xB(), B);
    else if (below(Globals::verprev) && above(Globals::ver)) line(xB(), B, xT(), T);
    Globals::horprev = Globals::hor;
    Globals::verprev = Globals::ver;
    plat::Yield();
    if (t >= Globals::timebase) break;
  }
  if (last < 1) return;
  g.ForeColor = colour;
  g.DrawLines(segments.data(), segments.size());
}

// One sampled-data trace in one pane: each sample's level held up to the
// next sample's time, a riser between the levels, and a dot on every sample
// strictly inside the pane. A row never enters the other pane.
void StaircaseTrace(plat::Surface& g, const Pane& p, const BoundedArray<double>& v, const QColor& colour) {
  Globals::horprev = Globals::plotL;
  Globals::verprev = Middle(p);
  Globals::time = 0;
  const double right = Globals::plotL + Globals::plotwidth;
  const double samples = Globals::timebase / Globals::timestep + 1;
  for (int sample = 1; sample <= v.Ubound() && sample <= samples; ++sample) {
    Globals::hor = Globals::plotL + (Globals::time / Globals::timebase) * Globals::plotwidth;
    if (Globals::hor > right) Globals::hor = right;
    Globals::ver = Row(p, v(sample));
    if (p.upper && Globals::ver > Globals::loplotT) Globals::ver = Globals::loplotT;
    if (!p.upper && Globals::ver < Globals::hiplotB) Globals::ver = Globals::hiplotB;
    g.ForeColor = colour;
    Line(g, Globals::horprev, Globals::verprev, Globals::hor, Globals::verprev);
    Line(g, Globals::hor, Globals::verprev, Globals::hor, Globals::ver);
    if (p.T < Globals::ver && Globals::ver < p.B && !std::isnan(Globals::hor))
      g.FillOval(plat::ToInt32(Globals::hor - 2), plat::ToInt32(Globals::ver - 2), 5, 5);
    Globals::horprev = Globals::hor;
    Globals::verprev = Globals::ver;
    Globals::time = Globals::time + Globals::timestep;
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
  plat::Surface* g = Picture3();
  if (!g) return;
  for (const Pane& p : {UpperPane(), LowerPane()}) {
    for (int t = 1; t <= StoredTraces(); ++t) {
      WalkTrace(*g, p, Samples(p, t), Slot(t).time, response::TraceColor(t));
      plat::Yield();
    }
  }
}

void TRANSIENT11_ZDRAWTRACESOFFSCR() {
  plat::Surface* g = Picture3();
  if (!g) return;
  for (const Pane& p : {UpperPane(), LowerPane()}) {
    for (int t = 1; t <= StoredTraces(); ++t) {
      StaircaseTrace(*g, p, Samples(p, t), response::TraceColor(t));
      plat::Yield();
    }
  }
}

void TRANSIENT12_DRAWSCALESOFFSCR() {
  plat::Surface* gp = Picture3();
  if (!gp) return;
  plat::Surface& g = *gp;
  response::RepaintMargins(g);

  // Time axis under the lower pane; the end label is right-aligned at six
  // pixels a character.
  g.DrawString(QStringLiteral("0"), Globals::plotL, Globals::plotB + 16);
  Text(g, QStringLiteral("Time (sec)"), (Globals::boundaryL + Globals::boundaryR) / 2.0 - 24, Globals::plotB + 26);
  const QString end = plat::Str(Globals::timebase);
  if (Globals::SPlane()) g.DrawString(end, Globals::plotR - 6 * end.size(), Globals::plotB + 16);
  if (Globals::ZPlane())
    g.DrawString(end + QStringLiteral(" Ts"), Globals::plotR - 6 * (end.size() + 3) + 6, Globals::plotB + 16);

  // Amplitude scales: the half-scale at the top, its negative (a separate
  // "-" before the same text) at the bottom, zero in the middle. A
  // half-scale of zero (a plot whose samples are all zero) has no negative.
  auto paneScale = [&](double halfScale, double top, double bottom, const QString& name, double nameX,
                       double nameDy) {
    const QString half = response::ShortLabel(halfScale, QStringLiteral("#\\ E+"));
    Text(g, QStringLiteral("0"), Globals::plotL - 18, (top + bottom) / 2.0 + 4);
    g.DrawString(half, Globals::plotL - 31, top + 8);
    g.DrawString(half, Globals::plotL - 31, bottom);
    if (halfScale != 0) g.DrawString(QStringLiteral("-"), Globals::plotL - 36, bottom);
    Text(g, name, nameX, (3 * top + bottom) / 4.0 + nameDy);
  };
  paneScale(Globals::hiampbase, Globals::plotT, Globals::hiplotB, QStringLiteral("Step"), Globals::plotL - 30, 5);
  paneScale(Globals::loampbase, Globals::loplotT, Globals::plotB, QStringLiteral("Impulse"), Globals::plotL - 37,
            3);
}

void TRANSIENT13_BLIT() { response::CompleteDisplay(Globals::transient_exist); }

void DrawStoredTransientTracesOffscreen() {
  if (Globals::SPlane()) TRANSIENT07_SDRAWTRACESOFFSCR();
  else TRANSIENT11_ZDRAWTRACESOFFSCR();
  TRANSIENT12_DRAWSCALESOFFSCR();
}

void DrawStoredTransientTraces() {
  DrawStoredTransientTracesOffscreen();
  TRANSIENT13_BLIT();
}

bool TransientTraceShows(int t) {
  if (!Globals::offscreenpic3 || t < 1 || t > 4) return false;
  const QImage& image = Globals::offscreenpic3->Image();
  const QRgb colour = response::TraceColor(t).rgb() & 0xFFFFFF;
  auto anyIn = [&](int top, int bottom) {
    const int left = std::max(Globals::plotL, 0);
    const int right = std::min(Globals::plotR, image.width() - 1);
    for (int y = std::max(top, 0); y <= std::min(bottom, image.height() - 1); ++y)
      for (int x = left; x <= right; ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) == colour) return true;
    return false;
  };
  return anyIn(Globals::plotT, Globals::hiplotB) || anyIn(Globals::loplotT, Globals::plotB);
}

void TransientRedraw() {
  TRANSIENT01_DRAWRASTERONSCR();
  TRANSIENT02_DRAWRASTEROFFSCR();
  DrawStoredTransientTraces();
}

}  // namespace w2
