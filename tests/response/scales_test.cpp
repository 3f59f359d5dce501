// The scales a response plot takes for a new trace, and the ladder steps of
// the arrow keys, on traces laid out by hand.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "ResponseFixture.h"
#include "ScaleLadder.h"

namespace {

using ResponseScales = ResponseTest;

using testsupport::Ladder;

}  // namespace

TEST_F(ResponseScales, HalfScalesSkipNaNAndCapAtAMillion) {
  using namespace Globals;
  w2::TRANSIENT09_ZCOMPTIMEBASE();  // fills the ladder
  for (int i = 0; i <= 109; ++i) ASSERT_DOUBLE_EQ(ranges(i), Ladder(i)) << i;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::vector<double> samples;
    double half;
    int index;
  };
  const Case cases[] = {
      {{0.5, nan, 1.0}, 2.0, 56}, {{0.0, 0.5, -0.5}, 0.7, 52}, {{0, 0, 0}, 0.0, 0}, {{0.0, inf}, 1e6, 109},
      {{0.0, -1e6}, 1e6, 109},
  };
  for (const Case& c : cases) {
    tracecounter = 1;
    maxhiordinate = 123;  // a new plot resets the maxima
    trace1step_mag.Redim(static_cast<int>(c.samples.size()) - 1);
    trace1imp_phs.Redim(static_cast<int>(c.samples.size()) - 1);
    for (size_t i = 0; i < c.samples.size(); ++i) {
      trace1step_mag(static_cast<int>(i)) = c.samples[i];
      trace1imp_phs(static_cast<int>(i)) = c.samples[i];
    }
    w2::TransientHalfScales();
    EXPECT_DOUBLE_EQ(hiampbase, c.half) << c.half;
    EXPECT_EQ(rangesnewindexhiab, c.index) << c.half;
    EXPECT_DOUBLE_EQ(loampbase, c.half) << c.half;
    EXPECT_EQ(rangesnewindexloab, c.index) << c.half;
  }
  // A second trace with smaller samples keeps the first trace's scale; the
  // first hundredth of a long trace does not count.
  trace1step_mag.Redim(199);
  trace1imp_phs.Redim(199);
  for (int i = 0; i <= 199; ++i) trace1step_mag(i) = trace1imp_phs(i) = 1.0;
  tracecounter = 1;
  w2::TransientHalfScales();
  trace2step_mag.Redim(199);
  trace2imp_phs.Redim(199);
  for (int i = 0; i <= 199; ++i) trace2step_mag(i) = trace2imp_phs(i) = i < 1 ? 50.0 : 0.1;
  tracecounter = 2;
  w2::TransientHalfScales();
  EXPECT_EQ(hiampbase, 2.0);
  EXPECT_EQ(loampbase, 2.0);
}

TEST_F(ResponseScales, DecibelScaleIsTheFirstTableValueAbove) {
  using namespace Globals;
  w2::FREQUENCY01_INITIALPARAMETERS();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::vector<double> samples;
    int db;
  };
  const Case cases[] = {{{-19.9, 3}, 20}, {{0, -20}, 40}, {{350, nan}, 400}, {{1, 600}, 500},
                        {{nan, -75}, 80}, {{1, inf}, 500}, {{-inf, 3}, 20}, {{inf, 300}, 20}};
  for (const Case& c : cases) {
    tracecounter = 1;
    maxhiordinate = 999;
    trace1step_mag.Redim(static_cast<int>(c.samples.size()) - 1);
    for (size_t i = 0; i < c.samples.size(); ++i) trace1step_mag(static_cast<int>(i)) = c.samples[i];
    w2::FrequencyDecibelScale();
    EXPECT_EQ(numdecibels, c.db) << c.samples[0] << " " << c.samples[1];
  }
}

TEST_F(ResponseScales, SamplesPastEveryScaleAreFoundAndNamed) {
  // The largest half-scale is 1e6 (1 E+6) and the largest dB half-scale 500;
  // a transient trace is looked at where its scales are taken from, past its
  // first hundredth (here index 1 of 200 samples). A sample that is not a
  // number left the range of numbers; a finite one past the largest scale
  // did not, and its message says which scale it passed.
  using namespace Globals;
  w2::TRANSIENT09_ZCOMPTIMEBASE();  // fills the ladder
  w2::FREQUENCY01_INITIALPARAMETERS();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const char* const numbers = "The response grows beyond the range of numbers at this gain.";
  struct Case {
    const char* name;
    double early, late, last;  // sample 0, samples 1..198, sample 199
    const char* message;       // empty: within the scales
  };
  const Case transient[] = {
      {"within the scales", 0.0, -1e6, 1e6, ""},
      {"overflow part-way", 0.0, 1.0, nan, numbers},
      {"all not finite", nan, nan, nan, numbers},
      {"beyond the top scale but finite", 0.0, 1.0, -1.5e6,
       "The response grows beyond the largest scale (1 E+6) at this gain."},
      {"an infinity", 0.0, 1.0, inf, numbers},
      {"a spike in the first hundredth only", 5e7, 1.0, 1.0, ""},
      {"not a number in the first hundredth only", nan, 1.0, 1.0, ""},
  };
  for (const bool step : {true, false}) {
    for (const Case& c : transient) {
      BoundedArray<double>& looked = step ? trace2step_mag : trace2imp_phs;
      BoundedArray<double>& other = step ? trace2imp_phs : trace2step_mag;
      looked.Redim(199);
      other.Redim(199);
      for (int i = 0; i <= 199; ++i) {
        looked(i) = i == 0 ? c.early : (i == 199 ? c.last : c.late);
        other(i) = 0.5;
      }
      EXPECT_EQ(w2::TransientSampleBeyondTheScales(2), *c.message != 0) << c.name << (step ? " (step)" : " (impulse)");
      EXPECT_EQ(w2::TransientBeyondTheScales(2), QString::fromLatin1(c.message))
          << c.name << (step ? " (step)" : " (impulse)");
    }
  }
  struct FrequencyCase {
    const char* name;
    double db, degrees;
    const char* message;
  };
  const FrequencyCase frequency[] = {
      {"on the top scale", 500.0, -179.0, ""},
      {"a zero magnitude", -inf, 0.0, ""},
      {"past the top scale", 500.5, 0.0, "The response grows beyond the largest scale (500 dB) at this gain."},
      {"a zero denominator", inf, 0.0, numbers},
      {"0/0 or an overflow", nan, 0.0, numbers},
      {"a phase that is not finite", 3.0, nan, numbers},
  };
  for (const FrequencyCase& c : frequency) {
    trace3step_mag.Redim(2);
    trace3imp_phs.Redim(2);
    for (int i = 0; i <= 2; ++i) {
      trace3step_mag(i) = i == 1 ? c.db : -3.0;
      trace3imp_phs(i) = i == 1 ? c.degrees : 45.0;
    }
    EXPECT_EQ(w2::FrequencySampleBeyondTheScales(3), *c.message != 0) << c.name;
    EXPECT_EQ(w2::FrequencyBeyondTheScales(3), QString::fromLatin1(c.message)) << c.name;
  }
}

