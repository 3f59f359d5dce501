// The scales of a response plot and their changes. A new trace sets the
// half-scales from its samples; the arrow keys step the time base, the
// half-scales and the frequency axis along their ladders. When an axis
// outgrows the stored samples every trace is recomputed in its slot, one by
// one; a request to stop (the user's cancel, a quit, a window closing) ends
// the whole recompute, not only the trace under way, and puts back every
// register it had changed, so a stopped rescale leaves the plot as it was and
// no trace half-added.
#include "response/Rescale.h"

#include <array>
#include <cmath>
#include <limits>

#include "app/Globals.h"
#include "app/ViewState.h"
#include "platform/EventPump.h"
#include "response/Response.h"
#include "response/Traces.h"

namespace w2 {

namespace {

// The registers the computing steps write while traces are recomputed.
class TraceRegisters {
 public:
  TraceRegisters()
      : count_(Globals::tracecounter),
        gains_(Globals::tracegain),
        k_(Globals::k),
        time_(Globals::time),
        angle_(Globals::angle),
        num_(Globals::num),
        den_(Globals::den),
        olnum_(Globals::olnum),
        olden_(Globals::olden) {
    for (int t = 1; t <= 4; ++t) {
      const TraceSlot s = Slot(t);
      slots_[t - 1] = {s.stepMag, s.impPhs, s.time};
    }
  }

  void Restore() const {
    Globals::tracecounter = count_;
    Globals::tracegain = gains_;
    Globals::k = k_;
    Globals::time = time_;
    Globals::angle = angle_;
    Globals::num = num_;
    Globals::den = den_;
    Globals::olnum = olnum_;
    Globals::olden = olden_;
    for (int t = 1; t <= 4; ++t) {
      TraceSlot s = Slot(t);
      s.stepMag = slots_[t - 1].stepMag;
      s.impPhs = slots_[t - 1].impPhs;
      s.time = slots_[t - 1].time;
    }
  }

