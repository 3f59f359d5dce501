// The plot window: an ordinary repaint of a locus view (its picture copied
// onto the canvas) at a 1000x700 canvas, the handler work of one mouse
// movement over a traced 20-pole, 20-zero locus, one pass of an arrow-key pan
// and one drag event of the zoom band, timed with the test clock so that the
// handlers' fixed pauses cost no real time.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QMouseEvent>
#include <memory>

#include "app/Globals.h"
#include "bench/WindowBench.h"
#include "input/Window1.h"
#include "platform/Canvas.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"
#include "platform/Picture.h"
#include "plot/Window2.h"

namespace {

using bench::WindowBench;

// Resizes the plot window so that its canvas is `cw` x `ch` (the canvas grows
// with the form one for one) and lets the resize settle.
void ResizeCanvas(Window2* p, int cw, int ch) {
  const int menuBar = p->height() - p->Form()->height();
  p->resize(p->Width() + cw - p->Plane->Width(), p->Height() + ch - p->Plane->Height() + menuBar);
  WindowBench::Pump();
}

// The paint of the canvas while a locus is shown and the size is unchanged:
// the thin-line setting, then the locus picture copied onto the canvas.
void BM_PlotOrdinaryRepaint1000x700(benchmark::State& state) {
  WindowBench env;
  w2::ResetSteps();
  const auto thinlines = w2::Steps().thinlines;  // the one real step of this paint
  WindowBench::StubPlotSteps();
  w2::Steps().thinlines = thinlines;
  Window2* p = WindowBench::StartPlot20x20();
  if (p == nullptr) {
    state.SkipWithError("no plot window");
    return;
  }
  ResizeCanvas(p, 1000, 700);
  if (p->Plane->Width() != 1000 || p->Plane->Height() != 700) {
    state.SkipWithError("the canvas did not reach 1000x700");
    return;
  }
  Globals::offscreenpic2 = std::make_unique<plat::Picture>(1000, 700);
  plat::Surface& pg = Globals::offscreenpic2->Graphics();
  const QColor fill(10, 200, 30);  // a colour no empty canvas has
  pg.ForeColor = fill;
  pg.FillRect(0, 0, 1000, 700);
  Globals::locus_exist = true;
  Globals::window_resized = false;
  for (auto _ : state) {
    p->Plane_Paint();
    benchmark::DoNotOptimize(p->RetainedImage().constBits());
  }
  // The copy has landed: the picture covers the canvas to its far corner.
  const QImage img = p->RetainedImage();
  const int l = p->Plane->Left(), t = p->Plane->Top();
  if (img.pixelColor(l, t) != fill || img.pixelColor(l + 999, t + 699) != fill)
    state.SkipWithError("the picture was not copied onto the canvas");
  state.SetLabel("1000x700");
}
BENCHMARK(BM_PlotOrdinaryRepaint1000x700)->Unit(benchmark::kMicrosecond);

// One mouse-move event delivered to the canvas of a plot window showing the
// traced locus of 20 poles and 20 zeros. Arg 0: no tool chosen (the
// multiplicity cursor looks through every pole and zero); arg 1: Gain Points
// with the pointer on the locus (the cursor is skipped, the coordinate
// read-out walks the grid, poles and zeros, and the gain at the point is
// computed and shown); arg 2: Move PZ with nothing in reach (the capture
// scans every pole and zero and takes nothing). The test clock moves 13 ticks
// a yield, so each fixed pause ends at its first yield.
void BM_PlotMouseMove20x20(benchmark::State& state) {
  WindowBench env;
  w2::ResetSteps();
  Window2* p = WindowBench::StartPlot20x20();
  if (p == nullptr || !Globals::locus_exist) {
    state.SkipWithError("no traced locus");
    return;
  }
  const bool gainPoints = state.range(0) == 1;
  const bool capture = state.range(0) == 2;
  const QPoint at = capture ? QPoint(p->Plane->Width() - 30, 30) : testsupport::RedPointNearCentre(testsupport::CanvasOf(p));
  if (at.x() < 0) {
    state.SkipWithError("no locus pixel found");
    return;
  }
  if (gainPoints) p->_ToolsGainPoints_Action();
  if (capture) p->_DrawPZMovePZ_Action();
  WindowBench::Pump();
  env.Clock().SetStep(13 * 1e6 / 60.0);
  const QPointF local(at);
  const QPointF global(p->Plane->mapToGlobal(at));
  auto move = [&] {
    QMouseEvent ev(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(p->Plane, &ev);
  };
  move();  // the first delivery also brings the enter handling
  WindowBench::Pump();
  for (auto _ : state) move();
  env.Clock().SetStep(1e6 / 60.0);
  if (gainPoints) {
    // On the locus the read-out shows a gain; the snapping moved nothing.
    if (!p->FixedTextKEquals->text().startsWith(QLatin1String("K = ")) || !env.pointerRec.moves.empty())
      state.SkipWithError("the pointer was not read on the locus");
  }
  if (capture && Globals::pz_captured) state.SkipWithError("something was captured");
  state.SetLabel(gainPoints ? "Gain Points, on the locus" : capture ? "Move PZ, nothing in reach" : "no tool");
}
BENCHMARK(BM_PlotMouseMove20x20)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The plot window at a canvas of the given size (the size limit raised for
// the large one), or null.
Window2* PlotAt(int cw, int ch) {
  Window2* p = WindowBench::StartPlot20x20();
  if (p == nullptr) return nullptr;
  p->SetMaxFormSize(cw + 600, ch + 600);
  ResizeCanvas(p, cw, ch);
  if (p->Plane->Width() != cw || p->Plane->Height() != ch) return nullptr;
  return p;
}

// One pass of a held Right arrow on the locus view: the bounds moved, the
// frame and grid redrawn for them (GETPLANE, RASTERSCROLL) and the window
// brought up to date. The clock lets the key go at the pass's yield; the
// redraw that follows the release is a stand-in here.
void BM_PlotPanPass(benchmark::State& state) {
  WindowBench env;
  w2::ResetSteps();
  const int cw = static_cast<int>(state.range(0)), ch = static_cast<int>(state.range(1));
  Window2* p = PlotAt(cw, ch);
  if (p == nullptr) {
    state.SkipWithError("the canvas did not reach its size");
    return;
  }
  w2::Steps().main = [] {};
  struct ReleaseOnYield : plat::ClockSource {
    double now = 0;
    double Microseconds() override { return now; }
    void OnYield() override {
      now += 1e6 / 60.0;
      plat::KeyState::SetDown(plat::vk::Right, false);
    }
  };
  auto previous = plat::Clock::Install(std::make_unique<ReleaseOnYield>());
  const double left = Globals::inp(21, 0);
  for (auto _ : state) {
    plat::KeyState::SetDown(plat::vk::Right, true);
    plat::HandlerScope scope(p);
    p->Event_KeyDown(QString(QChar(29)));
  }
  plat::Clock::Install(std::move(previous));
  if (!(Globals::inp(21, 0) > left)) state.SkipWithError("the view did not pan");
  state.SetLabel(std::to_string(cw) + "x" + std::to_string(ch));
}
// The canvas keeps even sizes: 2556 x 1396 is the largest one next to the
// 2557 x 1397 picture of BM_RasterScrollStep.
BENCHMARK(BM_PlotPanPass)->Args({424, 404})->Args({2556, 1396})->Unit(benchmark::kMicrosecond);

// One drag event of the zoom band at the largest canvas (2556 x 1396): the picture copied
// over the last band, the new band drawn and shown. The clock moves 5 ticks a
// yield, so the pause after it ends at its first yield.
void BM_PlotZoomDrag(benchmark::State& state) {
  WindowBench env;
  w2::ResetSteps();
  Window2* p = PlotAt(2556, 1396);
  if (p == nullptr || !Globals::offscreenpic2) {
    state.SkipWithError("the canvas did not reach its size");
    return;
  }
  Globals::clickedX = 100;
  Globals::clickedY = 100;
  env.Clock().SetStep(5 * 1e6 / 60.0);
  int x = 1500;
  for (auto _ : state) {
    x = x == 1500 ? 1501 : 1500;
    plat::HandlerScope scope(p);
    p->Plane_MouseDrag(x, 1000);
  }
  env.Clock().SetStep(1e6 / 60.0);
  if (p->RetainedImage().pixel(800, 100) != qRgb(120, 120, 120)) state.SkipWithError("no band was drawn");
  state.SetLabel("2556x1396");
}
BENCHMARK(BM_PlotZoomDrag)->Unit(benchmark::kMicrosecond);

}  // namespace
