// The arrow keys on a shown response plot, decoded into the scale steps of
// response/ (the transient time base and half-scales, the frequency axis and
// dB half-scale). Every command redraws from the stored traces, recomputing
// them only where their samples no longer cover the new axis, and then waits
// for its arrow's release, so one press makes one step. No completion sound
// plays while a rescale runs.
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

// Right (longer) or Left (shorter), a decade with Shift: the next time base
// on the ladder. A stopped recompute takes the whole step back: after a
// cancel the plot is drawn as it was; on a quit or a close nothing more is
// done.
void TimeBaseCommand(bool longer) {
  plat::LongWork work;
  w2::EXECUTIONTIME();
  if (!w2::StepTimeBase(longer, KeyState::ShiftDown() ? 9 : 1)) return;
  w2::DrawStoredTransientTraces();
  w2::EXECUTIONTIME();
  WaitForRelease(longer ? vk::Right : vk::Left);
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
// is then computed anew at the axis's frequencies. False when a quit or a
// close came meanwhile.
bool FrequencyAxisCommand() {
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
  if (!w2::RescaleFrequencyAxis(decadesBefore, minfrequencyBefore)) return false;
  w2::DrawStoredFrequencyTraces();
  return true;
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

void TransientKeys(Window2&) {
  Globals::endsound = false;
  if (Down(vk::Right)) TimeBaseCommand(true);
  if (Down(vk::Left)) TimeBaseCommand(false);
  if (Down(vk::Up) && Down(vk::S)) AmplitudeCommand(Globals::rangesnewindexhiab, Globals::hiampbase, true);
  if (Down(vk::Down) && Down(vk::S)) AmplitudeCommand(Globals::rangesnewindexhiab, Globals::hiampbase, false);
  if (Down(vk::Up) && Down(vk::I)) AmplitudeCommand(Globals::rangesnewindexloab, Globals::loampbase, true);
  if (Down(vk::Down) && Down(vk::I)) AmplitudeCommand(Globals::rangesnewindexloab, Globals::loampbase, false);
  Globals::endsound = true;
}

void FrequencyKeys(Window2&) {
  Globals::endsound = false;
  if ((Down(vk::Right) || Down(vk::Left)) && !FrequencyAxisCommand()) {
    Globals::endsound = true;
    return;
  }
  if (Down(vk::Up) || Down(vk::Down)) DecibelCommand();
  Globals::endsound = true;
}

}  // namespace w2
