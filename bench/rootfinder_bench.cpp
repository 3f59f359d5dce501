// Root finder speed: double-precision eigenvalues of a degree-20 companion
// matrix, 200-bit polishing, and the whole road from coefficient texts to
// root texts, for Wilkinson's polynomial and for 1 + z + ... + z^20.
#include <benchmark/benchmark.h>

#include <QString>

#include <vector>

#include "app/PluginSlots.h"
#include "platform/NumberText.h"
#include "poly/CompanionRoots.h"
#include "poly/RootFinder.h"

namespace {

// The 21 coefficient texts of Wilkinson's polynomial, highest power first, as load expects; they
// stay text so the 200-bit path reads them digit for digit.
const std::vector<const char*> kWilkinson = {
    "1", "-210", "20615", "-1256850", "53327946", "-1672280820", "40171771630",
    "-756111184500", "11310276995381", "-135585182899530", "1307535010540395",
    "-10142299865511450", "63030812099294896", "-311333643161390640", "1206647803780373360",
    "-3599979517947607200", "8037811822645051776", "-12870931245150988800",
    "13803759753640704000", "-8752948036761600000", "2432902008176640000"};
// Twenty-one ones, which load reads as degree 20 with every coefficient 1.
const std::vector<const char*> kUnity21(21, "1");

/// The number library at the Polynomial window's precisions, bound once (the
/// program's entry has made the application object it is found by).
bool numbersReady() {
  // The lambda runs once, on the first call; its answer is kept, so a failed bind is never tried
  // again by later benchmarks.
  static const bool ready = [] {
    // Binds only when the library is not yet reachable, then checks again because binding may
    // still find nothing.
    if (!poly::ExtAvailable()) BindPluginSlots();
    if (!poly::ExtAvailable()) return false;
    poly::SetOutputPrecision(50);
    poly::SetBitPrecision(200);
    return true;
  }();
  return ready;
}

// deg is one less than the count and coeff is 1-based from the highest power: 21 texts give deg
// 20, with coeff(1) the leading coefficient and coeff(21) the constant.
void load(poly::RootFinder& rf, const std::vector<const char*>& highFirst) {
  rf.deg = static_cast<int>(highFirst.size()) - 1;
  for (int i = 1; i <= rf.deg + 1; ++i) rf.coeff(i) = QString::fromUtf8(highFirst[i - 1]);
}

void BM_CompanionEigenvaluesDegree20(benchmark::State& state) {
  // Wilkinson's polynomial as Doubles, lowest power first.
  std::vector<double> a(22, 0.0);
  // a[0] stays unused; a[j] holds the coefficient of power j-1, so j = 1 takes the constant
  // kWilkinson[20] and j = 21 takes the leading kWilkinson[0].
  for (int j = 1; j <= 21; ++j) a[j] = plat::Val(QString::fromUtf8(kWilkinson[21 - j]));
  std::vector<double> re, im;
  for (auto _ : state) {
    // re and im are reused, so each pass writes over the previous pass's roots.
    benchmark::DoNotOptimize(poly::CompanionEigenvalues(a, re, im));
    benchmark::DoNotOptimize(re.data());
  }
}
BENCHMARK(BM_CompanionEigenvaluesDegree20);

void polish(benchmark::State& state, const std::vector<const char*>& poly) {
  if (!numbersReady()) {
    state.SkipWithError("number library not available");
    return;
  }
  poly::RootFinder rf;
  load(rf, poly);
  // COMPROOTS runs once, outside the timing, to give the double-precision starting roots.
  if (!rf.COMPROOTS().ok()) {
    state.SkipWithError("COMPROOTS failed");
    return;
  }
  std::vector<poly::ExtComplex> start;
  for (int i = 1; i <= rf.deg; ++i) start.push_back(rf.roots(i));
  for (auto _ : state) {
    // Each pass restarts from the same unpolished roots; without this, later passes would start
    // from already polished roots and time less work.
    for (int i = 1; i <= rf.deg; ++i) rf.roots(i) = start[static_cast<std::size_t>(i - 1)];
    // A failure flags the benchmark, but the loop still runs to its end.
    if (!rf.LAGUERRE().ok()) state.SkipWithError("LAGUERRE failed");
  }
}

void whole(benchmark::State& state, const std::vector<const char*>& poly) {
  if (!numbersReady()) {
    state.SkipWithError("number library not available");
    return;
  }
  for (auto _ : state) {
    // A fresh finder each pass, so the text parsing, both root stages, the sorting and the
    // formatting are all timed.
    poly::RootFinder rf;
    load(rf, poly);
    if (!rf.COMPROOTS().ok() || !rf.LAGUERRE().ok() || !rf.SORTCONJ().ok()) {
      state.SkipWithError("root finder failed");
      break;
    }
    QString re, im;
    for (int i = 1; i <= rf.deg; ++i) benchmark::DoNotOptimize(rf.rootTexts(i, re, im));
  }
}

void BM_LaguerreWilkinson20(benchmark::State& s) { polish(s, kWilkinson); }
void BM_LaguerreUnity21(benchmark::State& s) { polish(s, kUnity21); }
void BM_SolveWilkinson20(benchmark::State& s) { whole(s, kWilkinson); }
void BM_SolveUnity21(benchmark::State& s) { whole(s, kUnity21); }
BENCHMARK(BM_LaguerreWilkinson20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaguerreUnity21)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveWilkinson20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveUnity21)->Unit(benchmark::kMillisecond);

}  // namespace

