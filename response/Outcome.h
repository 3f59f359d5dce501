// What a response plot shows of a trace once it is computed and drawn, and
// what the user is told about the rest. One judgement serves a click that adds
// a trace and a key that recomputes the stored ones, in both views. Reached
// through response/Response.h.
#pragma once

#include <QString>

namespace w2 {

/// What is left to see after a trace was added or the traces recomputed.
enum class Shows {
  All,               ///< every sample is a number within the scales
  BeyondTheScales,   ///< drawn as far as the samples go; the message says why the rest is missing
  Nothing,           ///< no trace was added (or it was dropped); the message explains
  Stopped            ///< a quit or a close came meanwhile: nothing more may be drawn
};

struct TraceOutcome {
  Shows shows = Shows::All;
  QString message;  ///< what the user is told; empty when nothing needs saying
};

/// "The closed loop has no finite response at this gain."
QString NoFiniteResponseText();
/// "The response grows beyond the range of numbers at this gain.": a sample
/// that is not a number (the response left the range of Doubles).
QString BeyondTheNumbersText();
/// "The response grows beyond the largest scale (<scale>) at this gain.": a
/// finite sample past the largest scale the plot can take.
QString BeyondTheLargestScaleText(const QString& scale);

/// The message for the samples of transient trace slot t that cannot be
/// drawn, looked at where the half-scales are taken from (the first
/// hundredth left out): BeyondTheNumbersText when one is not finite, else
/// BeyondTheLargestScaleText("1 E+6") when one passes ranges(109); empty
/// when every sample lies within the scales.
QString TransientBeyondTheScales(int t);

/// The same for frequency trace slot t: a magnitude that is not a number or
/// +inf, or a phase that is not finite, says BeyondTheNumbersText; a finite
/// magnitude above dbvalues(9) says BeyondTheLargestScaleText("500 dB"). A
/// zero magnitude (-inf dB) says nothing.
QString FrequencyBeyondTheScales(int t);

/// A new transient trace at gain k, judged and shown: the empty frame on the
/// canvas and in offscreenpic3, the computation of the plane (s: TRANSIENT03
/// to TRANSIENT06 as one piece of long work; z: TRANSIENT08 to TRANSIENT10),
/// then
/// - Nothing (NoFiniteResponseText) when the computation added no trace;
/// - Nothing (BeyondTheNumbersText) when no step or no impulse sample is
///   finite where the scales are taken from;
/// - otherwise the half-scales (TransientHalfScales) and the traces drawn:
///   All, shown; BeyondTheScales with the message of TransientBeyondTheScales,
///   shown, when some of the new trace still shows in a pane; Nothing with
///   that message when none of it does, the half-scales put back.
/// Nothing puts tracecounter, k and kpolished back as they were (the window
/// shows the locus again); Stopped when a quit or a close came, with nothing
/// more drawn.
TraceOutcome AddTransientTrace();

/// A new frequency trace at gain k, the same way: FREQUENCY01 for a new plot,
/// the frame (FREQUENCY05), FREQUENCY02 and the computation of the plane;
/// Nothing (NoFiniteResponseText) when no trace was added; Nothing
/// (BeyondTheNumbersText) when not one magnitude could be computed, so that no
/// sample would have a point; otherwise the dB scale (FrequencyDecibelScale)
/// and every trace drawn and shown, All or BeyondTheScales with the message of
/// FrequencyBeyondTheScales (a finite phase always lies within its pane, so
/// some of the trace shows).
TraceOutcome AddFrequencyTrace();

/// The word after the stored traces were recomputed: BeyondTheScales when a
/// slot 1..tracecounter has samples beyond the scales (BeyondTheNumbersText
/// when any trace has a sample that is not a number, else the largest-scale
/// text), otherwise All. `judge` is TransientBeyondTheScales or
/// FrequencyBeyondTheScales.
TraceOutcome JudgeRecomputedTraces(QString (*judge)(int));

}  // namespace w2
