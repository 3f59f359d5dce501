// The scales of a response plot: the half-scales chosen when a trace is
// added, the steps the arrow keys take along the scale ladders, and the
// recompute of every stored trace when an axis outgrows its samples.
// Reached through response/Response.h.
#pragma once

#include <cstdint>

#include "response/Outcome.h"

namespace w2 {

// ---- scales chosen for a new trace ------------------------------------------

/// The amplitude half-scales after a transient trace was added: the largest
/// absolute step and impulse samples of the plot (reset for trace 1, the
/// first hundredth of each trace left out, NaN samples skipped) in
/// maxhiordinate / maxloordinate, then for each pane the smallest value of
/// ranges(0..109) that is at least 1.3 times its maximum, capped at 1e6, in
/// hiampbase / loampbase with its index in rangesnewindexhiab /
/// rangesnewindexloab. Reads tracecounter (1..4) and that trace's samples.
void TransientHalfScales();

/// The registers TransientHalfScales writes (maxhiordinate, maxloordinate,
/// hiampbase, loampbase, rangesnewindexhiab, rangesnewindexloab), kept as
/// they are when this is made; Restore puts them back, so that a new trace
/// dropped after its scales were chosen leaves the scales of the earlier ones.
class KeptHalfScales {
 public:
  KeptHalfScales();
  void Restore() const;

 private:
  double maxHigh_, maxLow_, high_, low_;
  std::int32_t highIndex_, lowIndex_;
};

/// The dB half-scale after a frequency trace was added: 20 when trace 1's
/// first magnitude is infinite; otherwise the largest absolute magnitude of
/// the plot (reset for trace 1, NaN skipped) in maxhiordinate, and the first
/// dbvalues(i) strictly above it (dbvalues(9) when none is) in numdecibels.
void FrequencyDecibelScale();

/// True when the step or the impulse samples of transient trace slot t
/// (1..4) hold no finite number where the half-scales are taken from (the
/// first hundredth left out): the simulation overflowed within its first
/// steps, and that pane would show nothing on a scale of zero.
bool NoFiniteSample(int t);

/// True when transient trace slot t holds, where the half-scales are taken
/// from (the first hundredth left out), a step or impulse sample that is not
/// finite or whose size passes the largest half-scale of the ladder
/// (ranges(109), 1e6): that part of the trace lies beyond every scale the
/// plot can take. Reads ranges.
bool TransientSampleBeyondTheScales(int t);

/// True when frequency trace slot t holds a magnitude that is not a number,
/// +inf or above the largest dB half-scale (dbvalues(9)), or a phase that is
/// not finite. A magnitude of -inf (a zero magnitude, drawn at the foot of
/// its pane) does not count. Reads dbvalues.
bool FrequencySampleBeyondTheScales(int t);

// ---- recomputing the stored traces ------------------------------------------

/// Every stored transient trace computed anew at its own gain over the
/// present time base: slots 1..tracecounter in order, each with k :=
/// tracegain(i), through TRANSIENT06_SCOMPTRACES (s-plane) or
/// TRANSIENT08_ZCOMPCLTF and TRANSIENT10_ZCOMPTRACES (z-plane).
/// Reads tracecounter, tracegain, inp(0,2) and what those steps read; writes
/// what they write.
/// Long work: a cancel, a quit or a window's close (plat::StopRequested) ends
/// the whole recompute at the next yield. It then returns false, and
/// tracecounter, tracegain, the four slots, k, time, angle, num, den, olnum
/// and olden are as they were before it started.
bool RecomputeTransientTraces();

/// The same for the frequency traces over the present axis, through
/// FREQUENCY03_SCOMPTRACES or FREQUENCY04_ZCOMPTRACES.
bool RecomputeFrequencyTraces();

// ---- ladder steps of the arrow keys -----------------------------------------

/// One step of the transient time base along the ladder, `step` indexes
/// (1, or 9 for a decade) longer or shorter, within the plane's limits (s:
/// indexes step..110 - step, z: 54 + step..87 - step before the step), then
/// the frame redrawn into offscreenpic3. A time base longer than any the
/// traces were computed for recomputes them all at their own gains; a
/// stopped recompute takes the whole step back (rangesnewindextb, timebase,
/// longesttimebase) and redraws the frame.
/// Stopped only when a quit or a close came meanwhile: nothing more may be
/// drawn. Otherwise the stored traces are ready to be drawn, and the outcome
/// is the word on the recomputed traces (JudgeRecomputedTraces), All when
/// nothing was recomputed.
TraceOutcome StepTimeBase(bool longer, int step);

/// One ladder step of an amplitude half-scale: `index` up or down within
/// 1..109 (1e-6 .. 1e6) and `half` := ranges(index).
void StepHalfScale(std::int32_t& index, double& half, bool larger);

/// One decade more or fewer on the frequency axis: numdecades within 1..6
/// (s-plane) or 1..4 (z-plane).
void StepDecades(bool more);

/// The s-plane frequency axis starting a decade higher or lower:
/// minfrequency within 0.001..1000 Hz.
void StepStartFrequency(bool higher);

/// The z-plane axis always ends at half the sampling frequency: minfrequency
/// := 10^-numdecades.
void SetSampledStartFrequency();

/// The frequency axis changed from (decadesBefore, minBefore): the frame
/// redrawn into offscreenpic3 and every trace computed anew at the axis's
/// frequencies. A stopped recompute puts the axis back with the traces and
/// redraws the frame. Stopped only when a quit or a close came meanwhile;
/// otherwise the word on the recomputed traces (All after a cancel).
TraceOutcome RescaleFrequencyAxis(std::int32_t decadesBefore, double minBefore);

/// One step of the dB half-scale along 20, 40, 60, 80, 100, 150, 200, 300,
/// 400, 500: numdecibels up or down, staying within 20..500.
void StepDecibels(bool larger);

}  // namespace w2
