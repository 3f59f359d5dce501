// Tracing benchmarks: whole loci traced headless into the off-screen
// pictures (424x404 plot), the angle arithmetic on a large system, the
// border walk and the empty plane. Traces and the border walk are timed with
// the wide-vector state clean and dirtied before each run ("TraceDirty/"). Input-set files named on the command line
// (after the benchmark flags) are traced as well:
//   keldra_bench --benchmark_filter=Trace 'Input Set 1' other.txt
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <complex>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "bench/InputSetTraces.h"
#include "locus/Engine.h"
#include "platform/NumberText.h"
#include "platform/Picture.h"
#include "plot/PlaneMapping.h"
#include "plot/MainInvis.h"
#include "plot/Raster.h"
#include "TraceSystems.h"

namespace {

using cplx = std::complex<double>;
using System = testsupport::TraceSystem;

void Load(const System& s) { testsupport::LoadTraceSystem(s); }

// The upper halves of the wide vector registers: some library code leaves
// them in use, after which plain SSE code around libm calls runs many times
// slower on some processors. The traced runs are timed with the state clean
// and with it dirtied before each run.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"), noinline)) void DirtyUpperAvx() {
  asm volatile("vpcmpeqd %%ymm0, %%ymm0, %%ymm0" ::: "xmm0");
}
__attribute__((target("avx"), noinline)) void CleanUpperAvx() { asm volatile("vzeroupper" ::: "memory"); }
bool HasAvx() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
  }();
  return has;
}
void SetUpperVectorState(bool dirty) {
  if (!HasAvx()) return;
  if (dirty) DirtyUpperAvx(); else CleanUpperAvx();
}
#else
void SetUpperVectorState(bool) {}
#endif

// The shared arrays afresh and both off-screen pictures at the first plot
// size, with no canvas: other benchmarks may have left the state otherwise.
void Headless() {
  Globals::Initialize();
  Globals::offscreenpic1 = std::make_unique<plat::Picture>(427, 407);
  Globals::offscreenpic2 = std::make_unique<plat::Picture>(427, 407);
  w2::SetCanvas(nullptr);
}

// Everything MAIN does before tracing, then the trace itself is timed.
void PrepareRun() {
  w2::CALCPIE();
  w2::GETPZ();
  w2::GETPLANE();
  w2::SetDrawingOnScreen(false);
  w2::RASTER();
  w2::ORDERLEVEL();
  w2::CROSSINGPOINTS();
}

void TraceOnce() {
  Globals::startcounter = 0;
  Globals::arraycounter = 0;
  Globals::missedbreakcounter = 0;
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 4; ++j) Globals::breaklist(i, j) = 0;
  w2::TraceAllBranches(false);
}

System Spread(int np, int nz) { return testsupport::SpreadSystem("", "", np, nz); }

void BM_Trace(benchmark::State& state, System sys, bool dirty) {
  Headless();
  Load(sys);
  PrepareRun();
  const int inputCopyPoles = static_cast<int>(Globals::inp(0, 0));
  for (auto _ : state) {
    SetUpperVectorState(dirty);
    TraceOnce();
    benchmark::DoNotOptimize(Globals::startcounter);
  }
  state.counters["branches"] = Globals::startcounter - 1;
  state.counters["max_passes_per_branch"] = w2::LastRunMaxPasses();
  state.counters["poles"] = inputCopyPoles;
}

// The off-screen re-trace of the 10-pole/6-zero system at 424x404: the frame
// and the trace, without the table preparation (compare Trace/spread-10-6).
void BM_MainInvis10x6(benchmark::State& state) {
  Headless();
  Load(Spread(10, 6));
  PrepareRun();
  for (auto _ : state) {
    w2::MAININVIS();
    benchmark::DoNotOptimize(Globals::startcounter);
  }
}
BENCHMARK(BM_MainInvis10x6);

