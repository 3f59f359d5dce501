// The arrow keys on a shown response plot. The transient plot's time axis
// and amplitude half-scales step along the scale ladder; the frequency plot's
// axis steps by decades and its dB half-scale along its own ladder. Every
// command redraws from the stored traces, recomputing them only where their
// samples no longer cover the new axis, and then waits for its arrow's
// release, so one press makes one step. No completion sound plays while a
// rescale runs.
#include "plot/Window2ResponseKeys.h"

#include <cmath>

#include "app/Globals.h"
#include "platform/Canvas.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"
#include "platform/Picture.h"
#include "plot/ExecutionTime.h"
#include "plot/Raster.h"
#include "plot/Symbols.h"
#include "plot/Tools.h"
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

bool SPlane() { return Globals::inp(0, 2) == 1.0; }

// The transient plot drawn again from its stored traces over the present
// scales (the frame is already fresh).
void DrawTransient() {
  if (SPlane()) w2::TRANSIENT07_SDRAWTRACESOFFSCR();
  else w2::TRANSIENT11_ZDRAWTRACESOFFSCR();
  w2::TRANSIENT12_DRAWSCALESOFFSCR();
  w2::TRANSIENT13_BLIT();
}

// Right (longer) or Left (shorter): the next time base on the ladder, within
// the plane's limits; a longer axis than the traces cover recomputes them all
// at their own gains. A recompute that is stopped takes the whole step back:
// after a cancel the plot is drawn as it was; on a quit or a close nothing
// more is done.
void TimeBaseCommand(bool longer) {
  using namespace Globals;
  plat::LongWork work;
  w2::EXECUTIONTIME();
  const bool s = SPlane();
  const int step = KeyState::ShiftDown() ? 9 : 1;
  // Highest and lowest index from which one more step may be taken.
  const int top = s ? 110 - step : 87 - step;
  const int bottom = s ? step : 54 + step;
  const std::int32_t indexBefore = rangesnewindextb;
  const double timebaseBefore = timebase;
  const double longestBefore = longesttimebase;
  if (longer && rangesnewindextb < top) rangesnewindextb += step;
  if (!longer && rangesnewindextb > bottom) rangesnewindextb -= step;
  timebase = ranges(rangesnewindextb);
  w2::TRANSIENT02_DRAWRASTEROFFSCR();
  if (longer && longesttimebase < timebase) {
    longesttimebase = timebase;
    if (!w2::RecomputeTransientTraces()) {
      rangesnewindextb = indexBefore;
      timebase = timebaseBefore;
      longesttimebase = longestBefore;
      if (plat::QuitOrCloseWaiting()) return;
      w2::TRANSIENT02_DRAWRASTEROFFSCR();
    }
  }
  DrawTransient();
  w2::EXECUTIONTIME();
  WaitForRelease(longer ? vk::Right : vk::Left);
}

// Up (larger) or Down (smaller) on one pane's half-scale: one ladder step
// within 1e-6 .. 1e6, then a redraw.
void AmplitudeCommand(std::int32_t& index, double& half, bool larger) {
  if (larger && index < 109) ++index;
  if (!larger && index > 1) --index;
  half = Globals::ranges(index);
  w2::TRANSIENT02_DRAWRASTEROFFSCR();
  DrawTransient();
  WaitForRelease(larger ? vk::Up : vk::Down);
}

void RedrawFrequency() {
  w2::FREQUENCY06_DRAWTRACESOFFSCR();
  w2::FREQUENCY07_DRAWSCALESOFFSCR();
  w2::FREQUENCY08_BLIT();
}

// The sampled-data notice: the axis of a z-plane plot always ends at half
// the sampling frequency, so Shift cannot move it.
void FixedAxisNotice(Window2& window) {
  using namespace Globals;
  plat::Surface& g = window.Plane->Graphics();
  g.TextFont = QStringLiteral("Geneva");
  g.TextSize = 9;
  g.ForeColor = QColor(255, 0, 0);
  g.DrawString(QStringLiteral("MAX FREQUENCY FIXED AT Fs/2 FOR SAMPLED DATA SYSTEMS"),
               plat::ToInt32((plotL + plotR) / 2.0 - 141), plat::ToInt32((plotT + plotB) / 2.0 + 4));
  g.ForeColor = QColor(0, 0, 0);
  plat::WaitMoreThan(180);
  if (offscreenpic3) g.DrawPicture(*offscreenpic3, 0, 0);
}

}  // namespace

