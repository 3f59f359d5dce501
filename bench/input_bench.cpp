// The input window: the panel paint with every row in use, START with 20
// poles and 20 zeros (the plot steps stand in as do-nothing steps), the
// refill of the form when the window reopens over a locus, Load Inputs of a
// full input set and one Random PZ run.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <utility>

#include "app/Globals.h"
#include "bench/WindowBench.h"
#include "input/InputSet.h"
#include "input/Window1.h"
#include "plot/Window2.h"

namespace {

using bench::WindowBench;

// The panel behind the pole and zero tables, painted with both counts at 20:
// the two count frames, all 80 table frames, then the 80 frames of the rows
// in use drawn again darker (162 frames and the separator line).
void BM_InputPanelPaint(benchmark::State& state) {
  WindowBench env;
  Window1& w = WindowBench::InputWindow();
  WindowBench::Fill20x20(w);
  WindowBench::Pump();
  for (auto _ : state) {
    w.Canvas1_Paint(w.Canvas1->Graphics());
    benchmark::ClobberMemory();
  }
  state.SetLabel("20 poles, 20 zeros");
}
BENCHMARK(BM_InputPanelPaint)->Unit(benchmark::kMicrosecond);

// One press of START on a filled form: the checks, both records, the closing
// of the input window and the opening of the plot window (whose paint steps
// do nothing). Filling a fresh input window before each press and closing the
// plot window after it are not timed.
void BM_Start20x20(benchmark::State& state) {
  WindowBench env;
  WindowBench::StubPlotSteps();
  for (auto _ : state) {
    state.PauseTiming();
    Globals::start_button_pressed = true;
    if (Window2* p = Window2::existing()) p->Close();
    WindowBench::Pump();
    Globals::ResetScalars();
    Window1& w = WindowBench::InputWindow();
    WindowBench::Fill20x20(w);
    WindowBench::Pump();
    state.ResumeTiming();

    w.ButtonStart->click();

    state.PauseTiming();
    if (Window2::existing() == nullptr || Globals::inp(0, 0) != 20 || Globals::inp(0, 1) != 20 ||
        !env.alertRec.shown.empty()) {
      state.SkipWithError("START did not hand over to the plot window");
      state.ResumeTiming();
      break;
    }
    WindowBench::Pump();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Start20x20)->Unit(benchmark::kMicrosecond);

// Writes one 20-pole, 20-zero record as START leaves it.
void WriteRecord(BoundedArray<double>& r, double shift) {
  for (int i = 0; i <= 21; ++i)
    for (int j = 0; j <= 3; ++j) r(i, j) = 0;
  r(0, 0) = 20;
  r(0, 1) = 20;
  r(0, 2) = 1;
  r(0, 3) = -1;
  for (int k = 1; k <= 20; ++k) {
    r(k, 0) = WindowBench::PoleRe(k, shift);
    r(k, 1) = WindowBench::PoleIm(k);
    r(k, 2) = WindowBench::ZeroRe(k, shift);
    r(k, 3) = WindowBench::ZeroIm(k);
  }
  r(21, 0) = -10.125 + shift;
  r(21, 1) = 2.0625 + shift;
  r(21, 2) = -8;
  r(21, 3) = 8;
}

// The input window reopening over a locus: its opening handler refills every
// field from the shared record. Two records that differ in every field take
// turns, so each round changes every number field; swapping them is a swap of two
// array handles.
void BM_RefillOnReopen20x20(benchmark::State& state) {
  WindowBench env;
  Window1& w = WindowBench::InputWindow();
  BoundedArray<double> other(21, 3);
  WriteRecord(Globals::inp, 0.0);
  WriteRecord(other, -0.05);
  for (auto _ : state) {
    std::swap(Globals::inp, other);
    Globals::locus_exist = true;
    w.Event_Open();
  }
  Globals::locus_exist = false;
  if (w.NumPoles->text() != QLatin1String("20") || w.Zi[20]->text().isEmpty())
    state.SkipWithError("the form was not refilled");
}
BENCHMARK(BM_RefillOnReopen20x20)->Unit(benchmark::kMicrosecond);

// An input set of 20 poles and 20 zeros: 2 + 40 + 40 + 7 = 89 lines.
QStringList FullInputSet(double shift) {
  QStringList lines{QStringLiteral("20"), QStringLiteral("20")};
  for (int k = 1; k <= 20; ++k)
    lines << QString::number(WindowBench::PoleRe(k, shift)) << QString::number(WindowBench::PoleIm(k));
  for (int k = 1; k <= 20; ++k)
    lines << QString::number(WindowBench::ZeroRe(k, shift)) << QString::number(WindowBench::ZeroIm(k));
  lines << QString::number(-10 + shift) << QString::number(2 + shift) << QStringLiteral("-8")
        << QStringLiteral("8") << QStringLiteral("S") << QStringLiteral("N") << QStringLiteral("0");
  return lines;
}

// Load Inputs of an 89-line file: the file chooser (a scripted double that
// answers at once), reading and checking the file, and filling the form.
// Two files that differ in every number take turns, so every field changes.
void BM_LoadInputs89Lines(benchmark::State& state) {
  WindowBench env;
  Window1& w = WindowBench::InputWindow();
  QTemporaryDir dir;
  const QString paths[2] = {dir.filePath(QStringLiteral("Input Set A")), dir.filePath(QStringLiteral("Input Set B"))};
  for (int i = 0; i < 2; ++i) {
    const QStringList lines = FullInputSet(i == 0 ? 0.0 : -0.05);
    QString reason;
    if (lines.size() != input::kMaxInputSetLines || !input::WriteInputSet(paths[i], lines, &reason)) {
      state.SkipWithError("cannot write the input sets");
      return;
    }
  }
  std::int64_t round = 0;
  for (auto _ : state) {
    env.fileScript.openAnswers.push_back(paths[round++ & 1]);
    w._FileLoadInputs_Action();
  }
  if (!env.alertRec.shown.empty() || w.NumZeros->text() != QLatin1String("20") || w.Zi[20]->text().isEmpty())
    state.SkipWithError("the input set was not loaded");
}
BENCHMARK(BM_LoadInputs89Lines)->Unit(benchmark::kMicrosecond);

// One Random PZ run. Arg 0: draws from a fixed pseudo-random sequence (the
// counts vary from run to run as they do for the user); arg 1: the largest
// form the command fills, 20 poles and 20 zeros in conjugate pairs, from runs
// whose draws are all 0.96 or all 0.99 in turn (44 draws a run), so that every
// value changes from one run to the next.
void BM_RandomPZ(benchmark::State& state) {
  WindowBench env;
  Window1& w = WindowBench::InputWindow();
  const bool full = state.range(0) == 1;
  constexpr int kFullDraws = 44;
  std::uint32_t seed = 12345;
  bool high = false;
  auto refill = [&] {
    for (int i = 0; i < 1000; ++i) {
      if (full) {
        high = !high;
        for (int j = 0; j < kFullDraws; ++j) env.randomScript.values.push_back(high ? 0.99 : 0.96);
      } else {
        for (int j = 0; j < 100; ++j) {
          seed = seed * 1664525u + 1013904223u;
          env.randomScript.values.push_back((seed >> 8) / 16777216.0);
        }
      }
    }
  };
  refill();
  std::int64_t poles = 0;
  for (auto _ : state) {
    if (env.randomScript.values.size() < 200) {  // one run draws at most 84 values
      state.PauseTiming();
      refill();
      state.ResumeTiming();
    }
    w._FileRandomPZ_Action();
    poles += w.NumPoles->text().toInt();
  }
  state.counters["mean_poles"] = benchmark::Counter(static_cast<double>(poles), benchmark::Counter::kAvgIterations);
  if (full && (w.NumZeros->text() != QLatin1String("20") ||
               env.randomScript.drawn != kFullDraws * static_cast<int>(state.iterations())))
    state.SkipWithError("the runs did not fill 20 poles and 20 zeros");
  state.SetLabel(full ? "20 poles, 20 zeros" : "mixed draws");
}
BENCHMARK(BM_RandomPZ)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
