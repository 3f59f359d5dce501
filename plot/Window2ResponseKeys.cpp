// The arrow keys on a shown response plot, decoded into the scale steps of
// response/ (the transient time base and half-scales, the frequency axis and
// dB half-scale). Every command redraws from the stored traces, recomputing
// them only where their samples no longer cover the new axis, and then waits
// for its arrow's release, so one press makes one step. A recompute that
// leaves samples beyond the scales is told once, after its redraw. No
// completion sound plays while a rescale runs.
#include "plot/Window2ResponseKeys.h"

#include <cstdint>

#include "app/Globals.h"
#include "app/ViewState.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"
#include "plot/ExecutionTime.h"
#include "plot/Window2.h"
#include "response/Response.h"

namespace {

using plat::KeyState;
namespace vk = plat::vk;

bool Down(int code) { return KeyState::isDown(code); }

// Waits, yielding, until the key is released. Key state counts every key as
// released once the window loses focus or closes, so the wait always ends; a
// quit or a close of the window asked for meanwhile ends it at once.
void WaitForRelease(int code) {
  while (KeyState::isDown(code) && !plat::QuitOrCloseWaiting()) plat::Yield();
}

// The word on recomputed traces whose samples the plot cannot show, once the
// plot is drawn; nothing when a quit or a close is on its way.
void Tell(Window2& window, const w2::TraceOutcome& outcome) {
  if (outcome.shows != w2::Shows::BeyondTheScales || plat::QuitOrCloseWaiting()) return;
  Globals::Alert(&window, outcome.message);
}

// Right (longer) or Left (shorter), a decade with Shift: the next time base
// on the ladder. A stopped recompute takes the whole step back: after a
// cancel the plot is drawn as it was; on a quit or a close nothing more is
// done.
void TimeBaseCommand(Window2& window, bool longer) {
  w2::TraceOutcome outcome;
  {
    plat::LongWork work;
    w2::EXECUTIONTIME();
    outcome = w2::StepTimeBase(longer, KeyState::ShiftDown() ? 9 : 1);
    if (outcome.shows == w2::Shows::Stopped) return;
    w2::DrawStoredTransientTraces();
    w2::EXECUTIONTIME();
    WaitForRelease(longer ? vk::Right : vk::Left);
  }
  Tell(window, outcome);
}

// Up (larger) or Down (smaller) on one pane's half-scale, then a redraw.
void AmplitudeCommand(std::int32_t& index, double& half, bool larger) {
  w2::StepHalfScale(index, half, larger);
  w2::TRANSIENT02_DRAWRASTEROFFSCR();
  w2::DrawStoredTransientTraces();
  WaitForRelease(larger ? vk::Up : vk::Down);
}

// Right or Left: a decade more or fewer on the axis; with Shift the s-plane
// axis starts a decade higher or lower, while a z-plane axis, which always
// ends at half the sampling frequency, shows why it cannot move. Every trace
// is then computed anew at the axis's frequencies. Stopped when a quit or a
// close came meanwhile.
w2::TraceOutcome FrequencyAxisCommand() {
  const std::int32_t decadesBefore = Globals::numdecades;
  const double minfrequencyBefore = Globals::minfrequency;
  // Right and Left alone: one decade more or fewer, in either plane.
  if (Down(vk::Right) && !KeyState::ShiftDown()) {
    w2::StepDecades(true);
    WaitForRelease(vk::Right);
  }
  if (Down(vk::Left) && !KeyState::ShiftDown()) {
    w2::StepDecades(false);
    WaitForRelease(vk::Left);
  }
  if (Globals::SPlane()) {
    if (Down(vk::Right) && KeyState::ShiftDown()) {
      w2::StepStartFrequency(true);
      WaitForRelease(vk::Right);
    }
    if (Down(vk::Left) && KeyState::ShiftDown()) {
      w2::StepStartFrequency(false);
      WaitForRelease(vk::Left);
    }
  } else {
    w2::SetSampledStartFrequency();
    if ((Down(vk::Right) || Down(vk::Left)) && KeyState::ShiftDown()) w2::FixedAxisNotice();
  }
  plat::LongWork work;
  const w2::TraceOutcome outcome = w2::RescaleFrequencyAxis(decadesBefore, minfrequencyBefore);
  if (outcome.shows != w2::Shows::Stopped) w2::DrawStoredFrequencyTraces();
  return outcome;
}

// Up or Down: the dB half-scale one step along its ladder, then a redraw.
void DecibelCommand() {
  if (Down(vk::Up)) {
    w2::StepDecibels(true);
    WaitForRelease(vk::Up);
  }
  if (Down(vk::Down)) {
    w2::StepDecibels(false);
    WaitForRelease(vk::Down);
  }
  w2::FrequencyRedraw();
}

}  // namespace

namespace w2 {

void TransientKeys(Window2& window) {
  Globals::endsound = false;
  if (Down(vk::Right)) TimeBaseCommand(window, true);
  if (Down(vk::Left)) TimeBaseCommand(window, false);
  if (Down(vk::Up) && Down(vk::S)) AmplitudeCommand(Globals::rangesnewindexhiab, Globals::hiampbase, true);
  if (Down(vk::Down) && Down(vk::S)) AmplitudeCommand(Globals::rangesnewindexhiab, Globals::hiampbase, false);
  if (Down(vk::Up) && Down(vk::I)) AmplitudeCommand(Globals::rangesnewindexloab, Globals::loampbase, true);
  if (Down(vk::Down) && Down(vk::I)) AmplitudeCommand(Globals::rangesnewindexloab, Globals::loampbase, false);
  Globals::endsound = true;
}

void FrequencyKeys(Window2& window) {
  Globals::endsound = false;
  if (Down(vk::Right) || Down(vk::Left)) {
    const w2::TraceOutcome outcome = FrequencyAxisCommand();
    if (outcome.shows == w2::Shows::Stopped) {
      Globals::endsound = true;
      return;
    }
    Tell(window, outcome);
  }
  if (Down(vk::Up) || Down(vk::Down)) DecibelCommand();
  Globals::endsound = true;
}

}  // namespace w2
