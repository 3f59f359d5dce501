// Response plots from the locus: one transient click on the traced locus of
// 20 poles and 20 zeros (closed loop, time base, simulation, scales and
// drawing) followed by the return, and one pointer movement over a shown
// transient plot (picture copy plus cross-hair and read-out) at a large
// canvas. Timed with the test clock so that the fixed pauses cost nothing.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QMouseEvent>

#include "app/Globals.h"
#include "bench/WindowBench.h"
#include "input/Window1.h"
#include "platform/Canvas.h"
#include "platform/EventPump.h"
#include "plot/Window2.h"

namespace {

using bench::WindowBench;

void Send(Window2* p, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent ev(type, QPointF(at), QPointF(p->Plane->mapToGlobal(at)), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(p->Plane, &ev);
}

void Click(Window2* p, QPoint at) {
  Send(p, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  Send(p, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// A transient plot at the gain of a locus point of the 20 x 20 system, then
// the press that returns to the locus.
void BM_TransientClick20x20(benchmark::State& state) {
  WindowBench env;
  w2::ResetSteps();
  Window2* p = WindowBench::StartPlot20x20();
  if (p == nullptr || !Globals::locus_exist) {
    state.SkipWithError("no traced locus");
    return;
  }
  const QPoint at = testsupport::RedPointNearCentre(testsupport::CanvasOf(p));
  if (at.x() < 0) {
    state.SkipWithError("no locus pixel found");
    return;
  }
  p->_ToolsTransientResponse_Action();
  env.Clock().SetStep(13 * 1e6 / 60.0);
  Send(p, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  WindowBench::Pump();
  for (auto _ : state) {
    Click(p, at);
    if (!Globals::transient_exist) {
      state.SkipWithError("no transient plot");
      break;
    }
    Click(p, QPoint(3, 3));
  }
  env.Clock().SetStep(1e6 / 60.0);
  state.SetLabel("click and return");
}
BENCHMARK(BM_TransientClick20x20)->Unit(benchmark::kMillisecond);

// One pointer movement inside a shown transient plot on a 2556 x 1396 canvas.
void BM_ResponseReadoutLarge(benchmark::State& state) {
  WindowBench env;
  w2::ResetSteps();
  Window2* p = WindowBench::StartPlot20x20();
  if (p == nullptr) {
    state.SkipWithError("no plot window");
    return;
  }
  const int menuBar = p->height() - p->Form()->height();
  p->resize(p->Width() + 2556 - p->Plane->Width(), p->Height() + 1396 - p->Plane->Height() + menuBar);
  WindowBench::Pump();
  const QPoint at = testsupport::RedPointNearCentre(testsupport::CanvasOf(p));
  if (at.x() < 0) {
    state.SkipWithError("no locus pixel found");
    return;
  }
  p->_ToolsTransientResponse_Action();
  env.Clock().SetStep(13 * 1e6 / 60.0);
  Send(p, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  WindowBench::Pump();
  Click(p, at);
  WindowBench::Pump();
  if (!Globals::transient_exist) {
    state.SkipWithError("no transient plot");
    return;
  }
  const QPoint inside(Globals::plotL + 40, Globals::plotT + 40);
  for (auto _ : state) Send(p, QEvent::MouseMove, inside, Qt::NoButton, Qt::NoButton);
  env.Clock().SetStep(1e6 / 60.0);
  state.SetLabel(QStringLiteral("%1x%2").arg(p->Plane->Width()).arg(p->Plane->Height()).toStdString());
}
BENCHMARK(BM_ResponseReadoutLarge)->Unit(benchmark::kMicrosecond);

}  // namespace
