// Response plot drawing: the s-plane and z-plane transient traces of four
// long traces, the whole transient rebuild after a resize at a large window,
// and a frequency plot of four traces on a wide canvas, yields included.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "platform/Picture.h"
#include "response/Response.h"
#include "response/Traces.h"

namespace {

// A canvas of the given size with the response picture and four traces of
// `samples` samples each (damped oscillations of different frequencies).
class ResponsePlot {
 public:
  ResponsePlot(int w, int h, int samples, double plane) {
    Globals::Initialize();
    canvas_ = std::make_unique<plat::Picture>(w, h);
    w2::SetCanvas(&canvas_->Graphics());
    Globals::offscreenpic3 = std::make_unique<plat::Picture>(w + 3, h + 3);
    Globals::color0 = Globals::RGB(0, 0, 0);
    Globals::color1 = Globals::RGB(200, 200, 200);
    Globals::color2 = Globals::RGB(150, 150, 150);
    Globals::color4 = Globals::RGB(255, 255, 240);
    Globals::inp(0, 2) = plane;
    Globals::tracecounter = 4;
    Globals::hiampbase = Globals::loampbase = 2;
    Globals::timestep = plane == 1 ? 1e-3 : 1;
    Globals::timebase = (samples - 1) * Globals::timestep;
    for (int t = 0; t < 4; ++t) {
      const w2::TraceSlot slot = w2::Slot(t + 1);
      slot.stepMag.Redim(samples);
      slot.impPhs.Redim(samples);
      slot.time.Redim(samples);
      for (int j = 1; j <= samples; ++j) {
        const double sampleTime = (j - 1) * Globals::timestep;
        const double decay = std::exp(-3 * sampleTime / Globals::timebase);
        slot.time(j) = sampleTime;
        slot.stepMag(j) = 1 - decay * std::cos((t + 2) * 20 * sampleTime / Globals::timebase);
        slot.impPhs(j) = decay * std::sin((t + 2) * 20 * sampleTime / Globals::timebase);
      }
    }
    w2::TRANSIENT02_DRAWRASTEROFFSCR();
  }
  ~ResponsePlot() {
    w2::SetCanvas(nullptr);
    Globals::offscreenpic3.reset();
  }

 private:
  std::unique_ptr<plat::Picture> canvas_;
};

void BM_TransientSTraces(benchmark::State& state) {
  ResponsePlot plot(424, 404, 10000, 1);
  for (auto _ : state) w2::TRANSIENT07_SDRAWTRACESOFFSCR();
}
BENCHMARK(BM_TransientSTraces)->Unit(benchmark::kMillisecond);

void BM_TransientZTraces(benchmark::State& state) {
  ResponsePlot plot(424, 404, 5001, -1);
  for (auto _ : state) w2::TRANSIENT11_ZDRAWTRACESOFFSCR();
}
BENCHMARK(BM_TransientZTraces)->Unit(benchmark::kMillisecond);

void BM_TransientRedrawLargeWindow(benchmark::State& state) {
  ResponsePlot plot(2556, 1396, 10000, 1);
  for (auto _ : state) w2::TransientRedraw();
}
BENCHMARK(BM_TransientRedrawLargeWindow)->Unit(benchmark::kMillisecond);

void BM_FrequencyPlotWide(benchmark::State& state) {
  ResponsePlot plot(1000, 404, 952, 1);
  Globals::numfrequencies = 951;
  Globals::numdecades = 2;
  Globals::minfrequency = 1;
  Globals::numdecibels = 40;
  for (auto _ : state) {
    w2::FREQUENCY05_DRAWRASTEROFFSCR();
    w2::FREQUENCY06_DRAWTRACESOFFSCR();
    w2::FREQUENCY07_DRAWSCALESOFFSCR();
  }
}
BENCHMARK(BM_FrequencyPlotWide)->Unit(benchmark::kMillisecond);

}  // namespace