 private:
  struct Arrays {
    BoundedArray<double> stepMag, impPhs, time;
  };
  std::int32_t count_;
  BoundedArray<double> gains_;
  double k_, time_, angle_, num_, den_;
  BoundedArray<double> olnum_, olden_;
  std::array<Arrays, 4> slots_;
};

// Recomputes slots 1..tracecounter with `compute`, which adds the trace of
// gain k in slot tracecounter + 1. False, with everything put back, when a
// stop was asked for.
template <class Compute>
bool Recompute(Compute compute) {
  plat::LongWork work;
  const TraceRegisters before;
  const int count = Globals::tracecounter;
  Globals::tracecounter = 0;
  for (int i = 1; i <= count; ++i) {
    Globals::k = Globals::tracegain(i);
    compute();
    // The stop is looked at after each trace as well: a trace step that does
    // not poll it by itself still ends the recompute once it returns.
    if (plat::StopRequested()) {
      before.Restore();
      return false;
    }
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Scales chosen for a new trace
// ---------------------------------------------------------------------------

namespace {

// Raises `max` to the largest |sample| from index `from` on; NaN samples are
// passed over (a NaN never compares greater).
void GrowMaximum(double& max, const BoundedArray<double>& samples, int from) {
  for (int i = from; i <= samples.Ubound(); ++i) {
    const double v = std::fabs(samples(i));
    if (v > max) max = v;
  }
}

// The smallest ladder value at indexes 0..109 that is at least 1.3 times
// `maximum`, capped at the value of index 109.
void LadderHalfScale(double maximum, double& half, std::int32_t& index) {
  half = 1.3 * maximum;
  for (int i = 0; i <= 109; ++i) {
    if (Globals::ranges(i) >= half) {
      half = Globals::ranges(i);
      index = i;
      return;
    }
  }
  half = Globals::ranges(109);
  index = 109;
}

}  // namespace

void TransientHalfScales() {
  const int t = Globals::tracecounter;
  if (t < 1 || t > 4) return;
  if (t == 1) {
    Globals::maxhiordinate = 0.0;
    Globals::maxloordinate = 0.0;
  }
  const TraceSlot slot = Slot(t);
  GrowMaximum(Globals::maxhiordinate, slot.stepMag, slot.stepMag.Ubound() / 100);
  GrowMaximum(Globals::maxloordinate, slot.impPhs, slot.impPhs.Ubound() / 100);
  LadderHalfScale(Globals::maxhiordinate, Globals::hiampbase, Globals::rangesnewindexhiab);
  LadderHalfScale(Globals::maxloordinate, Globals::loampbase, Globals::rangesnewindexloab);
}

void FrequencyDecibelScale() {
  const int t = Globals::tracecounter;
  if (t < 1 || t > 4) return;
  if (std::isinf(Globals::trace1step_mag(0))) {
    Globals::numdecibels = 20;
    return;
  }
  if (t == 1) Globals::maxhiordinate = 0.0;
  GrowMaximum(Globals::maxhiordinate, Slot(t).stepMag, 0);
  int i = 0;
  while (i < 9 && !(Globals::dbvalues(i) > Globals::maxhiordinate)) ++i;
  Globals::numdecibels = Globals::dbvalues(i);
}

KeptHalfScales::KeptHalfScales()
    : maxHigh_(Globals::maxhiordinate),
      maxLow_(Globals::maxloordinate),
      high_(Globals::hiampbase),
      low_(Globals::loampbase),
      highIndex_(Globals::rangesnewindexhiab),
      lowIndex_(Globals::rangesnewindexloab) {}

void KeptHalfScales::Restore() const {
  Globals::maxhiordinate = maxHigh_;
  Globals::maxloordinate = maxLow_;
  Globals::hiampbase = high_;
  Globals::loampbase = low_;
  Globals::rangesnewindexhiab = highIndex_;
  Globals::rangesnewindexloab = lowIndex_;
}

bool NoFiniteSample(int t) {
  const TraceSlot slot = Slot(t);
  for (const BoundedArray<double>* samples : {&slot.stepMag, &slot.impPhs}) {
    bool finite = false;
    for (int i = samples->Ubound() / 100; i <= samples->Ubound() && !finite; ++i)
      finite = std::isfinite((*samples)(i));
    if (!finite) return true;
  }
  return false;
}

namespace {

// True when a sample of `samples` from index `from` on is not finite or
// lies beyond `largest` in size.
bool AnyBeyond(const BoundedArray<double>& samples, int from, double largest) {
  for (int i = from; i <= samples.Ubound(); ++i) {
    const double v = samples(i);
    if (!std::isfinite(v) || std::fabs(v) > largest) return true;
  }
  return false;
}

}  // namespace

bool TransientSampleBeyondTheScales(int t) {
  const TraceSlot slot = Slot(t);
  const double largest = Globals::ranges(109);
  return AnyBeyond(slot.stepMag, slot.stepMag.Ubound() / 100, largest) ||
         AnyBeyond(slot.impPhs, slot.impPhs.Ubound() / 100, largest);
}

bool FrequencySampleBeyondTheScales(int t) {
  const TraceSlot slot = Slot(t);
  const double largest = Globals::dbvalues(9);
  for (int i = 0; i <= slot.stepMag.Ubound(); ++i) {
    const double db = slot.stepMag(i);
    // A zero magnitude (-inf dB) is drawn at the foot of its pane.
    if (std::isnan(db) || db > largest) return true;
  }
  return AnyBeyond(slot.impPhs, 0, std::numeric_limits<double>::infinity());
}

// ---------------------------------------------------------------------------
// Recomputing the stored traces
// ---------------------------------------------------------------------------

bool RecomputeTransientTraces() {
  if (Globals::SPlane()) return Recompute([] { TRANSIENT06_SCOMPTRACES(); });
  return Recompute([] {
    TRANSIENT08_ZCOMPCLTF();
    TRANSIENT10_ZCOMPTRACES();
  });
}

bool RecomputeFrequencyTraces() {
  if (Globals::SPlane()) return Recompute([] { FREQUENCY03_SCOMPTRACES(); });
  return Recompute([] { FREQUENCY04_ZCOMPTRACES(); });
}

// ---------------------------------------------------------------------------
// Ladder steps of the arrow keys
// ---------------------------------------------------------------------------

TraceOutcome StepTimeBase(bool longer, int step) {
  const bool s = Globals::SPlane();
  // Highest and lowest index from which one more step may be taken.
  const int top = s ? 110 - step : 87 - step;
  const int bottom = s ? step : 54 + step;
  const std::int32_t indexBefore = Globals::rangesnewindextb;
  const double timebaseBefore = Globals::timebase;
  const double longestBefore = Globals::longesttimebase;
  if (longer && Globals::rangesnewindextb < top) Globals::rangesnewindextb += step;
  if (!longer && Globals::rangesnewindextb > bottom) Globals::rangesnewindextb -= step;
  Globals::timebase = Globals::ranges(Globals::rangesnewindextb);
  TRANSIENT02_DRAWRASTEROFFSCR();
  if (longer && Globals::longesttimebase < Globals::timebase) {
    Globals::longesttimebase = Globals::timebase;
    if (RecomputeTransientTraces()) return JudgeRecomputedTraces(TransientBeyondTheScales);
    Globals::rangesnewindextb = indexBefore;
    Globals::timebase = timebaseBefore;
    Globals::longesttimebase = longestBefore;
    if (plat::QuitOrCloseWaiting()) return {Shows::Stopped, QString()};
    TRANSIENT02_DRAWRASTEROFFSCR();
  }
  return {Shows::All, QString()};
}

void StepHalfScale(std::int32_t& index, double& half, bool larger) {
  if (larger && index < 109) ++index;
  if (!larger && index > 1) --index;
  half = Globals::ranges(index);
}

void StepDecades(bool more) {
  const int most = Globals::SPlane() ? 6 : 4;
  if (more && Globals::numdecades < most) ++Globals::numdecades;
  if (!more && Globals::numdecades > 1) --Globals::numdecades;
}

void StepStartFrequency(bool higher) {
  if (higher && Globals::minfrequency < 1000) Globals::minfrequency = Globals::minfrequency * 10;
  if (!higher && Globals::minfrequency > 0.001) Globals::minfrequency = Globals::minfrequency / 10;
}

void SetSampledStartFrequency() { Globals::minfrequency = 1 / std::pow(10.0, Globals::numdecades); }

TraceOutcome RescaleFrequencyAxis(std::int32_t decadesBefore, double minBefore) {
  FREQUENCY05_DRAWRASTEROFFSCR();
  if (RecomputeFrequencyTraces()) return JudgeRecomputedTraces(FrequencyBeyondTheScales);
  Globals::numdecades = decadesBefore;
  Globals::minfrequency = minBefore;
  if (plat::QuitOrCloseWaiting()) return {Shows::Stopped, QString()};
  FREQUENCY05_DRAWRASTEROFFSCR();
  return {Shows::All, QString()};
}

void StepDecibels(bool larger) {
  std::int32_t& db = Globals::numdecibels;
  if (larger) {
    if (db < 100) db += 20;
    else if (db < 200) db += 50;
    else if (db < 500) db += 100;
  } else {
    if (db > 20 && db <= 100) db -= 20;
    else if (db > 100 && db <= 200) db -= 50;
    else if (db > 200 && db <= 500) db -= 100;
  }
}

}  // namespace w2
