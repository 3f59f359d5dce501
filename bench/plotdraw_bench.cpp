// Plot drawing benchmarks: the frame and grid (RASTER) at the first plot size
// and at a large window, with the origin far outside the frame, and one pan
// step of the grid redraw (RASTERSCROLL).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "platform/Picture.h"
#include "plot/PlaneMapping.h"
#include "plot/Raster.h"

namespace {

// A canvas of the given size with both pictures, for the life of one benchmark.
class Plot {
 public:
  Plot(int w, int h, double l, double r, double b, double t, double plane = 1) {
    Globals::Initialize();
    canvas_ = std::make_unique<plat::Picture>(w, h);
    w2::SetCanvas(&canvas_->Graphics());
    w2::SetDrawingOnScreen(true);
    Globals::offscreenpic1 = std::make_unique<plat::Picture>(w + 3, h + 3);
    Globals::offscreenpic2 = std::make_unique<plat::Picture>(w + 3, h + 3);
    Globals::inp(0, 2) = plane;
    Globals::inp(0, 3) = -1;
    Globals::inp(21, 0) = l;
    Globals::inp(21, 1) = r;
    Globals::inp(21, 2) = b;
    Globals::inp(21, 3) = t;
    w2::GETPLANE();
  }
  ~Plot() {
    w2::SetCanvas(nullptr);
    w2::SetDrawingOnScreen(false);
    Globals::offscreenpic1 = std::make_unique<plat::Picture>(427, 407);
    Globals::offscreenpic2 = std::make_unique<plat::Picture>(427, 407);
  }

 private:
  std::unique_ptr<plat::Picture> canvas_;
};

void BM_RasterGrid(benchmark::State& state) {
  Plot plot(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), -10, 10, -10, 10, -1);
  for (auto _ : state) w2::RASTER();
}
BENCHMARK(BM_RasterGrid)->Args({424, 404})->Args({2557, 1397});

void BM_RasterFarOrigin(benchmark::State& state) {
  Plot plot(424, 404, 1e9, 1e9 + 1, 1e9, 1e9 + 1);
  for (auto _ : state) w2::RASTER();
}
BENCHMARK(BM_RasterFarOrigin);

void BM_RasterScrollStep(benchmark::State& state) {
  Plot plot(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), -10, 10, -10, 10);
  w2::RASTER();
  double shift = 0;
  for (auto _ : state) {
    shift += 0.1;
    Globals::inp(21, 0) = -10 + shift;
    Globals::inp(21, 1) = 10 + shift;
    w2::GETPLANE();
    w2::RASTERSCROLL();
  }
}
BENCHMARK(BM_RasterScrollStep)->Args({424, 404})->Args({2557, 1397});

}  // namespace
