// Transient response data: the scale ladder and the time bases, the s-plane
// simulation against textbook step responses, the z-plane long division
// against hand-divided series, gain polishing, and the inputs that must give
// no trace rather than a hang or values that are not finite.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "ResponseFixture.h"
#include "platform/Clock.h"

namespace {

const double kPi = 3.14159265358979323846;

class Transient : public ResponseTest {
 protected:
  /// A first s-plane trace: open loop, time base, simulation at gain k.
  static void SPlaneTrace(const std::vector<cplx>& poles, const std::vector<cplx>& zeros, double k,
                          double feedback = -1.0, double tau = 0.0) {
    System(poles, zeros, feedback, 1.0);
    Globals::tau = tau;
    Globals::k = k;
    Globals::tracecounter = 0;
    w2::TRANSIENT03_SCOMPOLTF();
    w2::TRANSIENT05_SCOMPTIMEBASE();
    w2::TRANSIENT06_SCOMPTRACES();
  }

  /// A first z-plane trace: closed loop, time base, long division.
  static void ZPlaneTrace(const std::vector<cplx>& poles, const std::vector<cplx>& zeros, double k,
                          double feedback = -1.0, int delayPoles = 0) {
    System(poles, zeros, feedback, -1.0);
    Globals::numdelaypoles = delayPoles;
    Globals::k = k;
    Globals::tracecounter = 0;
    w2::TRANSIENT08_ZCOMPCLTF();
    w2::TRANSIENT09_ZCOMPTIMEBASE();
    w2::TRANSIENT10_ZCOMPTRACES();
  }

  /// Index and value of the largest entry 1..last.
  static std::pair<int, double> Peak(const BoundedArray<double>& arr) {
    int at = 1;
    for (int i = 2; i <= arr.Ubound(); ++i)
      if (arr(i) > arr(at)) at = i;
    return {at, arr(at)};
  }

  /// True when no trace array holds a value that is not finite.
  static bool AllTracesFinite() {
    for (const BoundedArray<double>* arr :
         {&Globals::trace1step_mag, &Globals::trace2step_mag, &Globals::trace3step_mag,
          &Globals::trace4step_mag, &Globals::trace1imp_phs, &Globals::trace2imp_phs,
          &Globals::trace3imp_phs, &Globals::trace4imp_phs, &Globals::timearray1, &Globals::tracegain})
      for (int i = 0; i <= arr->Ubound(); ++i)
        if (!std::isfinite((*arr)(i))) return false;
    return true;
  }
};

// ---- ladder and time bases --------------------------------------------------

TEST_F(Transient, TheLadderIsFilledOnceWithOneToNineTimesThePowersOfTen) {
  SPlaneTrace({{0, 0}, {-2, 0}}, {}, 4.0);
  ASSERT_EQ(Globals::ranges.Ubound(), 117);
  const std::pair<int, double> rows[] = {{0, 0},     {1, 1e-6},  {55, 1},      {59, 5},  {61, 7},
                                         {63, 9},    {64, 10},   {65, 20},     {66, 30}, {86, 5000},
                                         {92, 20000}, {109, 1e6}, {117, 9e6}};
  for (const auto& [i, v] : rows) EXPECT_DOUBLE_EQ(Globals::ranges(i), v) << "index " << i;
  for (int e = -6; e <= 6; ++e)
    for (int d = 1; d <= 9; ++d) EXPECT_EQ(Globals::ranges(9 * (e + 6) + d), d * std::pow(10.0, e));
  ZPlaneTrace({{0.5, 0}}, {}, 0.5);
  EXPECT_EQ(Globals::ranges.Ubound(), 117);
}

TEST_F(Transient, SPlaneTimeBaseFromTheSlowestClosedLoopPole) {
  struct Case {
    std::vector<cplx> poles;
    double k, timebase;
    int index;
  };
  // s^2 + 2s + 4: |pole| = 2, 4 pi/2.001 = 6.28 -> 7 s; a closed-loop pole at
  // the origin: 4 pi/0.001 = 12566 -> 20000 s.
  const Case cases[] = {{{{0, 0}, {-2, 0}}, 4.0, 7.0, 61}, {{{0, 0}}, 0.0, 20000.0, 92}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timebase);
    System(c.poles, {}, -1.0);
    Globals::k = c.k;
    Globals::tracecounter = 0;
    w2::TRANSIENT03_SCOMPOLTF();
    w2::TRANSIENT05_SCOMPTIMEBASE();
    EXPECT_EQ(Globals::timebase, c.timebase);
    EXPECT_EQ(Globals::rangesnewindextb, c.index);
    EXPECT_EQ(Globals::longesttimebase, c.timebase);
    EXPECT_DOUBLE_EQ(Globals::timestep, c.timebase * 1e-4);
  }
}

TEST_F(Transient, SPlaneTimeBaseFromTheDelay) {
  const std::pair<double, double> cases[] = {{1, 5}, {1.5, 6}, {2, 8}, {3, 20}, {5, 20}, {6, 20}, {0.3, 2}};
  for (const auto& [tau, want] : cases) {
    System({{-1, 0}}, {}, -1.0);
    Globals::tau = tau;
    Globals::tracecounter = 0;
    const long calls = w2::RootsCalls();
    w2::TRANSIENT05_SCOMPTIMEBASE();
    EXPECT_EQ(Globals::timebase, want) << "tau " << tau;
    EXPECT_EQ(w2::RootsCalls(), calls) << "no closed-loop poles are needed with a delay";
  }
}

