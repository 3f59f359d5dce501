// Tracing benchmarks: whole loci traced headless into the off-screen
// pictures (424x404 plot), the angle arithmetic on a large system, the
// border walk and the empty plane. Input-set files named on the command line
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
#include "plot/Frame.h"
#include "plot/Raster.h"

namespace {

using cplx = std::complex<double>;

struct System {
  std::vector<cplx> poles, zeros;
  double l, r, b, t;
  double plane = 1, feedback = -1, tau = 0;
};

void Load(const System& s) {
  auto& inp = Globals::inp;
  for (int i = 0; i <= 21; ++i)
    for (int j = 0; j <= 3; ++j) inp(i, j) = 0;
  inp(0, 0) = static_cast<double>(s.poles.size());
  inp(0, 1) = static_cast<double>(s.zeros.size());
  inp(0, 2) = s.plane;
  inp(0, 3) = s.feedback;
  for (size_t i = 0; i < s.poles.size(); ++i) {
    inp(static_cast<int>(i) + 1, 0) = s.poles[i].real();
    inp(static_cast<int>(i) + 1, 1) = s.poles[i].imag();
  }
  for (size_t i = 0; i < s.zeros.size(); ++i) {
    inp(static_cast<int>(i) + 1, 2) = s.zeros[i].real();
    inp(static_cast<int>(i) + 1, 3) = s.zeros[i].imag();
  }
  inp(21, 0) = s.l;
  inp(21, 1) = s.r;
  inp(21, 2) = s.b;
  inp(21, 3) = s.t;
  Globals::tau = s.tau;
}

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

System Spread(int np, int nz) {
  System s{{}, {}, -6, 2, -4, 4};
  for (int i = 0; i < np; ++i) {
    const double a = 0.3 + 2.5 * i / np;
    s.poles.emplace_back(-a, (i % 2 ? 1 : -1) * 0.4 * (i / 2));
  }
  for (int i = 0; i < nz; ++i) s.zeros.emplace_back(-0.2 - 3.7 * i / std::max(1, nz), 0.15 * (i % 3));
  return s;
}

void BM_Trace(benchmark::State& state, System sys) {
  Headless();
  Load(sys);
  PrepareRun();
  const int inputCopyPoles = static_cast<int>(Globals::inp(0, 0));
  for (auto _ : state) {
    TraceOnce();
    benchmark::DoNotOptimize(Globals::startcounter);
  }
  state.counters["branches"] = Globals::startcounter - 1;
  state.counters["max_passes_per_branch"] = w2::LastRunMaxPasses();
  state.counters["poles"] = inputCopyPoles;
}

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

void BM_BorderWalk20x20(benchmark::State& state) {
  Headless();
  Load(Spread(20, 20));
  PrepareRun();
  for (auto _ : state) {
    w2::CROSSINGPOINTS();
    benchmark::DoNotOptimize(Globals::numcrossings);
  }
}
BENCHMARK(BM_BorderWalk20x20);

void BM_BorderWalkLongDelay(benchmark::State& state) {
  Headless();
  Load(System{{-1}, {}, -5, 5, -50, 50, 1, -1, 50});
  PrepareRun();
  for (auto _ : state) {
    w2::CROSSINGPOINTS();
    benchmark::DoNotOptimize(Globals::numcrossings);
  }
}
BENCHMARK(BM_BorderWalkLongDelay);

void BM_EmptyPlane(benchmark::State& state) {
  Headless();
  Load(System{{}, {}, -10, 10, -10, 10});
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

// The fixed systems.
[[maybe_unused]] const bool kFixedSystemsRegistered = [] {
  benchmark::RegisterBenchmark("Trace/s(s+1)(s+2)", BM_Trace, System{{0, -1, -2}, {}, -4, 2, -3, 3});
  benchmark::RegisterBenchmark("Trace/(s+2)/((s+1)^2+1)", BM_Trace,
                               System{{{-1, 1}, {-1, -1}}, {-2}, -5, 1, -3, 3});
  benchmark::RegisterBenchmark("Trace/10poles6zeros", BM_Trace, Spread(10, 6));
  benchmark::RegisterBenchmark("Trace/20poles20zeros", BM_Trace, Spread(20, 20));
  return true;
}();

}  // namespace

void RegisterInputSetTraces(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    System s;
    if (ReadInputSet(QString::fromLocal8Bit(path.c_str()), s))
      benchmark::RegisterBenchmark(("Trace/file:" + path).c_str(), BM_Trace, s);
    else
      std::fprintf(stderr, "keldra_bench: cannot read the input set \"%s\"\n", path.c_str());
  }
}
