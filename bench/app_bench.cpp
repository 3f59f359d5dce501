// Start-up costs: from the shared state to the input window on screen, and
// binding the 179 plug-in entry points by their declaration texts; and one
// call of a resource accessor once its object is kept.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "app/App.h"
#include "app/Globals.h"
#include "app/PluginSlots.h"
#include "app/Resources.h"
#include "platform/Alert.h"
#include "input/Window1.h"
#include "platform/PluginHost.h"

namespace {

// Start-up steps after the application object (shared arrays, plug-in
// binding, file type, menu bar, input window shown), then the shut-down that
// makes the next round start from nothing again.
void BM_StartToInputWindowShown(benchmark::State& state) {
  // A missing-library report is not what is measured: silence it meanwhile.
  std::fflush(stderr);
  const int saved = ::dup(2);
  const int devnull = ::open("/dev/null", O_WRONLY);
  if (devnull >= 0) ::dup2(devnull, 2);
  for (auto _ : state) {
    StartUp();
    benchmark::DoNotOptimize(Window1::existing());
    if (!Window1::existing() || !Window1::existing()->isVisible()) state.SkipWithError("no input window");
    state.PauseTiming();
    ShutDown();
    state.ResumeTiming();
  }
  std::fflush(stderr);
  if (saved >= 0) ::dup2(saved, 2);
  if (saved >= 0) ::close(saved);
  if (devnull >= 0) ::close(devnull);
  // The last shut-down released the shared state: the benchmarks after this
  // one start from what the program's entry set up.
  Globals::Initialize();
  plat::SetAlertSoundProvider([]() -> plat::Sound* { return &Resources::Sound5(); });
}
BENCHMARK(BM_StartToInputWindowShown)->Unit(benchmark::kMillisecond);

// The look-up of all 179 texts in a host that has the library loaded.
void BM_Bind179Texts(benchmark::State& state) {
  plat::PluginHost& host = plat::PluginHost::global();
  std::string why;
  host.loadFromAppDir(kNumberLibraryFile, &why);
  for (auto _ : state) {
    int bound = 0;
    for (const char* text : PluginSlotTexts()) bound += host.bind(text).isBound() ? 1 : 0;
    benchmark::DoNotOptimize(bound);
  }
  plat::PluginHost::destroyGlobal();
}
BENCHMARK(BM_Bind179Texts)->Unit(benchmark::kMicrosecond);

// One accessor call after the first has loaded and kept its object: a sound
// and a picture (the catalogue's first of each kind).
void BM_ResourceAccessor(benchmark::State& state) {
  const bool sound = state.range(0) == 0;
  if (sound ? Resources::Sound1().id().isEmpty() : Resources::PlanePicture().isNull())
    state.SkipWithError("resource missing from the resource file");
  for (auto _ : state) {
    if (sound) {
      plat::Sound& s = Resources::Sound1();
      benchmark::DoNotOptimize(&s);
    } else {
      const QImage& p = Resources::PlanePicture();
      benchmark::DoNotOptimize(&p);
    }
  }
  state.SetLabel(sound ? "Sound1" : "PlanePicture");
}
BENCHMARK(BM_ResourceAccessor)->Arg(0)->Arg(1);

}  // namespace