TEST_F(Transient, ZPlaneTimeBaseFromThePoleExcess) {
  struct Case {
    std::vector<cplx> poles, zeros;
    int delayPoles;
    double timebase;
    int index;
  };
  const Case cases[] = {
      {{{0.5, 0}}, {}, 0, 5, 59},                   // r = 1
      {{{0.5, 0}, {0, 0}}, {}, 1, 20, 65},          // r = 3: the delay pole counts twice
      {{{0.5, 0}}, {{-0.5, 0}}, 0, 30, 66},         // r = 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timebase);
    System(c.poles, c.zeros, -1.0, -1.0);
    Globals::numdelaypoles = c.delayPoles;
    Globals::tracecounter = 0;
    Globals::timestep = 0.25;
    w2::TRANSIENT09_ZCOMPTIMEBASE();
    EXPECT_EQ(Globals::timebase, c.timebase);
    EXPECT_EQ(Globals::rangesnewindextb, c.index);
    EXPECT_EQ(Globals::longesttimebase, c.timebase);
    EXPECT_EQ(Globals::timestep, 1.0);
  }
}

TEST_F(Transient, LaterTracesKeepTheTimeBaseInForce) {
  System({{0, 0}, {-2, 0}}, {}, -1.0);
  Globals::k = 4.0;
  w2::TRANSIENT03_SCOMPOLTF();
  Globals::tracecounter = 1;
  Globals::timebase = 50.0;  // as the keys left it
  Globals::rangesnewindextb = 68;
  const long calls = w2::RootsCalls();
  w2::TRANSIENT05_SCOMPTIMEBASE();
  EXPECT_EQ(Globals::timebase, 50.0);
  EXPECT_EQ(Globals::longesttimebase, 50.0);
  EXPECT_DOUBLE_EQ(Globals::timestep, 0.005);
  EXPECT_EQ(w2::RootsCalls(), calls + 1);

  Globals::timebase = 50.0;
  Globals::longesttimebase = 70.0;
  Globals::timestep = 0.5;
  w2::TRANSIENT09_ZCOMPTIMEBASE();
  EXPECT_EQ(Globals::timebase, 50.0);
  EXPECT_EQ(Globals::longesttimebase, 70.0);
  EXPECT_EQ(Globals::timestep, 1.0);
  EXPECT_EQ(Globals::rangesnewindextb, 68);
}

TEST_F(Transient, AFailedRootSearchGivesTheLongBaseNotAnEarlierOne) {
  SPlaneTrace({{0, 0}, {-2, 0}}, {}, 4.0);  // closed-loop poles of magnitude 2
  System({{0, 1}, {0, 1}, {0, -1}, {0, -1}}, {}, -1.0);
  Globals::k = 0.0;
  Globals::tracecounter = 0;
  w2::TRANSIENT03_SCOMPOLTF();
  w2::TRANSIENT05_SCOMPTIMEBASE();
  EXPECT_EQ(Globals::timebase, 20000.0);
}

// ---- s-plane simulation -----------------------------------------------------

TEST_F(Transient, UnderdampedSecondOrderStepAndImpulse) {
  // 4/(s^2 + 2s + 4): zeta = 0.5, wn = 2. Overshoot e^(-pi/sqrt 3) at pi/sqrt 3;
  // the impulse response peaks at pi/(3 sqrt 3).
  SPlaneTrace({{0, 0}, {-2, 0}}, {}, 4.0);
  ASSERT_EQ(Globals::timebase, 7.0);
  const double h = Globals::timestep;
  EXPECT_EQ(Globals::tracecounter, 1);
  EXPECT_EQ(Globals::tracegain(1), 4.0);
  EXPECT_EQ(Globals::timearray1.Ubound(), 10001);
  EXPECT_EQ(Globals::trace1step_mag.Ubound(), 9999);
  EXPECT_EQ(Globals::trace1imp_phs.Ubound(), 9999);

  const auto [si, sv] = Peak(Globals::trace1step_mag);
  EXPECT_NEAR(sv, 1.0 + std::exp(-kPi / std::sqrt(3.0)), 1e-3);
  EXPECT_NEAR((si + 2) * h, kPi / std::sqrt(3.0), 0.01);
  const auto [ii, iv] = Peak(Globals::trace1imp_phs);
  const double tp = kPi / (3.0 * std::sqrt(3.0));
  EXPECT_NEAR(iv, 4.0 / std::sqrt(3.0) * std::exp(-tp) * std::sin(std::sqrt(3.0) * tp), 3e-3);
  EXPECT_NEAR((ii + 2) * h, tp, 0.01);
  // The time array holds the start of every pass.
  for (int i : {1, 2, 5000, 10001}) EXPECT_NEAR(Globals::timearray1(i), (i - 1) * h, 1e-9);
}