namespace w2 {

void TransientKeys(Window2&) {
  using namespace Globals;
  endsound = false;
  if (Down(vk::Right)) TimeBaseCommand(true);
  if (Down(vk::Left)) TimeBaseCommand(false);
  if (Down(vk::Up) && Down(vk::S)) AmplitudeCommand(rangesnewindexhiab, hiampbase, true);
  if (Down(vk::Down) && Down(vk::S)) AmplitudeCommand(rangesnewindexhiab, hiampbase, false);
  if (Down(vk::Up) && Down(vk::I)) AmplitudeCommand(rangesnewindexloab, loampbase, true);
  if (Down(vk::Down) && Down(vk::I)) AmplitudeCommand(rangesnewindexloab, loampbase, false);
  endsound = true;
}

void FrequencyKeys(Window2& window) {
  using namespace Globals;
  endsound = false;
  if (Down(vk::Right) || Down(vk::Left)) {
    const std::int32_t decadesBefore = numdecades;
    const double minfrequencyBefore = minfrequency;
    if (SPlane()) {
      if (Down(vk::Right) && !KeyState::ShiftDown()) {
        if (numdecades < 6) ++numdecades;
        WaitForRelease(vk::Right);
      }
      if (Down(vk::Left) && !KeyState::ShiftDown()) {
        if (numdecades > 1) --numdecades;
        WaitForRelease(vk::Left);
      }
      if (Down(vk::Right) && KeyState::ShiftDown()) {
        if (minfrequency < 1000) minfrequency = minfrequency * 10;
        WaitForRelease(vk::Right);
      }
      if (Down(vk::Left) && KeyState::ShiftDown()) {
        if (minfrequency > 0.001) minfrequency = minfrequency / 10;
        WaitForRelease(vk::Left);
      }
    } else {
      if (Down(vk::Right) && !KeyState::ShiftDown()) {
        if (numdecades < 4) ++numdecades;
        WaitForRelease(vk::Right);
      }
      if (Down(vk::Left) && !KeyState::ShiftDown()) {
        if (numdecades > 1) --numdecades;
        WaitForRelease(vk::Left);
      }
      minfrequency = 1 / std::pow(10.0, numdecades);
      if ((Down(vk::Right) || Down(vk::Left)) && KeyState::ShiftDown()) FixedAxisNotice(window);
    }
    // The samples lie at the axis's frequencies: every trace is computed
    // anew. A recompute that is stopped takes the axis back with the traces.
    plat::LongWork work;
    w2::FREQUENCY05_DRAWRASTEROFFSCR();
    if (!w2::RecomputeFrequencyTraces()) {
      numdecades = decadesBefore;
      minfrequency = minfrequencyBefore;
      if (plat::QuitOrCloseWaiting()) {
        endsound = true;
        return;
      }
      w2::FREQUENCY05_DRAWRASTEROFFSCR();
    }
    RedrawFrequency();
  }
  if (Down(vk::Up) || Down(vk::Down)) {
    if (Down(vk::Up)) {
      if (numdecibels < 100) numdecibels += 20;
      else if (numdecibels < 200) numdecibels += 50;
      else if (numdecibels < 500) numdecibels += 100;
      WaitForRelease(vk::Up);
    }
    if (Down(vk::Down)) {
      if (numdecibels > 20 && numdecibels <= 100) numdecibels -= 20;
      else if (numdecibels > 100 && numdecibels <= 200) numdecibels -= 50;
      else if (numdecibels > 200 && numdecibels <= 500) numdecibels -= 100;
      WaitForRelease(vk::Down);
    }
    w2::FREQUENCY05_DRAWRASTEROFFSCR();
    RedrawFrequency();
  }
  endsound = true;
}

}  // namespace w2