// ---------------------------------------------------------------------------
// Ladder steps of the arrow keys
// ---------------------------------------------------------------------------

TEST_F(ResponseScales, DecibelStepsFollowTheirLadderAndStopAtItsEnds) {
  const int ladder[] = {20, 40, 60, 80, 100, 150, 200, 300, 400, 500};
  for (int i = 0; i < 10; ++i) {
    Globals::numdecibels = ladder[i];
    w2::StepDecibels(true);
    EXPECT_EQ(Globals::numdecibels, ladder[std::min(i + 1, 9)]) << ladder[i];
    Globals::numdecibels = ladder[i];
    w2::StepDecibels(false);
    EXPECT_EQ(Globals::numdecibels, ladder[std::max(i - 1, 0)]) << ladder[i];
  }
}

TEST_F(ResponseScales, HalfScaleAndTimeBaseStepsStayOnTheLadder) {
  w2::TRANSIENT09_ZCOMPTIMEBASE();  // fills the ladder
  struct Case {
    int from;
    bool larger;
    int to;
  };
  // The half-scales run from 1e-6 (index 1) to 1e6 (index 109).
  for (const Case& c : {Case{56, true, 57}, Case{56, false, 55}, Case{109, true, 109}, Case{1, false, 1},
                        Case{2, false, 1}}) {
    std::int32_t index = c.from;
    double half = 0;
    w2::StepHalfScale(index, half, c.larger);
    EXPECT_EQ(index, c.to) << c.from;
    EXPECT_DOUBLE_EQ(half, Ladder(c.to)) << c.from;
  }
  // Shorter time bases need no recompute: s-plane down to index 1 (1e-6 s),
  // a decade step no lower than index 9 (9e-6 s); z-plane no
  // shorter than 1 Ts (index 55).
  struct TimeCase {
    double plane;
    int from, step, to;
  };
  for (const TimeCase& c : {TimeCase{1, 63, 1, 62}, TimeCase{1, 63, 9, 54}, TimeCase{1, 1, 1, 1},
                            TimeCase{1, 9, 9, 9}, TimeCase{1, 10, 9, 1}, TimeCase{-1, 55, 1, 55},
                            TimeCase{-1, 65, 9, 56}, TimeCase{-1, 63, 9, 63}}) {
    Globals::inp(0, 2) = c.plane;
    Globals::rangesnewindextb = c.from;
    Globals::longesttimebase = 1e9;
    EXPECT_EQ(w2::StepTimeBase(false, c.step).shows, w2::Shows::All);
    EXPECT_EQ(Globals::rangesnewindextb, c.to) << c.plane << " " << c.from;
    EXPECT_DOUBLE_EQ(Globals::timebase, Ladder(c.to)) << c.plane << " " << c.from;
  }
}

TEST_F(ResponseScales, FrequencyAxisStepsKeepTheirLimits) {
  struct Case {
    double plane;
    int from;
    bool more;
    int to;
  };
  for (const Case& c : {Case{1, 2, true, 3}, Case{1, 6, true, 6}, Case{1, 1, false, 1}, Case{-1, 3, true, 4},
                        Case{-1, 4, true, 4}, Case{-1, 2, false, 1}}) {
    Globals::inp(0, 2) = c.plane;
    Globals::numdecades = c.from;
    w2::StepDecades(c.more);
    EXPECT_EQ(Globals::numdecades, c.to) << c.plane << " " << c.from;
  }
  // The s-plane axis starts between 0.001 and 1000 Hz.
  Globals::minfrequency = 1;
  w2::StepStartFrequency(true);
  EXPECT_DOUBLE_EQ(Globals::minfrequency, 10);
  Globals::minfrequency = 1000;
  w2::StepStartFrequency(true);
  EXPECT_DOUBLE_EQ(Globals::minfrequency, 1000);
  Globals::minfrequency = 0.001;
  w2::StepStartFrequency(false);
  EXPECT_DOUBLE_EQ(Globals::minfrequency, 0.001);
  // A sampled-data axis of three decades ends at Fs/2: it starts at 10^-3 of it.
  Globals::numdecades = 3;
  w2::SetSampledStartFrequency();
  EXPECT_DOUBLE_EQ(Globals::minfrequency, 1e-3);
}