TEST_F(Transient, PositiveFeedbackFirstOrderSettlesAtOne) {
  // 1/(s + 2) closed positively at K = 1: 1/(s + 1).
  System({{-2, 0}}, {}, +1.0);
  w2::TRANSIENT03_SCOMPOLTF();
  Globals::k = 1.0;
  Globals::timebase = 20.0;
  Globals::timestep = 20.0 * 1e-4;
  w2::TRANSIENT06_SCOMPTRACES();
  const int at1s = static_cast<int>(std::lround(1.0 / Globals::timestep)) - 2;
  EXPECT_NEAR(Globals::trace1step_mag(at1s), 1.0 - std::exp(-1.0), 1e-3);
  EXPECT_NEAR(Globals::trace1step_mag(Globals::trace1step_mag.Ubound()), 1.0, 1e-4);
}

TEST_F(Transient, DelayedLoopAnswersAfterTheDelay) {
  // 1/(s + 1) behind a delay of 1 s, negative feedback: until the feedback
  // arrives at 2 s the output is 1 - e^-(t - 1).
  SPlaneTrace({{-1, 0}}, {}, 1.0, -1.0, 1.0);
  ASSERT_EQ(Globals::timebase, 5.0);
  ASSERT_DOUBLE_EQ(Globals::timestep, 5e-4);
  EXPECT_EQ(Globals::timearray1.Ubound(), 10002);
  for (int i = 1; i <= 2000; ++i) ASSERT_EQ(Globals::trace1step_mag(i), 0.0) << i;
  EXPECT_NE(Globals::trace1step_mag(2001), 0.0);
  EXPECT_NEAR(Globals::trace1step_mag(2998), 1.0 - std::exp(-0.5), 2e-3);
  EXPECT_NEAR(Globals::trace1step_mag(3998), 1.0 - std::exp(-1.0), 2e-3);
}

TEST_F(Transient, DirectTermStartsAtTheHighFrequencyGain) {
  // (s + 2)/(s + 1) at K = 1: starts at K/(1 + K), settles at 2K/(1 + 2K).
  SPlaneTrace({{-1, 0}}, {{-2, 0}}, 1.0);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(Globals::trace1step_mag(i), 0.5, 0.01);
  EXPECT_NEAR(Globals::trace1step_mag(Globals::trace1step_mag.Ubound()), 2.0 / 3.0, 1e-4);
}

TEST_F(Transient, SlotsAndTheirLimits) {
  bool shown = false;
  w2::Link().progressShow = [&](int, int, int) { shown = true; };
  System({}, {}, -1.0);
  Globals::timebase = 1.0;
  Globals::timestep = 1e-4;
  Globals::trace1step_mag.Redim(4);
  w2::TRANSIENT06_SCOMPTRACES();
  EXPECT_EQ(Globals::tracecounter, 0);
  EXPECT_EQ(Globals::trace1step_mag.Ubound(), 4);
  EXPECT_FALSE(shown);

  // The fourth slot is the last: a fifth call adds nothing.
  System({{-1, 0}}, {}, -1.0);
  w2::TRANSIENT03_SCOMPOLTF();
  Globals::k = 1.0;
  Globals::tracecounter = 3;
  for (auto* arr : {&Globals::trace1step_mag, &Globals::trace2step_mag, &Globals::trace3step_mag}) {
    arr->Redim(2);
    arr->Fill(7.0);
  }
  w2::TRANSIENT06_SCOMPTRACES();
  EXPECT_EQ(Globals::tracecounter, 4);
  const int samples = Globals::trace4step_mag.Ubound();
  EXPECT_GE(samples, 9999);
  EXPECT_LE(samples, 10000);
  for (auto* arr : {&Globals::trace1step_mag, &Globals::trace2step_mag, &Globals::trace3step_mag})
    EXPECT_EQ(Entries(*arr, 0, arr->Ubound()), std::vector<double>(3, 7.0));
  w2::TRANSIENT06_SCOMPTRACES();
  EXPECT_EQ(Globals::tracecounter, 4);
  EXPECT_EQ(Globals::trace4step_mag.Ubound(), samples);
}

TEST_F(Transient, TheProgressBarFollowsTheRun) {
  struct Event {
    char what;  // s show, v value, u update, h hide
    int a, b, c;
  };
  std::vector<Event> events;
  w2::Link().progressShow = [&](int l, int t, int w) { events.push_back({'s', l, t, w}); };
  w2::Link().progressValue = [&](int v) { events.push_back({'v', v, 0, 0}); };
  w2::Link().progressHide = [&] { events.push_back({'h', 0, 0, 0}); };
  w2::Link().updateNow = [&] { events.push_back({'u', 0, 0, 0}); };
  // The transient frame of a 424 x 404 canvas.
  Globals::boundaryL = 3;
  Globals::boundaryR = 423;
  Globals::boundaryB = 403;
  Globals::plotL = Globals::boundaryL + 40;
  Globals::plotwidth = (Globals::boundaryR - 6) - Globals::plotL;
  SPlaneTrace({{0, 0}, {-2, 0}}, {}, 4.0);

  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front().what, 's');
  EXPECT_EQ(events.front().a, 43);
  EXPECT_EQ(events.front().b, 389);
  EXPECT_EQ(events.front().c, 375);
  EXPECT_EQ(events.back().what, 'h');
  int values = 0, last = -1;
  for (std::size_t i = 1; i + 1 < events.size(); ++i) {
    ASSERT_EQ(events[i].what, i % 2 == 1 ? 'v' : 'u') << "each value is shown at once";
    if (events[i].what != 'v') continue;
    ++values;
    EXPECT_GT(events[i].a, last);
    EXPECT_GE(events[i].a, 0);
    EXPECT_LE(events[i].a, 1000);
    last = events[i].a;
  }
  EXPECT_EQ(values, 20);
  EXPECT_NEAR(last, 1000, 1);
}

