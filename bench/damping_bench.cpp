// Damping-line benchmarks on a 1000 x 800 canvas: the whole z-plane grid
// (both passes, canvas and picture) and the s-plane rays of both halves.
// The test clock advances one microsecond per yield, so the event loop is
// visited only as often as the yield throttle lets it.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "platform/Clock.h"
#include "platform/Picture.h"
#include "plot/DampingLines.h"
#include "plot/PlaneMapping.h"
#include "plot/Raster.h"

namespace {

class DampingPlot {
 public:
  DampingPlot(double l, double r, double b, double t, double plane) {
    Globals::Initialize();
    canvas_ = std::make_unique<plat::Picture>(1000, 800);
    w2::SetCanvas(&canvas_->Graphics());
    w2::SetDrawingOnScreen(true);
    Globals::offscreenpic1 = std::make_unique<plat::Picture>(1003, 803);
    Globals::offscreenpic2 = std::make_unique<plat::Picture>(1003, 803);
    Globals::inp(0, 2) = plane;
    Globals::inp(0, 3) = -1;
    Globals::inp(21, 0) = l;
    Globals::inp(21, 1) = r;
    Globals::inp(21, 2) = b;
    Globals::inp(21, 3) = t;
    Globals::dampinglines_selected = true;
    w2::CALCPIE();
    w2::GETPLANE();
    w2::RASTER();
  }
  ~DampingPlot() {
    Globals::dampinglines_selected = false;
    w2::SetCanvas(nullptr);
    w2::SetDrawingOnScreen(false);
    Globals::offscreenpic1 = std::make_unique<plat::Picture>(427, 407);
    Globals::offscreenpic2 = std::make_unique<plat::Picture>(427, 407);
  }

 private:
  plat::ScopedTestClock clock_{1.0};
  std::unique_ptr<plat::Picture> canvas_;
};

void BM_ZDampingGrid(benchmark::State& state) {
  DampingPlot plot(-1.35, 1.35, -1.35, 1.35, -1);
  for (auto _ : state) w2::ZDAMPLINES();
}
BENCHMARK(BM_ZDampingGrid)->Unit(benchmark::kMicrosecond);

void BM_SDampingRays(benchmark::State& state) {
  DampingPlot plot(-4, 1, -3, 3, 1);
  for (auto _ : state) w2::SDAMPLINES();
}
BENCHMARK(BM_SDampingRays)->Unit(benchmark::kMicrosecond);

}  // namespace
