// Platform layer: the cost of yielding in a tight loop and of copying a whole
// picture onto the plot canvas.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Canvas.h"
#include "platform/EventPump.h"
#include "platform/Picture.h"
#include "platform/Window.h"

namespace {

// One call of Yield (mostly the throttle's clock read).
void BM_Yield(benchmark::State& state) {
  for (auto _ : state) plat::Yield();
}
BENCHMARK(BM_Yield);

// A loop that yields on every one of 10^6 passes, as the long loops do; the
// throttle must keep this well under a second.
void BM_YieldMillion(benchmark::State& state) {
  for (auto _ : state)
    for (int i = 0; i < 1000000; ++i) plat::Yield();
}
BENCHMARK(BM_YieldMillion)->Unit(benchmark::kMillisecond);

// A repaint of the locus view: the whole picture (canvas + 3 a side) copied
// onto the canvas of the plot window at its first size.
void BM_PictureOntoCanvas(benchmark::State& state) {
  auto* window = new plat::Window;
  window->SetFormSize(424, 404);
  auto* plane = new plat::Canvas(window, 0, 0, 424, 404);
  plat::Picture pic(427, 407);
  pic.Graphics().ForeColor = QColor(255, 255, 240);
  pic.Graphics().FillRect(3, 3, 421, 401);
  for (auto _ : state) {
    plane->Graphics().DrawPicture(pic, 0, 0);
    benchmark::DoNotOptimize(window->RetainedImage().constBits());
  }
  delete window;
}
BENCHMARK(BM_PictureOntoCanvas)->Unit(benchmark::kMicrosecond);

}  // namespace