/// A test clock that asks for a cancel from the yield after the simulation
/// clock has passed a given time.
class CancelAt : public plat::ClockSource {
 public:
  explicit CancelAt(double time) : time_(time) {}
  double Microseconds() override { return 0.0; }
  void OnYield() override {
    if (!done_ && Globals::time >= time_) {
      done_ = true;
      plat::SetUserCancel();
    }
  }

 private:
  double time_;
  bool done_ = false;
};

TEST_F(Transient, ACancelKeepsThePartialTraceAndIsUsedUp) {
  bool hidden = false;
  w2::Link().progressHide = [&] { hidden = true; };
  System({{0, 0}, {-2, 0}}, {}, -1.0);
  w2::TRANSIENT03_SCOMPOLTF();
  Globals::k = 4.0;
  Globals::timebase = 7.0;
  Globals::timestep = 7e-4;
  auto previous = plat::Clock::Install(std::make_unique<CancelAt>(2499.5 * 7e-4));
  w2::TRANSIENT06_SCOMPTRACES();
  plat::Clock::Install(std::move(previous));
  EXPECT_EQ(Globals::trace1step_mag.Ubound(), 2498);
  EXPECT_EQ(Globals::trace1imp_phs.Ubound(), 2498);
  EXPECT_EQ(Globals::timearray1.Ubound(), 2500);
  EXPECT_EQ(Globals::tracecounter, 1);
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(plat::UserCancel());
  EXPECT_FALSE(plat::QuitRequested());

  // A request made before the run, when nothing long runs, is dropped: the
  // run reaches the end of the axis.
  plat::SetUserCancel();
  w2::TRANSIENT06_SCOMPTRACES();
  EXPECT_EQ(Globals::tracecounter, 2);
  ASSERT_GT(Globals::timearray2.Ubound(), 0);
  EXPECT_GT(Globals::timearray2(Globals::timearray2.Ubound()), 7.0);
  EXPECT_FALSE(plat::UserCancel());
}

/// A test clock that asks the program to quit from the yield after the
/// simulation clock has passed a given time.
class QuitAt : public plat::ClockSource {
 public:
  explicit QuitAt(double time) : time_(time) {}
  double Microseconds() override { return 0.0; }
  void OnYield() override {
    if (!plat::QuitRequested() && Globals::time >= time_) plat::RequestQuit();
  }

 private:
  double time_;
};

TEST_F(Transient, AQuitEndsTheRunAndAddsNoTrace) {
  bool hidden = false;
  w2::Link().progressHide = [&] { hidden = true; };
  plat::SetQuitHook([] {});
  System({{0, 0}, {-2, 0}}, {}, -1.0);
  w2::TRANSIENT03_SCOMPOLTF();
  Globals::k = 4.0;
  Globals::timebase = 7.0;
  Globals::timestep = 7e-4;
  Globals::tracecounter = 1;
  auto previous = plat::Clock::Install(std::make_unique<QuitAt>(3.5));
  w2::TRANSIENT06_SCOMPTRACES();
  plat::Clock::Install(std::move(previous));
  EXPECT_EQ(Globals::tracecounter, 1);
  // It stopped at the first pass after the request, half-way along the axis.
  EXPECT_LT(Globals::time, 3.5 + 2 * 7e-4);
  EXPECT_TRUE(hidden);
  plat::ResetGateForTests();
  plat::SetQuitHook(nullptr);
}

// ---- z-plane long division --------------------------------------------------

