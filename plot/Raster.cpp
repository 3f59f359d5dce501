// The grid of the locus plane and its redraw while the keyboard pans.
#include "plot/Raster.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "locus/WindowLink.h"
#include "locus/Targets.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "platform/NumberText.h"
#include "platform/Picture.h"
#include "plot/OffscreenPics.h"
#include "plot/PlaneMapping.h"

namespace w2 {

namespace {

bool gUsable = true;
bool gAlerted = false;


// Most passes any halving, doubling or survey loop makes.
constexpr int kLoopCap = 2000;
// Most iterations of one drawing pass (a pass normally makes a dozen or so).
constexpr int kPassCap = 100000;


// Label widths are measured on the plot window's own surface, in whatever
// font it has at the moment; without a window, on a surface over nothing.
plat::Surface& MeasureSurface() {
  static plat::Surface none;
  plat::Surface* win = Link().windowSurface;
  return win ? *win : none;
}

double TextWidth(const QString& text) { return plat::ToInt32(MeasureSurface().StringWidth(text)); }

// Width and height of the canvas Plane (from the pictures when there is none).
void PlaneSize(int& w, int& h) { CanvasSize(Canvas(), Globals::offscreenpic1.get(), w, h); }

void SetColor(const Targets& t, const QColor& c) {
  for (plat::Surface* s : t.t)
    if (s) s->ForeColor = c;
}

void Line(const Targets& t, double x1, double y1, double x2, double y2) {
  const int x1i = plat::ToInt32(x1), y1i = plat::ToInt32(y1);
  const int x2i = plat::ToInt32(x2), y2i = plat::ToInt32(y2);
  for (plat::Surface* s : t.t)
    if (s) s->DrawLine(x1i, y1i, x2i, y2i);
}

void Text(const Targets& t, const QString& text, double x, double y) {
  const int column = plat::ToInt32(x), row = plat::ToInt32(y);
  for (plat::Surface* s : t.t)
    if (s) s->DrawString(text, column, row);
}

// Step choice for one axis: a rounded step (1, 2.5, 5 or 10 times a power of
// ten), halved or doubled until its spacing suits the canvas and the widest
// label.
void ChooseStep(double span, double scale, int size, double& increment, double& step) {
  const double r = span / 10;
  const QString text = plat::Format(r, QStringLiteral("#.#e+"));
  const int d = text.isEmpty() ? 0 : text.at(0).digitValue();
  const int epos = text.indexOf(QLatin1Char('e'));
  const double e = epos >= 0 ? plat::Val(text.mid(epos + 1)) : 0.0;
  double mantissa = 10;
  if (d == 1) mantissa = 1;
  else if (d == 2 || d == 3) mantissa = 2.5;
  else if (d >= 4 && d <= 7) mantissa = 5;
  increment = mantissa * std::pow(10.0, e);
  // A rough step that has no leading digit (it is no positive number) keeps
  // the rough step itself.
  if (d < 1 || d > 9 || !std::isfinite(increment) || !(increment > 0)) increment = r;
  step = increment * scale;

  for (int i = 0; i < kLoopCap && step > size / 7.0; ++i) {
    increment = increment / 2;
    step = step / 2;
    plat::Yield();
  }

  double widest = 0;
  for (int i = 1; i <= kLoopCap && i * step <= size; ++i) {
    const double v = i * increment;
    if (v < 1000000) widest = std::max(widest, TextWidth(plat::Str(-v)));
    else widest = TextWidth(plat::Str(-1000000.0));
    plat::Yield();
  }

  for (int i = 0; i < kLoopCap && (step < size / 13.0 || step < widest + 3); ++i) {
    increment = increment * 2;
    step = step * 2;
    plat::Yield();
  }
}

// The offset at which a pass that walks away from the origin starts: the
// origin itself, or, when the pass must first cross `gap` pixels of
// empty plane, the last whole multiple of the step well before the frame.
// The lines and labels drawn are those a walk from the origin would draw.
double StartOffset(double gap, double step) {
  if (!(gap > 0) || !(step > 0) || !std::isfinite(step)) return 0;
  const double lines = std::floor(gap / step) - 1;
  return lines >= 1 ? lines * step : 0.0;
}

// One drawing pass: `body` runs at the start offset and then after every
// step until `stop` holds for the new offset.
template <class Body, class Stop>
void Pass(double start, double step, Body body, Stop stop) {
  double o = start;
  for (int i = 0; i < kPassCap; ++i) {
    body(o);
    const double next = o + step;
    plat::Yield();
    if (stop(next) || !(next > o)) break;  // no progress: the step vanished against the offset
    o = next;
  }
}

// How many grid lines apart the real-axis labels are drawn: 1, 2, 5, 10, 20,
// 50 ..., the first count whose spacing leaves a few pixels beside the widest
// label. Far from the origin the labels are longer than the step was chosen
// for ("1.0000005" on a grid of 1e-7) and would otherwise run together.
double RealLabelStride(double widest, double step) {
  constexpr double kLabelGap = 4;
  double stride = 1;
  for (int i = 0; i < 60 && stride * step < widest + kLabelGap; ++i) {
    const double lead = stride / std::pow(10.0, std::floor(std::log10(stride) + 1e-9));
    stride *= lead < 1.5 || lead > 4 ? 2.0 : 2.5;  // 1 -> 2 -> 5 -> 10
  }
  return stride;
}

// Grid lines, labels, axes and unit circle (the drawing half of the grid),
// with the steps and mapping in Globals, on the given targets.
void DrawGrid(const Targets& t) {
  const double L = Globals::boundaryL, R = Globals::boundaryR, T = Globals::boundaryT, B = Globals::boundaryB;
  const double cx = Globals::coordx, cy = Globals::coordy;
  const double hs = Globals::horstep, vs = Globals::verstep;
  const QColor c0 = Globals::color0, c1 = Globals::color1, c2 = Globals::color2, c3 = Globals::color3;

  // Vertical grid lines and real-axis labels, left of the origin.
  SetColor(t, c1);
  Pass(StartOffset(cx - R - 3, hs), hs,
       [&](double o) {
         const double x = cx - o;
         if (L < x && x < R) Line(t, x, T, x, B);
       },
       [&](double o) { return cx - o < L + 1; });
  // The real-axis labels: first their widest text, which sets how many grid
  // lines one label spans, then the labels themselves.
  const auto leftLabel = [&](double o, QString& text, double& x) {
    const double v = o / Globals::sx;
    text = plat::Str(-v);
    x = cx - o;
    return x >= L - 1 && x <= R - TextWidth(text) && cy <= B - 13 && cy >= T && v != 0;
  };
  const auto rightLabel = [&](double o, QString& text, double& x) {
    const double v = o / Globals::sx;
    text = plat::Str(v);
    x = cx + o;
    return x <= R - TextWidth(plat::Str(-v)) && x >= L - 1 && cy <= B - 13 && cy >= T && v != 0;
  };
  double widest = 0;
  const auto measure = [&](auto label) {
    return [&, label](double o) {
      QString text;
      double x = 0;
      if (label(o, text, x)) widest = std::max(widest, TextWidth(text));
    };
  };
  Pass(StartOffset(cx - R - 3, hs), hs, measure(leftLabel), [&](double o) { return cx - o < L - 1; });
  Pass(StartOffset(L - cx - 3, hs), hs, measure(rightLabel), [&](double o) { return cx + o > R + 1; });
  const double stride = RealLabelStride(widest, hs);
  // A label is drawn at every line whose count from the origin is a multiple
  // of the stride.
  const auto onStride = [&](double o) { return std::fmod(std::round(o / hs), stride) == 0; };

  SetColor(t, c0);
  Pass(StartOffset(cx - R - 3, hs), hs,
       [&](double o) {
         QString text;
         double x = 0;
         if (leftLabel(o, text, x) && onStride(o)) Text(t, text, x + 3, cy + 12);
       },
       [&](double o) { return cx - o < L - 1; });

  // Right of the origin; the fit is tested with the width of the negative text.
  SetColor(t, c1);
  Pass(StartOffset(L - cx - 3, hs), hs,
       [&](double o) {
         const double x = cx + o;
         if (L < x && x < R) Line(t, x, T, x, B);
       },
       [&](double o) { return cx + o > R - 1; });
  SetColor(t, c0);
  Pass(StartOffset(L - cx - 3, hs), hs,
       [&](double o) {
         QString text;
         double x = 0;
         if (rightLabel(o, text, x) && onStride(o)) Text(t, text, x + 3, cy + 12);
       },
       [&](double o) { return cx + o > R + 1; });

  // Imaginary axis.
  if (L < cx && cx < R) {
    SetColor(t, c3);
    Line(t, cx, T, cx, B);
  }

  // Horizontal grid lines below the origin, then their labels.
  SetColor(t, c1);
  double widestImag = 0;
  Pass(StartOffset(T - cy - 3, vs), vs,
       [&](double o) {
         const double y = cy + o;
         if (T < y && y < B) {
           Line(t, L, y, R, y);
           widestImag = std::max(widestImag, TextWidth(plat::Str(-(o / Globals::sy))) + 2);
         }
       },
       [&](double o) { return cy + o > B - 1; });
  SetColor(t, c0);
  Pass(StartOffset(T - cy - 3, vs), vs,
       [&](double o) {
         const double v = o / Globals::sy;
         const double y = cy + o;
         if (y <= B + 1 && y >= T - 1 && cx >= L && cx <= R - widestImag && v != 0)
           Text(t, plat::Str(-v), cx + 2, y - 2);
       },
       [&](double o) { return cy + o > B + 1; });

  // Above the origin.
  SetColor(t, c1);
  widestImag = 0;
  Pass(StartOffset(cy - B - 3, vs), vs,
       [&](double o) {
         const double y = cy - o;
         if (T < y && y < B) {
           Line(t, L, y, R, y);
           widestImag = std::max(widestImag, TextWidth(plat::Str(-(o / Globals::sy))) + 2);
         }
       },
       [&](double o) { return cy - o < T + 1; });
  SetColor(t, c0);
  Pass(StartOffset(cy - B - 3, vs), vs,
       [&](double o) {
         const double v = o / Globals::sy;
         const double y = cy - o;
         if (y >= T - 1 && y <= B + 1 && cx >= L && cx <= R - widestImag && v != 0)
           Text(t, plat::Str(v), cx + 7, y + 10);
       },
       [&](double o) { return cy - o < T - 1; });

  // Real axis.
  if (T < cy && cy < B) {
    SetColor(t, c3);
    Line(t, L, cy, R, cy);
  }

  // Unit circle of the z-plane, while the plane shows no more than 50 units.
  if (Globals::inp(0, 2) == -1.0 && Globals::xa - Globals::xi <= 50 && Globals::ya - Globals::yi <= 50) {
    SetColor(t, c2);
    const int x = plat::ToInt32(-1 * Globals::sx + cx), y = plat::ToInt32(-1 * Globals::sy + cy);
    const int w = plat::ToInt32(2 * Globals::sx + 1), h = plat::ToInt32(2 * Globals::sy + 1);
    for (plat::Surface* s : t.t)
      if (s) s->DrawOval(x, y, w, h);
  }
}

}  // namespace

bool PlaneUsable() { return gUsable; }
void BeginPlotRun() { gAlerted = false; }

void RASTER() {
  const auto targets = LocusTargets();
  int w = 0, h = 0;
  CanvasSize(targets.t[0], Globals::offscreenpic1.get(), w, h);

  // Frame, scales and origin
  Globals::boundaryL = 3;
  Globals::boundaryR = w - 1;
  Globals::boundaryT = 3;
  Globals::boundaryB = h - 1;
  const double spanX = Globals::xa - Globals::xi;
  const double spanY = Globals::ya - Globals::yi;
  const double pw = Globals::boundaryR - Globals::boundaryL;
  const double ph = Globals::boundaryB - Globals::boundaryT;
  Globals::coordx = Globals::boundaryL - std::round(pw * Globals::xi / spanX);
  Globals::coordy = Globals::boundaryT + std::round(ph * Globals::ya / spanY);
  Globals::sx = pw / spanX;
  Globals::sy = ph / spanY;
  const bool spansUsable = std::isfinite(spanX) && spanX > 0 && std::isfinite(spanY) && spanY > 0;
  const bool roomToDraw = w > 4 && h > 4;
  gUsable = spansUsable && roomToDraw && std::isfinite(Globals::sx) && Globals::sx > 0 &&
            std::isfinite(Globals::sy) && Globals::sy > 0 && std::isfinite(Globals::coordx) &&
            std::isfinite(Globals::coordy);

  // Text and colours
  for (plat::Surface* s : targets.t) {
    if (!s) continue;
    s->TextFont = QStringLiteral("Courier");
    s->TextSize = 9;
  }
  Globals::color0 = Globals::RGB(0, 0, 0);
  Globals::color1 = Globals::RGB(200, 200, 200);
  Globals::color2 = Globals::RGB(150, 150, 150);
  Globals::color3 = Globals::RGB(120, 120, 120);
  Globals::color4 = Globals::RGB(255, 255, 240);

  // Background
  for (plat::Surface* s : targets.t)
    if (s) s->ForeColor = Globals::color4;
  for (plat::Surface* s : targets.t)
    if (s) s->FillRect(Globals::boundaryL, Globals::boundaryT, w - 4, h - 4);

  // Margins of the pictures in the window's back colour
  plat::Surface* pics[2] = {targets.t[1], targets.t[2]};
  for (plat::Surface* s : pics)
    if (s) s->ForeColor = Link().backColor;
  for (plat::Surface* s : pics)
    if (s) s->FillRect(0, 0, w, 3);
  for (plat::Surface* s : pics)
    if (s) s->FillRect(0, 0, 3, h);

  auto frame = [&] {
    for (plat::Surface* s : targets.t)
      if (s) s->ForeColor = Globals::color0;
    for (plat::Surface* s : targets.t)
      if (s) s->DrawRect(Globals::boundaryL, Globals::boundaryT, w - 3, h - 3);
  };
  // Frame
  frame();

  if (!gUsable) {
    // A canvas with no room inside its frame (the window system can make the
    // window that small) draws nothing and says nothing: the bounds are not
    // at fault, and the next resize draws the plot again.
    const bool onlyTooSmall = spansUsable && !roomToDraw;
    if (DrawingOnScreen() && !gAlerted && !onlyTooSmall) {
      gAlerted = true;
      Globals::Alert(Link().window, QStringLiteral("The specified boundaries do not make sense."));
    }
    return;
  }

  // Grid, axes, labels, unit circle
  RASTERGRID();
  // Frame again over the ends of the grid lines
  frame();
}

void RASTERGRID() {
  int W = 0, H = 0;
  PlaneSize(W, H);
  if (W <= 0 || H <= 0) return;
  ChooseStep(Globals::xa - Globals::xi, Globals::sx, W, Globals::horincrement, Globals::horstep);
  ChooseStep(Globals::ya - Globals::yi, Globals::sy, H, Globals::verincrement, Globals::verstep);
  DrawGrid(LocusTargets());
}

void RASTERSCROLL() {
  if (!Globals::offscreenpic1 || !PlaneUsable()) return;
  int W = 0, H = 0;
  PlaneSize(W, H);
  if (W <= 0 || H <= 0) return;
  const double L = Globals::boundaryL, R = Globals::boundaryR, T = Globals::boundaryT, B = Globals::boundaryB;
  const double nx = L - std::round((R - L) * Globals::xi / (Globals::xa - Globals::xi));
  const double ny = T + std::round((B - T) * Globals::ya / (Globals::ya - Globals::yi));
  // A moved rectangle without a usable origin keeps the picture it had.
  if (!std::isfinite(nx) || !std::isfinite(ny)) return;
  Globals::coordx = nx;
  Globals::coordy = ny;

  Targets t;
  t.t[1] = &Globals::offscreenpic1->Graphics();
  plat::Surface& pic1 = *t.t[1];
  pic1.TextFont = QStringLiteral("Courier");
  pic1.TextSize = 9;
  pic1.ForeColor = Globals::color4;
  pic1.FillRect(Globals::boundaryL, Globals::boundaryT, W - 4, H - 4);
  pic1.ForeColor = Globals::color0;
  pic1.DrawRect(Globals::boundaryL, Globals::boundaryT, W - 3, H - 3);
  DrawGrid(t);
  if (plat::Surface* canvas = Canvas()) canvas->DrawPicture(*Globals::offscreenpic1, 0, 0);
}

void RASTERINVIS() {
  OffScreenScope offScreen;
  RASTER();
}

}  // namespace w2
