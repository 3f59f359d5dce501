// Response computation benchmarks, headless (no plot window): closed-loop
// poles of a degree-20 loop, the worst gain polish, the open-loop
// multiply-out, s-plane simulation runs (a normal one and the longest a key
// rescale can ask for), the z-plane long division, and four frequency traces
// on a canvas 1000 pixels wide in both planes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <vector>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "response/Response.h"
#include "TraceSystems.h"

namespace {

using cplx = std::complex<double>;

void Load(const std::vector<cplx>& poles, const std::vector<cplx>& zeros, double plane = 1.0) {
  testsupport::LoadPoleZeroTables(poles, zeros, -1.0, plane);
  Globals::tau = 0.0;
  Globals::tracecounter = 0;
  w2::CALCPIE();
}

/// n points spread on a circle of the given radius about `centre`, in
/// conjugate pairs (one real point when n is odd).
std::vector<cplx> Circle(int n, double radius, cplx centre) {
  std::vector<cplx> v;
  const double pi = 4.0 * std::atan(1.0);
  for (int i = 0; i < n / 2; ++i) {
    const double a = pi * (i + 0.5) / n;
    const cplx p = centre + std::polar(radius, pi / 2 + a);
    v.push_back(p);
    v.push_back(std::conj(p));
  }
  if (n % 2 == 1) v.push_back(centre - radius);
  return v;
}

void BM_RootsDegree20(benchmark::State& state) {
  Load(Circle(20, 1.0, 0.0), {});
  w2::TRANSIENT03_SCOMPOLTF();
  Globals::k = 1.0;
  for (auto _ : state) benchmark::DoNotOptimize(w2::ROOTS());
}
BENCHMARK(BM_RootsDegree20)->Unit(benchmark::kMicrosecond);

void BM_Roots103CallsDegree20(benchmark::State& state) {
  Load(Circle(20, 1.0, 0.0), {});
  w2::TRANSIENT03_SCOMPOLTF();
  for (auto _ : state) {
    for (int i = 0; i < 103; ++i) {
      Globals::k = 0.9 + 0.2 * i / 103.0;
      benchmark::DoNotOptimize(w2::ROOTS());
    }
  }
}
BENCHMARK(BM_Roots103CallsDegree20)->Unit(benchmark::kMillisecond);

void BM_WorstPolishDegree20(benchmark::State& state) {
  // Every trial gain keeps the nearest pole on one side: all 101 passes run.
  Load(Circle(20, 1.0, -2.0), {});
  w2::TRANSIENT03_SCOMPOLTF();
  Globals::MouseXloc = 0.0;
  Globals::MouseYloc = 1.0;
  for (auto _ : state) {
    Globals::k = 1.0;
    w2::TRANSIENT04_SPOLISHGAIN();
  }
  state.counters["passes"] = w2::LastPolishPasses();
}
BENCHMARK(BM_WorstPolishDegree20)->Unit(benchmark::kMillisecond);

void BM_MultiplyOut20And20(benchmark::State& state) {
  Load(Circle(20, 1.0, -2.0), Circle(20, 0.5, -1.0));
  for (auto _ : state) w2::TRANSIENT03_SCOMPOLTF();
}
BENCHMARK(BM_MultiplyOut20And20)->Unit(benchmark::kMicrosecond);

/// One s-plane simulation run of a stable degree-20 loop with T/h passes.
void Simulate(benchmark::State& state, double T, double h) {
  Load(Circle(20, 1.0, -3.0), {});
  w2::TRANSIENT03_SCOMPOLTF();
  Globals::k = 1.0;
  for (auto _ : state) {
    Globals::tracecounter = 0;
    Globals::timebase = T;
    Globals::timestep = h;
    w2::TRANSIENT06_SCOMPTRACES();
  }
  state.counters["passes"] = Globals::timearray1.Ubound();
}
void BM_SimulateDegree20TenThousandPasses(benchmark::State& state) { Simulate(state, 10.0, 1e-3); }
BENCHMARK(BM_SimulateDegree20TenThousandPasses)->Unit(benchmark::kMillisecond);
void BM_SimulateDegree20CappedRun(benchmark::State& state) { Simulate(state, 1e6, 1e-4); }
BENCHMARK(BM_SimulateDegree20CappedRun)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LongDivisionDegree20(benchmark::State& state) {
  Load(Circle(20, 0.5, 0.0), {}, -1.0);
  Globals::k = 0.01;
  for (auto _ : state) {
    Globals::tracecounter = 0;
    Globals::timebase = 5000.0;
    Globals::timestep = 1.0;
    w2::TRANSIENT08_ZCOMPCLTF();
    w2::TRANSIENT10_ZCOMPTRACES();
  }
}
BENCHMARK(BM_LongDivisionDegree20)->Unit(benchmark::kMillisecond);

void FourFrequencyTraces(benchmark::State& state, double plane) {
  const double centre = plane == 1.0 ? -2.0 : 0.0;
  const double radius = plane == 1.0 ? 1.0 : 0.5;
  Load(Circle(20, radius, centre), Circle(20, radius / 2, centre), plane);
  Globals::boundaryL = 3;
  Globals::boundaryR = 999;
  for (auto _ : state) {
    w2::FREQUENCY01_INITIALPARAMETERS();
    Globals::tracecounter = 0;
    for (int t = 1; t <= 4; ++t) {
      Globals::k = 0.5 * t;
      w2::FREQUENCY02_COMPOLTF();
      if (plane == 1.0) {
        w2::FREQUENCY03_SCOMPTRACES();
      } else {
        w2::FREQUENCY04_ZCOMPTRACES();
      }
    }
  }
}
void BM_FrequencyFourTracesSPlane(benchmark::State& state) { FourFrequencyTraces(state, 1.0); }
BENCHMARK(BM_FrequencyFourTracesSPlane)->Unit(benchmark::kMillisecond);
void BM_FrequencyFourTracesZPlane(benchmark::State& state) { FourFrequencyTraces(state, -1.0); }
BENCHMARK(BM_FrequencyFourTracesZPlane)->Unit(benchmark::kMillisecond);

}  // namespace