TEST_F(Transient, LongDivisionOfGivenClosedLoops) {
  struct Case {
    const char* name;
    int m, n;
    std::vector<double> num, den;  // olnum, olden from index 1
    int ubound;
    std::vector<double> imp, step;  // entries 0..
    std::vector<double> stepNum, stepDen;
  };
  const Case cases[] = {
      {"0.5/z", 0, 1, {0.5}, {0, 1}, 8,
       {0, 0, 0.5, 0, 0, 0, 0, 0, 0}, {0, 0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5},
       {0, 0.5}, {0, -1, 1}},
      {"z/(2z - 0.5)", 1, 1, {0, 1}, {-0.5, 2}, 7,
       {0, 0.5, 0.125, 1.0 / 32, 1.0 / 128}, {0, 0.5, 0.625, 21.0 / 32}, {}, {}},
      {"0.25/(z^2 - 0.5z + 0.25)", 0, 2, {0.25}, {0.25, -0.5, 1}, 9,
       {0, 0, 0, 0.25, 0.125, 0, -1.0 / 32}, {0, 0, 0, 0.25, 0.375, 0.375, 11.0 / 32}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Globals::olnum.Fill(0.0);
    Globals::olden.Fill(0.0);
    for (std::size_t i = 0; i < c.num.size(); ++i) Globals::olnum(static_cast<int>(i) + 1) = c.num[i];
    for (std::size_t i = 0; i < c.den.size(); ++i) Globals::olden(static_cast<int>(i) + 1) = c.den[i];
    Globals::m = c.m;
    Globals::n = c.n;
    Globals::k = 0.5;
    Globals::timebase = 5.0;
    Globals::timestep = 1.0;
    Globals::tracecounter = 0;
    w2::TRANSIENT10_ZCOMPTRACES();
    EXPECT_EQ(Globals::tracecounter, 1);
    EXPECT_EQ(Globals::tracegain(1), 0.5);
    EXPECT_EQ(Globals::trace1imp_phs.Ubound(), c.ubound);
    EXPECT_EQ(Globals::trace1step_mag.Ubound(), c.ubound);
    const int ni = static_cast<int>(c.imp.size()) - 1;
    const int ns = static_cast<int>(c.step.size()) - 1;
    ExpectNear(Entries(Globals::trace1imp_phs, 0, ni), c.imp, 1e-12);
    ExpectNear(Entries(Globals::trace1step_mag, 0, ns), c.step, 1e-12);
    if (!c.stepNum.empty()) {
      ExpectNear(Entries(Globals::olnum, 1, 3), {0, 0.5, 0}, 1e-12);
      ExpectNear(Entries(Globals::olden, 1, 4), {0, -1, 1, 0}, 1e-12);
    }
  }
}

TEST_F(Transient, ZPlaneResponsesOfFirstOrderLoops) {
  struct Case {
    double feedback;
    std::vector<double> imp, step;  // entries 1..
  };
  // 0.3/(z - 0.2) and 0.3/(z - 0.8).
  const Case cases[] = {{-1.0, {0, 0.3, 0.06, 0.012, 0.0024}, {0, 0.3, 0.36, 0.372, 0.3744}},
                        {+1.0, {0, 0.3, 0.24, 0.192}, {0, 0.3, 0.54, 0.732}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feedback);
    ZPlaneTrace({{0.5, 0}}, {}, 0.3, c.feedback);
    EXPECT_EQ(Globals::timebase, 5.0);
    EXPECT_EQ(Globals::trace1imp_phs.Ubound(), 8);
    ExpectNear(Entries(Globals::trace1imp_phs, 1, static_cast<int>(c.imp.size())), c.imp, 1e-12);
    ExpectNear(Entries(Globals::trace1step_mag, 1, static_cast<int>(c.step.size())), c.step, 1e-12);
  }
}

TEST_F(Transient, ZPlaneDelayOfTwoSamples) {
  // 0.1/(z^3 - 0.5z^2 + 0.1).
  ZPlaneTrace({{0.5, 0}, {0, 0}, {0, 0}}, {}, 0.1, -1.0, 2);
  EXPECT_EQ(Globals::timebase, 30.0);
  EXPECT_EQ(Globals::rangesnewindextb, 66);
  EXPECT_EQ(Globals::trace1imp_phs.Ubound(), 35);
  ExpectNear(Entries(Globals::trace1imp_phs, 1, 7), {0, 0, 0, 0.1, 0.05, 0.025, 0.0025}, 1e-12);
  ExpectNear(Entries(Globals::trace1step_mag, 4, 7), {0.1, 0.15, 0.175, 0.1775}, 1e-12);
}

TEST_F(Transient, ZPlaneZeroGainAndTheTraceLimit) {
  ZPlaneTrace({{0.5, 0}, {0.2, 0}}, {{-1, 0}}, 0.0);
  for (int i = 0; i <= Globals::trace1imp_phs.Ubound(); ++i) {
    ASSERT_EQ(Globals::trace1imp_phs(i), 0.0);
    ASSERT_EQ(Globals::trace1step_mag(i), 0.0);
  }

  Globals::tracecounter = 4;
  Globals::tracegain(4) = 3.0;
  Globals::trace4imp_phs.Redim(2);
  const auto num = Entries(Globals::olnum, 0, 21);
  const auto den = Entries(Globals::olden, 0, 21);
  w2::TRANSIENT10_ZCOMPTRACES();
  EXPECT_EQ(Globals::tracecounter, 4);
  EXPECT_EQ(Globals::tracegain(4), 3.0);
  EXPECT_EQ(Globals::trace4imp_phs.Ubound(), 2);
  EXPECT_EQ(Entries(Globals::olnum, 0, 21), num);
  EXPECT_EQ(Entries(Globals::olden, 0, 21), den);
}

TEST_F(Transient, RescalesBringEveryTraceBackInItsSlot) {
  // z-plane: three gains, then a longer axis and every gain again.
  ZPlaneTrace({{0.5, 0}}, {}, 0.1);
  for (double k : {0.2, 0.3}) {
    Globals::k = k;
    w2::TRANSIENT08_ZCOMPCLTF();
    w2::TRANSIENT09_ZCOMPTIMEBASE();
    w2::TRANSIENT10_ZCOMPTRACES();
  }
  ASSERT_EQ(Globals::tracecounter, 3);
  Globals::timebase = 10.0;
  const int count = Globals::tracecounter;
  Globals::tracecounter = 0;
  for (int i = 1; i <= count; ++i) {
    Globals::k = Globals::tracegain(i);
    w2::TRANSIENT08_ZCOMPCLTF();
    w2::TRANSIENT10_ZCOMPTRACES();
  }
  EXPECT_EQ(Globals::tracecounter, 3);
  EXPECT_EQ(Entries(Globals::tracegain, 1, 3), (std::vector<double>{0.1, 0.2, 0.3}));
  EXPECT_EQ(Globals::k, 0.3);
  EXPECT_EQ(Globals::trace2imp_phs.Ubound(), 13);
  EXPECT_NEAR(Globals::trace2imp_phs(3), 0.2 * 0.3, 1e-12);  // 0.2/(z - 0.3)

  // s-plane: the same contract with the simulation alone.
  SPlaneTrace({{-1, 0}}, {}, 1.0);
  Globals::k = 2.0;
  w2::TRANSIENT06_SCOMPTRACES();
  Globals::timebase = 10.0 * Globals::timebase;
  Globals::tracecounter = 0;
  for (int i = 1; i <= 2; ++i) {
    Globals::k = Globals::tracegain(i);
    w2::TRANSIENT06_SCOMPTRACES();
  }
  EXPECT_EQ(Globals::tracecounter, 2);
  EXPECT_EQ(Entries(Globals::tracegain, 1, 2), (std::vector<double>{1.0, 2.0}));
  EXPECT_GT(Globals::timearray2.Ubound(), 100000);
  EXPECT_NEAR(Globals::trace2step_mag(Globals::trace2step_mag.Ubound()), 2.0 / 3.0, 1e-4);
}

TEST_F(Transient, TwentyZPlanePolesStayInsideTheArrays) {
  std::vector<cplx> poles(20, cplx(0.5, 0));
  ZPlaneTrace(poles, {}, 0.01);
  EXPECT_EQ(Globals::tracecounter, 1);
  EXPECT_EQ(Globals::timebase, 100.0);  // 5 * 20
  EXPECT_EQ(Globals::trace1imp_phs.Ubound(), 102 + 20);
  EXPECT_EQ(Globals::trace1imp_phs(21), 0.01);
  EXPECT_EQ(Globals::olden.Ubound(), 21);
  EXPECT_TRUE(AllTracesFinite());
}

// ---- gain polishing ---------------------------------------------------------

TEST_F(Transient, PolishingOnTheImaginaryAxis) {
  struct Case {
    const char* name;
    std::vector<cplx> poles;
    double mx, my, tau, k0;
    double k;  // expected k
    double tol;
    bool polished;
    int passes;  // -1: not checked
    bool rootsCalled;
  };
  const Case cases[] = {
      // s^3 + 3s^2 + 2s + K crosses the axis at K = 6, s = +-j sqrt 2.
      {"crossing", {{0, 0}, {-1, 0}, {-2, 0}}, 0, 1.41, 0, 5.7, 6.0, 1e-4, true, 15, true},
      {"stable throughout", {{0, 0}, {-1, 0}, {-2, 0}}, 0, 1.41, 0, 1.0, 1.0, 0, false, 101, true},
      {"off the axis", {{0, 0}, {-1, 0}, {-2, 0}}, 1e-12, 1.41, 0, 5.7, 5.7, 0, false, -1, false},
      {"delay", {{0, 0}, {-1, 0}, {-2, 0}}, 0, 1.41, 0.5, 5.7, 5.7, 0, false, -1, false},
      {"no pole near", {{-2e5, 0}, {-3e5, 0}}, 0, 0, 0, 1.0, 1.0, 0, false, -1, true},
      {"search fails", {{0, 1}, {0, 1}, {0, -1}, {0, -1}}, 0, 1, 0, 0.0, 0.0, 0, false, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    System(c.poles, {}, -1.0);
    w2::TRANSIENT03_SCOMPOLTF();
    Globals::MouseXloc = c.mx;
    Globals::MouseYloc = c.my;
    Globals::tau = c.tau;
    Globals::k = c.k0;
    Globals::kpolished = !c.polished;
    const long calls = w2::RootsCalls();
    w2::TRANSIENT04_SPOLISHGAIN();
    EXPECT_NEAR(Globals::k, c.k, c.tol);
    if (c.tol == 0) {
      EXPECT_EQ(Globals::k, c.k);
    }
    EXPECT_EQ(Globals::kpolished, c.polished);
    if (c.passes >= 0) {
      EXPECT_EQ(w2::LastPolishPasses(), c.passes);
    }
    EXPECT_EQ(w2::RootsCalls() > calls, c.rootsCalled);
  }
}

// ---- inputs that give no trace ----------------------------------------------

TEST_F(Transient, ImproperClosedLoopsAddNoTrace) {
  // As many zeros as poles, positive feedback, K = 1: no leading coefficient.
  Globals::trace1step_mag.Redim(2);
  Globals::trace1step_mag.Fill(5.0);
  System({{-1, 0}, {-3, 0}}, {{-2, 0}, {-4, 0}}, +1.0);
  w2::TRANSIENT03_SCOMPOLTF();
  Globals::k = 1.0;
  Globals::timebase = 1.0;
  Globals::timestep = 1e-4;
  EXPECT_EQ(YieldsOf([] { w2::TRANSIENT06_SCOMPTRACES(); }), 0) << "no pass is run";
  EXPECT_EQ(Globals::tracecounter, 0);
  EXPECT_EQ(Globals::tracegain(1), 0.0);
  EXPECT_EQ(Entries(Globals::trace1step_mag, 0, 2), std::vector<double>(3, 5.0));

  // The same with a gain that is not a number.
  System({{-1, 0}}, {}, -1.0);
  w2::TRANSIENT03_SCOMPOLTF();
  Globals::k = std::numeric_limits<double>::quiet_NaN();
  w2::TRANSIENT06_SCOMPTRACES();
  EXPECT_EQ(Globals::tracecounter, 0);

  // z-plane: (z - 0.5) - (z + 0.5) = -1.
  ZPlaneTrace({{0.5, 0}}, {{-0.5, 0}}, 1.0, +1.0);
  EXPECT_EQ(Globals::tracecounter, 0);
  EXPECT_EQ(Globals::tracegain(1), 0.0);
  EXPECT_EQ(Entries(Globals::trace1step_mag, 0, 2), std::vector<double>(3, 5.0));
  EXPECT_TRUE(AllTracesFinite());
}

TEST_F(Transient, ANegativeDelayBeforeAnyPlotGivesNoTraceAndNoHang) {
  System({{-1, 0}}, {}, -1.0);
  Globals::tau = -1.0;
  Globals::k = 1.0;
  w2::TRANSIENT03_SCOMPOLTF();
  w2::TRANSIENT05_SCOMPTIMEBASE();
  EXPECT_EQ(Globals::timebase, 0.0);
  EXPECT_EQ(Globals::timestep, 0.0);
  EXPECT_EQ(YieldsOf([] { w2::TRANSIENT06_SCOMPTRACES(); }), 0) << "no pass is run";
  EXPECT_EQ(Globals::tracecounter, 0);

  Globals::timebase = 0.0;
  Globals::timestep = 1.0;
  w2::TRANSIENT08_ZCOMPCLTF();
  w2::TRANSIENT10_ZCOMPTRACES();
  EXPECT_EQ(Globals::tracecounter, 0);
}

TEST_F(Transient, KeyLengthenedRunsStayWithinAMillionPasses) {
  struct Case {
    double T, h;
    int minPasses;
  };
  const Case cases[] = {{1e6, 1e-4, 1000001}, {10.0, 1e-4, 100001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.T);
    // 0.1/(s + 0.2) in closed loop: slow enough for a step of 1 s.
    System({{-0.1, 0}}, {}, -1.0);
    w2::TRANSIENT03_SCOMPOLTF();
    Globals::k = 0.1;
    Globals::tracecounter = 0;
    Globals::timebase = c.T;
    Globals::timestep = c.h;
    w2::TRANSIENT06_SCOMPTRACES();
    const int passes = Globals::timearray1.Ubound();
    EXPECT_GE(passes, c.minPasses);
    EXPECT_LE(passes, c.minPasses + 1);
    const double step = std::max(c.h, c.T / 1e6);
    EXPECT_NEAR(Globals::timearray1(passes), c.T, 1.01 * step);
    EXPECT_EQ(Globals::timestep, c.h);
    // The step response of 0.1/(s + 0.2): 0.5 (1 - e^(-0.2 t)).
    EXPECT_NEAR(Globals::trace1step_mag(Globals::trace1step_mag.Ubound()),
                0.5 * (1.0 - std::exp(-0.2 * c.T)), 1e-3);
  }
}

// A run held to a million passes over 10^6 s takes steps of 1 s, long
// against these loops' time constants: the samples stay bounded and settle
// at the closed loop's final value.
TEST_F(Transient, ALongStepOverAFastLoopStaysBounded) {
  struct Case {
    const char* what;
    std::vector<cplx> poles;
    double k, tau;
    double final, peak;
  };
  const Case cases[] = {
      // 1/(s + 2): settles at 1/2 without overshoot.
      {"first order, closed-loop pole -2", {{-1, 0}}, 1.0, 0.0, 0.5, 0.5},
      // 2/(s^2 + 2s + 2): zeta = 1/sqrt 2, overshoot at most e^-pi.
      {"second order, zeta 1/sqrt 2", {{0, 0}, {-2, 0}}, 2.0, 0.0, 1.0, 1.0 + std::exp(-kPi)},
      // 0.5/(s + 1) behind a delay of 1 s: K/(1 + K) = 1/3; the output
      // never exceeds the open loop's own final value 0.5.
      {"first order behind a delay", {{-1, 0}}, 0.5, 1.0, 1.0 / 3.0, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    System(c.poles, {}, -1.0);
    w2::TRANSIENT03_SCOMPOLTF();
    Globals::k = c.k;
    Globals::tau = c.tau;
    Globals::tracecounter = 0;
    Globals::timebase = 1e6;
    Globals::timestep = 1e-4;
    w2::TRANSIENT06_SCOMPTRACES();
    ASSERT_EQ(Globals::tracecounter, 1);
    const auto& y = Globals::trace1step_mag;
    EXPECT_LE(Globals::timearray1.Ubound(), 1000002);
    for (int i = 0; i <= y.Ubound(); ++i) {
      ASSERT_TRUE(std::isfinite(y(i))) << i;
      ASSERT_LE(std::fabs(y(i)), c.peak + 1e-9) << i;
    }
    EXPECT_NEAR(y(y.Ubound()), c.final, 1e-3);
  }
}

// A run held to a million passes steps implicitly; such a step damps a
// growing mode lambda once |1 - h lambda| >= 1 and would show an unstable
// loop settling, and short of that may let it grow far too slowly. Its
// samples cannot be computed: every one is stored as not a number at the time
// a run gives it. A stable loop at the same step settles, and a slow growth
// the steps follow is drawn.
TEST_F(Transient, AnImplicitRunThatCannotFollowAGrowingModeComputesNoSample) {
  // 1/((s+1)(s+2)(s+3)) at K = 100: s^3 + 6s^2 + 11s + 106. Its real root r
  // by bisection, then the pair a +/- bj from the sum -6 - r and the product
  // -106/r of the other two roots.
  auto cubic = [](double s) { return ((s + 6) * s + 11) * s + 106; };
  double lo = -10, hi = 0;
  for (int i = 0; i < 200; ++i) (cubic((lo + hi) / 2) < 0 ? lo : hi) = (lo + hi) / 2;
  const double r = lo, a = (-6 - r) / 2, b = std::sqrt(-106 / r - a * a);
  ASSERT_NEAR(a, 0.357, 1e-3);
  ASSERT_NEAR(b, 3.96, 1e-2);
  struct Case {
    const char* what;
    std::vector<cplx> poles;
    double k, feedback, T;
    double re, im;  // the growing closed-loop root, or 0 for a stable loop
    double final;   // the final value of a stable loop
  };
  const Case cases[] = {
      // A step of 0.09 s: |1 - h lambda| >= 1 from h >= 2a/|lambda|^2 = 0.045 s.
      {"third order, K = 100", {{-1, 0}, {-2, 0}, {-3, 0}}, 100.0, -1.0, 9e4, a, b, 0},
      // Positive feedback closes 4/(s + 1) to 4/(s - 3): a step of 1 s gives
      // |1 - 3h| = 2.
      {"first order, positive feedback", {{-1, 0}}, 4.0, 1.0, 1e6, 3.0, 0.0, 0},
      // A step of 0.009 s lets the pair grow, but by e^(2580) over the run
      // where the loop grows by e^(3210): the curve would not be the response.
      {"third order, K = 100, a shorter step", {{-1, 0}, {-2, 0}, {-3, 0}}, 100.0, -1.0, 9e3, a, b, 0},
      // K = 10: s^3 + 6s^2 + 11s + 16 is stable (6 * 11 > 16); K/(6 + K).
      {"third order, K = 10", {{-1, 0}, {-2, 0}, {-3, 0}}, 10.0, -1.0, 9e4, 0, 0, 10.0 / 16.0},
      // A slow growing root the steps do follow: positive feedback closes
      // 1.001/(s + 1) to a pole at 0.001; y(t) = 1001 (e^(0.001 t) - 1).
      {"a slow growth followed", {{-1, 0}}, 1.001, 1.0, 1e3, 0, 0, 1001.0 * (std::exp(1.0) - 1.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    System(c.poles, {}, c.feedback);
    w2::TRANSIENT03_SCOMPOLTF();
    Globals::k = c.k;
    Globals::tracecounter = 0;
    Globals::timebase = c.T;
    Globals::timestep = 4e-4;
    const double h = c.T / 1e6;
    w2::TRANSIENT06_SCOMPTRACES();
    ASSERT_EQ(Globals::tracecounter, 1);
    EXPECT_EQ(Globals::tracegain(1), c.k);
    const auto& y = Globals::trace1step_mag;
    const auto& v = Globals::trace1imp_phs;
    const auto& t = Globals::timearray1;
    // The samples and times of a whole run, whatever their values.
    ASSERT_GE(t.Ubound(), 1000001);
    ASSERT_LE(t.Ubound(), 1000002);
    EXPECT_NEAR(t(t.Ubound()), c.T, 1.01 * h);
    for (int i = 1; i <= t.Ubound(); ++i) ASSERT_TRUE(std::isfinite(t(i))) << i;
    ASSERT_EQ(y.Ubound(), t.Ubound() - 2);
    ASSERT_EQ(v.Ubound(), y.Ubound());
    if (c.re > 0) {
      for (int i = 1; i <= y.Ubound(); ++i) {
        ASSERT_TRUE(std::isnan(y(i))) << i;
        ASSERT_TRUE(std::isnan(v(i))) << i;
      }
    } else {
      for (int i = 1; i <= y.Ubound(); ++i) {
        ASSERT_TRUE(std::isfinite(y(i))) << i;
        ASSERT_TRUE(std::isfinite(v(i))) << i;
      }
      EXPECT_NEAR(y(y.Ubound()), c.final, 1e-3 * std::max(1.0, c.final));
    }
  }
}

}  // namespace
