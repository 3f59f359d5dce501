// The judgement of a new or recomputed response trace: the sequence of a
// click from the empty frame to the shown plot, and the words for samples
// that the plot cannot show.
#include "response/Outcome.h"

#include <algorithm>
#include <cmath>

#include "app/Globals.h"
#include "app/ViewState.h"
#include "platform/EventPump.h"
#include "response/Response.h"
#include "response/ResponseFrame.h"
#include "response/Traces.h"

namespace w2 {

QString NoFiniteResponseText() { return QStringLiteral("The closed loop has no finite response at this gain."); }

QString BeyondTheNumbersText() {
  return QStringLiteral("The response grows beyond the range of numbers at this gain.");
}

QString BeyondTheLargestScaleText(const QString& scale) {
  return QStringLiteral("The response grows beyond the largest scale (%1) at this gain.").arg(scale);
}

namespace {

// True when a sample of `samples` from index `from` on is not finite.
bool AnyNotFinite(const BoundedArray<double>& samples, int from) {
  for (int i = from; i <= samples.Ubound(); ++i)
    if (!std::isfinite(samples(i))) return true;
  return false;
}

// True when not one magnitude of frequency trace slot t could be computed: no
// sample of it has a point in either pane.
bool NoFrequencySampleComputed(int t) {
  const TraceSlot slot = Slot(t);
  for (int i = 0; i <= slot.stepMag.Ubound(); ++i)
    if (!std::isnan(slot.stepMag(i))) return false;
  return true;
}

// The outcome of a click whose trace cannot be shown: the registers the
// click changed are put back.
TraceOutcome NothingShows(const QString& why, int countBefore, double kBefore, bool polishedBefore) {
  Globals::tracecounter = countBefore;
  Globals::k = kBefore;
  Globals::kpolished = polishedBefore;
  return {Shows::Nothing, why};
}

}  // namespace

QString TransientBeyondTheScales(int t) {
  if (!TransientSampleBeyondTheScales(t)) return QString();
  const TraceSlot slot = Slot(t);
  if (AnyNotFinite(slot.stepMag, slot.stepMag.Ubound() / 100) || AnyNotFinite(slot.impPhs, slot.impPhs.Ubound() / 100))
    return BeyondTheNumbersText();
  // The largest half-scale as the pane's scale label writes it.
  return BeyondTheLargestScaleText(response::ShortLabel(Globals::ranges(109), QStringLiteral("#\\ E+")));
}

QString FrequencyBeyondTheScales(int t) {
  if (!FrequencySampleBeyondTheScales(t)) return QString();
  const TraceSlot slot = Slot(t);
  for (int i = 0; i <= slot.stepMag.Ubound(); ++i) {
    const double db = slot.stepMag(i);
    if (std::isnan(db) || (std::isinf(db) && db > 0)) return BeyondTheNumbersText();
  }
  if (AnyNotFinite(slot.impPhs, 0)) return BeyondTheNumbersText();
  return BeyondTheLargestScaleText(QString::number(Globals::dbvalues(9)) + QStringLiteral(" dB"));
}

TraceOutcome AddTransientTrace() {
  const double kBefore = Globals::k;
  const bool polishedBefore = Globals::kpolished;
  const int countBefore = Globals::tracecounter;
  TRANSIENT01_DRAWRASTERONSCR();
  TRANSIENT02_DRAWRASTEROFFSCR();
  {
    // One piece of long work: a cancel during the polish ends the simulation
    // that follows it at once.
    plat::LongWork work;
    if (Globals::SPlane()) {
      TRANSIENT03_SCOMPOLTF();
      TRANSIENT04_SPOLISHGAIN();
      TRANSIENT05_SCOMPTIMEBASE();
      TRANSIENT06_SCOMPTRACES();
    } else {
      TRANSIENT08_ZCOMPCLTF();
      TRANSIENT09_ZCOMPTIMEBASE();
      TRANSIENT10_ZCOMPTRACES();
    }
  }
  if (plat::QuitOrCloseWaiting()) return {Shows::Stopped, QString()};
  // No finite response (a polished gain may land exactly on an improper loop).
  if (Globals::tracecounter == countBefore)
    return NothingShows(NoFiniteResponseText(), countBefore, kBefore, polishedBefore);
  const int t = Globals::tracecounter;
  // The samples overflowed at once (a closed-loop pole far in the right half
  // plane): a pane would show nothing on a scale of zero.
  if (NoFiniteSample(t)) return NothingShows(BeyondTheNumbersText(), countBefore, kBefore, polishedBefore);
  const QString beyond = TransientBeyondTheScales(t);
  const KeptHalfScales scalesBefore;
  TransientHalfScales();
  if (beyond.isEmpty()) {
    DrawStoredTransientTraces();
    return {Shows::All, QString()};
  }
  // Samples past every scale (the response overflows part-way): what is
  // finite and within the scales is drawn as usual, if any of it shows.
  DrawStoredTransientTracesOffscreen();
  if (plat::QuitOrCloseWaiting()) return {Shows::Stopped, QString()};
  if (!TransientTraceShows(t)) {
    scalesBefore.Restore();
    return NothingShows(beyond, countBefore, kBefore, polishedBefore);
  }
  TRANSIENT13_BLIT();
  return {Shows::BeyondTheScales, beyond};
}

TraceOutcome AddFrequencyTrace() {
  const double kBefore = Globals::k;
  const bool polishedBefore = Globals::kpolished;
  const int countBefore = Globals::tracecounter;
  if (Globals::tracecounter == 0) FREQUENCY01_INITIALPARAMETERS();
  FREQUENCY05_DRAWRASTEROFFSCR();
  FREQUENCY02_COMPOLTF();
  if (Globals::SPlane()) FREQUENCY03_SCOMPTRACES();
  else FREQUENCY04_ZCOMPTRACES();
  if (plat::QuitOrCloseWaiting()) return {Shows::Stopped, QString()};
  // Only a system without poles gives no trace, and no press on a locus
  // reaches one.
  if (Globals::tracecounter == countBefore)
    return NothingShows(NoFiniteResponseText(), countBefore, kBefore, polishedBefore);
  // Not one sample could be computed (the loop's coefficients are past the
  // range of numbers): nothing would show, so the locus comes back, as after
  // a transient click.
  if (NoFrequencySampleComputed(Globals::tracecounter))
    return NothingShows(BeyondTheNumbersText(), countBefore, kBefore, polishedBefore);
  // A magnitude past every dB scale or not a number, or a phase that is not
  // finite: drawn as far as it goes. A finite phase always lies within its
  // pane, so the trace is kept.
  const QString beyond = FrequencyBeyondTheScales(Globals::tracecounter);
  FrequencyDecibelScale();
  DrawStoredFrequencyTraces();
  return {beyond.isEmpty() ? Shows::All : Shows::BeyondTheScales, beyond};
}

TraceOutcome JudgeRecomputedTraces(QString (*judge)(int)) {
  QString word;
  for (int t = 1; t <= std::min(static_cast<int>(Globals::tracecounter), 4); ++t) {
    const QString message = judge(t);
    if (message.isEmpty()) continue;
    // A sample that is not a number is the stronger word.
    if (word.isEmpty() || message == BeyondTheNumbersText()) word = message;
  }
  return {word.isEmpty() ? Shows::All : Shows::BeyondTheScales, word};
}

}  // namespace w2
