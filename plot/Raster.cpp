// The grid of the locus plane and its redraw while the keyboard pans.
#include "plot/Raster.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "app/Globals.h"
#include "app/ViewState.h"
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

// What one drawing of the grid works from: the frame, the origin's pixel
// and the pixels between grid lines, read once as the drawing starts, and
// the four grid colours.
struct GridFrame {
  double L = 0, R = 0, T = 0, B = 0;  // the frame
  double cx = 0, cy = 0;              // the origin
  double hs = 0, vs = 0;              // the steps
  QColor c0, c1, c2, c3;
};

GridFrame CurrentGridFrame() {
  GridFrame g;
  g.L = Globals::boundaryL;
  g.R = Globals::boundaryR;
  g.T = Globals::boundaryT;
  g.B = Globals::boundaryB;
  g.cx = Globals::coordx;
  g.cy = Globals::coordy;
  g.hs = Globals::horstep;
  g.vs = Globals::verstep;
  g.c0 = Globals::color0;
  g.c1 = Globals::color1;
  g.c2 = Globals::color2;
  g.c3 = Globals::color3;
  return g;
}

// The vertical lines and real-axis labels of one side of the origin (left:
// offsets walk toward smaller columns) start here.
double RealStart(const GridFrame& g, bool left) {
  return StartOffset(left ? g.cx - g.R - 3 : g.L - g.cx - 3, g.hs);
}

// The real-axis label `o` pixels from the origin on one side: its text and
// column, and whether it is drawn. Right of the origin the fit is tested
// with the width of the negative text.
bool RealLabel(const GridFrame& g, bool left, double o, QString& text, double& x) {
  const double v = o / Globals::sx;
  if (left) {
    text = plat::Str(-v);
    x = g.cx - o;
    return x >= g.L - 1 && x <= g.R - TextWidth(text) && g.cy <= g.B - 13 && g.cy >= g.T && v != 0;
  }
  text = plat::Str(v);
  x = g.cx + o;
  return x <= g.R - TextWidth(plat::Str(-v)) && x >= g.L - 1 && g.cy <= g.B - 13 && g.cy >= g.T && v != 0;
}

// The real-axis label passes on one side end past this offset.
bool PastRealLabels(const GridFrame& g, bool left, double o) {
  return left ? g.cx - o < g.L - 1 : g.cx + o > g.R + 1;
}

// The vertical grid lines of one side of the origin.
void VerticalLines(const Targets& t, const GridFrame& g, bool left) {
  SetColor(t, g.c1);
  Pass(RealStart(g, left), g.hs,
       [&](double o) {
         const double x = left ? g.cx - o : g.cx + o;
         if (g.L < x && x < g.R) Line(t, x, g.T, x, g.B);
       },
       [&](double o) { return left ? g.cx - o < g.L + 1 : g.cx + o > g.R - 1; });
}

// How many grid lines apart the real-axis labels are drawn, from the widest
// label either side of the origin.
double RealLabelStrideNow(const GridFrame& g) {
  double widest = 0;
  for (const bool left : {true, false})
    Pass(RealStart(g, left), g.hs,
         [&](double o) {
           QString text;
           double x = 0;
           if (RealLabel(g, left, o, text, x)) widest = std::max(widest, TextWidth(text));
         },
         [&](double o) { return PastRealLabels(g, left, o); });
  return RealLabelStride(widest, g.hs);
}

// The real-axis labels of one side of the origin: one at every line whose
// count from the origin is a multiple of the stride.
void RealLabels(const Targets& t, const GridFrame& g, bool left, double stride) {
  SetColor(t, g.c0);
  Pass(RealStart(g, left), g.hs,
       [&](double o) {
         QString text;
         double x = 0;
         if (RealLabel(g, left, o, text, x) && std::fmod(std::round(o / g.hs), stride) == 0)
           Text(t, text, x + 3, g.cy + 12);
       },
       [&](double o) { return PastRealLabels(g, left, o); });
}