void BM_AngleAndGain20x20(benchmark::State& state) {
  Headless();
  Load(Spread(20, 20));
  PrepareRun();
  Globals::sigma = 0.37;
  Globals::omega = 1.11;
  for (auto _ : state) {
    w2::PHASE();
    w2::SLOPEANGLE();
    benchmark::DoNotOptimize(w2::GAIN(0.37, 1.11));
  }
}
BENCHMARK(BM_AngleAndGain20x20);

void BM_BorderWalk20x20(benchmark::State& state, bool dirty) {
  Headless();
  Load(Spread(20, 20));
  PrepareRun();
  for (auto _ : state) {
    SetUpperVectorState(dirty);
    w2::CROSSINGPOINTS();
    benchmark::DoNotOptimize(Globals::numcrossings);
  }
}
BENCHMARK_CAPTURE(BM_BorderWalk20x20, clean, false);
BENCHMARK_CAPTURE(BM_BorderWalk20x20, dirty, true);

void BM_BorderWalkLongDelay(benchmark::State& state) {
  Headless();
  Load(System{"", "", {-1}, {}, -5, 5, -50, 50, 1, -1, 50});
  PrepareRun();
  for (auto _ : state) {
    w2::CROSSINGPOINTS();
    benchmark::DoNotOptimize(Globals::numcrossings);
  }
}
BENCHMARK(BM_BorderWalkLongDelay);

void BM_EmptyPlane(benchmark::State& state) {
  Headless();
  Load(System{"", "", {}, {}, -10, 10, -10, 10});
  w2::GETPLANE();
  w2::SetDrawingOnScreen(false);
  for (auto _ : state) w2::RASTER();
}
BENCHMARK(BM_EmptyPlane);

// An input-set file as the input window writes it: counts, pole and zero
// pairs, four bounds, plane letter, feedback letter, delay.
bool ReadInputSet(const QString& path, System& out) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  QTextStream in(&f);
  QStringList lines;
  while (!in.atEnd()) lines << in.readLine();
  int at = 0;
  auto next = [&] { return at < lines.size() ? lines[at++] : QString(); };
  const int np = std::clamp(static_cast<int>(plat::Val(next())), 0, 20);
  const int nz = std::clamp(static_cast<int>(plat::Val(next())), 0, 20);
  System s{};
  s.name = s.id = path.toStdString();
  for (int i = 0; i < np; ++i) {
    const double re = plat::Val(next());
    s.poles.emplace_back(re, plat::Val(next()));
  }
  for (int i = 0; i < nz; ++i) {
    const double re = plat::Val(next());
    s.zeros.emplace_back(re, plat::Val(next()));
  }
  s.l = plat::Val(next());
  s.r = plat::Val(next());
  s.b = plat::Val(next());
  s.t = plat::Val(next());
  s.plane = next().trimmed() == "S" ? 1.0 : -1.0;
  s.feedback = next().trimmed() == "N" ? -1.0 : 1.0;
  s.tau = plat::Val(next());
  if (s.plane < 0) {  // the sampled-data delay becomes poles at the origin
    const int d = std::clamp(static_cast<int>(std::lround(s.tau)), 0, 20 - np);
    for (int i = 0; i < d; ++i) s.poles.emplace_back(0, 0);
  }
  out = s;
  return true;
}

// The fixed systems, each with the vector state clean and dirtied.
[[maybe_unused]] const bool kFixedSystemsRegistered = [] {
  for (const System& s : testsupport::BenchmarkTraceSystems()) {
    benchmark::RegisterBenchmark(("Trace/" + s.name).c_str(), BM_Trace, s, false);
    benchmark::RegisterBenchmark(("TraceDirty/" + s.name).c_str(), BM_Trace, s, true);
  }
  return true;
}();

}  // namespace

void RegisterInputSetTraces(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    System s;
    if (ReadInputSet(QString::fromLocal8Bit(path.c_str()), s))
    {
      benchmark::RegisterBenchmark(("Trace/file:" + path).c_str(), BM_Trace, s, false);
      benchmark::RegisterBenchmark(("TraceDirty/file:" + path).c_str(), BM_Trace, s, true);
    }
    else
      std::fprintf(stderr, "keldra_bench: cannot read the input set \"%s\"\n", path.c_str());
  }
}
