// The four trace slots by number: one map for every reader, one rule for a
// number outside 1..4.
#include <stdexcept>

#include "ResponseDrawFixture.h"
#include "response/Traces.h"

using ResponseSlots = ResponseDrawTest;

// Each number 1..4 must reach its own global arrays, checked by address, so a reader through the
// slot refers to the very arrays the rest of the program fills; 0, -1 and 5 must throw
// std::out_of_range rather than fall back to some slot.
TEST_F(ResponseSlots, EachNumberReachesItsOwnArraysAndNoOtherNumberIsASlot) {
  struct Case {
    int t;
    BoundedArray<double>* stepMag;
    BoundedArray<double>* impPhs;
    BoundedArray<double>* time;
  };
  const Case cases[] = {
      {1, &Globals::trace1step_mag, &Globals::trace1imp_phs, &Globals::timearray1},
      {2, &Globals::trace2step_mag, &Globals::trace2imp_phs, &Globals::timearray2},
      {3, &Globals::trace3step_mag, &Globals::trace3imp_phs, &Globals::timearray3},
      {4, &Globals::trace4step_mag, &Globals::trace4imp_phs, &Globals::timearray4},
  };
  for (const Case& c : cases) {
    // Comparing addresses, not contents, is what shows the slot refers to the globals: equal
    // values in separate arrays would fail these checks.
    const w2::TraceSlot slot = w2::Slot(c.t);
    EXPECT_EQ(&slot.stepMag, c.stepMag) << c.t;
    EXPECT_EQ(&slot.impPhs, c.impPhs) << c.t;
    EXPECT_EQ(&slot.time, c.time) << c.t;
  }
  for (int t : {0, -1, 5})
    EXPECT_THROW(w2::Slot(t), std::out_of_range) << t;
}

TEST_F(ResponseSlots, ACountBeyondTheLastSlotDrawsTheFourTracesAndScalesNothing) {
  using namespace Globals;
  timebase = 1;
  timestep = 0.5;
  hiampbase = loampbase = 2;
  // Every slot gets three samples at times 0, 0.5 and 1, which matches the time step of 0.5 and
  // the time base of 1 set above.
  for (int t = 1; t <= 4; ++t) {
    Step(t).Redim(2);
    Impulse(t).Redim(2);
    w2::Slot(t).time.Redim(2);
    for (int i = 0; i <= 2; ++i) w2::Slot(t).time(i) = 0.5 * i;
  }
  w2::TRANSIENT02_DRAWRASTEROFFSCR();
  tracecounter = 4;
  w2::TRANSIENT07_SDRAWTRACESOFFSCR();
  const QImage four = Pic3();
  // A count of 6 is past the last slot; it is left in force through the redraw at 288-289, so that
  // redraw must give the same picture as the four-trace drawing kept in four.
  tracecounter = 6;
  for (double plane : {1.0, -1.0}) {
    inp(0, 2) = plane;
    EXPECT_NO_THROW(w2::DrawStoredTransientTraces()) << plane;
  }
  w2::TRANSIENT02_DRAWRASTEROFFSCR();
  w2::TRANSIENT07_SDRAWTRACESOFFSCR();
  EXPECT_EQ(Pic3(), four);
  // The half-scales take a new trace's samples only from slots 1..4.
  hiampbase = 7;
  w2::TransientHalfScales();
  EXPECT_EQ(hiampbase, 7);
  numdecibels = 60;
  numfrequencies = 2;
  EXPECT_NO_THROW(w2::FREQUENCY06_DRAWTRACESOFFSCR());
  w2::FrequencyDecibelScale();
  EXPECT_EQ(numdecibels, 60);
}