// The horizontal grid lines of one side of the real axis (below: offsets
// walk toward larger rows), then their labels, kept clear of the widest one.
void HorizontalLinesAndLabels(const Targets& t, const GridFrame& g, bool below) {
  const double start = StartOffset(below ? g.T - g.cy - 3 : g.cy - g.B - 3, g.vs);
  SetColor(t, g.c1);
  double widestImag = 0;
  Pass(start, g.vs,
       [&](double o) {
         const double y = below ? g.cy + o : g.cy - o;
         if (g.T < y && y < g.B) {
           Line(t, g.L, y, g.R, y);
           widestImag = std::max(widestImag, TextWidth(plat::Str(-(o / Globals::sy))) + 2);
         }
       },
       [&](double o) { return below ? g.cy + o > g.B - 1 : g.cy - o < g.T + 1; });
  SetColor(t, g.c0);
  Pass(start, g.vs,
       [&](double o) {
         const double v = o / Globals::sy;
         const double y = below ? g.cy + o : g.cy - o;
         if (y <= g.B + 1 && y >= g.T - 1 && g.cx >= g.L && g.cx <= g.R - widestImag && v != 0) {
           if (below) Text(t, plat::Str(-v), g.cx + 2, y - 2);
           else Text(t, plat::Str(v), g.cx + 7, y + 10);
         }
       },
       [&](double o) { return below ? g.cy + o > g.B + 1 : g.cy - o < g.T - 1; });
}

// The unit circle of the z-plane, while the plane shows no more than 50 units.
void UnitCircle(const Targets& t, const GridFrame& g) {
  if (!(Globals::ZPlane() && Globals::xa - Globals::xi <= 50 && Globals::ya - Globals::yi <= 50)) return;
  SetColor(t, g.c2);
  // The corner (-1, 1) of the circle's box.
  const int x = plat::ToInt32(PlaneToPixelX(-1.0)), y = plat::ToInt32(PlaneToPixelY(1.0));
  const int w = plat::ToInt32(2 * Globals::sx + 1), h = plat::ToInt32(2 * Globals::sy + 1);
  for (plat::Surface* s : t.t)
    if (s) s->DrawOval(x, y, w, h);
}

// Grid lines, labels, axes and unit circle (the drawing half of the grid),
// with the steps and mapping in Globals, on the given targets.
void DrawGrid(const Targets& t) {
  const GridFrame g = CurrentGridFrame();
  VerticalLines(t, g, true);
  const double stride = RealLabelStrideNow(g);
  RealLabels(t, g, true, stride);
  VerticalLines(t, g, false);
  RealLabels(t, g, false, stride);
  // Imaginary axis.
  if (g.L < g.cx && g.cx < g.R) {
    SetColor(t, g.c3);
    Line(t, g.cx, g.T, g.cx, g.B);
  }
  HorizontalLinesAndLabels(t, g, true);
  HorizontalLinesAndLabels(t, g, false);
  // Real axis.
  if (g.T < g.cy && g.cy < g.B) {
    SetColor(t, g.c3);
    Line(t, g.L, g.cy, g.R, g.cy);
  }
  UnitCircle(t, g);
}

// The origin's column and row in the frame L..R by T..B for the plotted
// rectangle xi..xa by yi..ya, on whole pixels. Not finite when the rectangle
// has no usable span.
double OriginColumn(double L, double R) { return L - std::round((R - L) * Globals::xi / (Globals::xa - Globals::xi)); }
double OriginRow(double T, double B) { return T + std::round((B - T) * Globals::ya / (Globals::ya - Globals::yi)); }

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
  Globals::coordx = OriginColumn(Globals::boundaryL, Globals::boundaryR);
  Globals::coordy = OriginRow(Globals::boundaryT, Globals::boundaryB);
  Globals::sx = pw / spanX;
  Globals::sy = ph / spanY;
  const bool spansUsable =
      Globals::SpansAPlane(Globals::xi, Globals::xa) && Globals::SpansAPlane(Globals::yi, Globals::ya);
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
      Globals::Alert(Link().window, Globals::BoundsMakeNoSense());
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
  const double nx = OriginColumn(L, R);
  const double ny = OriginRow(T, B);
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
