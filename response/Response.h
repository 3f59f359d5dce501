// The response views of the plot window: the closed loop at a gain picked on
// the locus, its step and impulse responses and its frequency response.
//
// Every step is a free function in namespace w2 without parameters that
// exchanges its values through the Globals registers, as the rest of the plot
// window expects; each entry below says which registers it reads and which it
// leaves changed. The computing steps need no window: they run headless, yield
// through plat::Yield() and reach the plot window only through w2::Link()
// (locus/WindowLink.h), whose stand-ins do nothing when no window is open.
//
// Polynomial arrays (olnum, olden, clden) hold the constant term at index 1
// and the coefficient of the power i - 1 at index i; index 0 is not used.
//
// Computing and drawing live in separate files; this header lists them all,
// and brings in the scales (response/Rescale.h), the read-outs
// (response/Readout.h) and the judgement of what a trace shows
// (response/Outcome.h). The four trace slots are reached by number through
// response/Traces.h.
#pragma once

#include "response/Outcome.h"
#include "response/Readout.h"
#include "response/Rescale.h"

namespace w2 {

// ============================================================================
// Closed loop (computing; no window)
// ============================================================================

/// Open-loop polynomials of the s-plane transient response.
/// Reads m, a(1..m), n, b(1..n). Writes olnum(1..21) := monic N(s) of the
/// zeros and olden(1..21) := monic D(s) of the poles, zeros above the degree;
/// index 0 untouched, imaginary parts dropped.
void TRANSIENT03_SCOMPOLTF();

/// Closed-loop polynomials of the z-plane transient response at gain k.
/// Reads m, a, n, b, k, inp(0,3). Writes olnum(1..21) := k N(z) (entry 1 = k
/// without zeros) and olden(1..21) := D(z) + k N(z) for negative feedback
/// (inp(0,3) = -1) or D(z) - k N(z) for positive (+1), degree n. A leading
/// coefficient of 0 (as many zeros as poles, positive feedback, k = 1) is
/// passed on as it is: the long division refuses it.
void TRANSIENT08_ZCOMPCLTF();

/// Closed-loop poles at gain k: the roots of C = D + k N (negative feedback)
/// or D - k N (positive) from olden/olnum(1..n + 1).
/// Reads olden, olnum, n, k, inp(0,3). Writes clden, wr and wi (upper bound n).
///
/// True on success: wr/wi(1..n) hold every root in ascending order of real
/// part (stable), a complex pair with identical real parts and its negative
/// imaginary part first, the roots at the origin as exact zeros, real roots
/// with imaginary part exactly 0; clden(1..d + 1) holds C without its roots at
/// the origin (upper bound d + 1).
///
/// False when C has a leading coefficient of 0, or k or a coefficient is not
/// finite (wr/wi(1..n) all 0), or when the iteration does not split a block
/// within 30 sweeps (the roots found stay where the iteration left them,
/// unsorted, every other entry 0). Values of an earlier call never remain.
bool ROOTS();

// ============================================================================
// Transient data (computing; no window)
// ============================================================================

/// Gain polishing for a click on the imaginary axis of an s-plane system
/// without delay: the gain is bisected within 0.9 k .. 1.1 k until the
/// closed-loop pole nearest (MouseXloc, MouseYloc) lies within 1e-6 of the
/// axis.
/// Reads MouseXloc, MouseYloc, tau, k, n, olnum, olden, inp(0,3).
/// Writes k (the polished gain, or k as it came), kpolished, and through ROOTS
/// clden, wr, wi. Runs only when MouseXloc and tau are exactly 0. A polish in
/// which some trial gain found no pole within 1e5 of the click, or ROOTS
/// failed, is a failure.
void TRANSIENT04_SPOLISHGAIN();

/// s-plane time base of a new plot and the time step of every trace.
/// Reads tau, tracecounter, n, pie, k, olnum, olden, inp(0,3) (and ROOTS's
/// wr/wi when tau = 0). Writes ranges (filled once), timebase and
/// rangesnewindextb (first trace only: 4 pie/(smallest closed-loop |pole| +
/// 1e-3), or c tau, rounded up on the ladder), longesttimebase := timebase and
/// timestep := timebase * 1e-4 on every call; ROOTS runs on every call when
/// tau = 0.
void TRANSIENT05_SCOMPTIMEBASE();

/// s-plane step and impulse responses at gain k by simulation (two-step
/// Adams-Bashforth; with a delay line when tau is not 0), into slot
/// tracecounter + 1.
/// Reads n, m, olnum, olden, k, inp(0,3), tau, timestep, timebase, plotL,
/// plotwidth, boundaryB. Writes tracecounter, tracegain(t),
/// trace<t>step_mag, trace<t>imp_phs, timearray<t> and time; shows, moves and
/// hides the plot window's progress bar.
///
/// Adds no trace (nothing changed) with no poles, four traces, a closed loop
/// without a leading coefficient, a non-finite gain or coefficient, or a time
/// step or time base that is not positive and finite. A run longer than 10^6
/// passes takes the step timebase/10^6 instead (timestep is left as it is).
/// Long work: Ctrl+Period during the run ends it and the partial trace stays;
/// a quit or a close of the plot window (plat::QuitOrCloseWaiting) ends it
/// and adds no trace.
void TRANSIENT06_SCOMPTRACES();

/// z-plane time base of a new plot and the time step of every trace.
/// Reads tracecounter, tau, n, m, numdelaypoles. Writes timestep := 1 on every
/// call; for the first trace ranges (filled once), timebase (5 r with
/// r = n + numdelaypoles - m, 30 when r = 0, rounded up on the ladder),
/// rangesnewindextb and longesttimebase.
void TRANSIENT09_ZCOMPTIMEBASE();

/// z-plane impulse and step responses by long division of the closed loop
/// left by TRANSIENT08_ZCOMPCLTF, into slot tracecounter + 1.
/// Reads olnum, olden, m, n, k, timebase, timestep, tracecounter. Writes
/// tracecounter, tracegain(t), trace<t>imp_phs and trace<t>step_mag (upper
/// bound timebase/timestep + 2 + n - m, entries 1..n - m zero), and the step
/// polynomials z k N and (z - 1) den into olnum/olden where they fit (m, n
/// at most 19).
/// Adds no trace with four traces, a denominator without a leading
/// coefficient, a non-finite gain or coefficient, or a time step or time base
/// that is not positive and finite, nor when a quit or a close comes during
/// the division (which then ends at once).
void TRANSIENT10_ZCOMPTRACES();

/// Calls of ROOTS since the program started (tests and benchmarks).
long RootsCalls();
/// Counted passes of the last polish that got as far as bisecting (tests).
int LastPolishPasses();

// ============================================================================
// Frequency data (computing; no window)
// ============================================================================

/// Parameters of a new frequency plot.
/// Reads boundaryL, boundaryR, inp(0,2). Writes numfrequencies :=
/// (boundaryR - boundaryL) - 46, numdecades := 2, minfrequency (1 Hz in the
/// s-plane, 0.01 of half the sampling frequency in the z-plane) and
/// dbvalues(0..9) := 20, 40, 60, 80, 100, 150, 200, 300, 400, 500.
void FREQUENCY01_INITIALPARAMETERS();

/// Open-loop polynomials of the frequency response, exactly as
/// TRANSIENT03_SCOMPOLTF forms them.
/// Reads m, a, n, b. Writes olnum(1..21), olden(1..21).
void FREQUENCY02_COMPOLTF();

/// s-plane closed-loop frequency response at gain k, with the delay, into
/// slot tracecounter + 1: magnitude in dB and phase in degrees (-180..180, not
/// unwrapped) at numfrequencies + 1 frequencies spread over numdecades decades
/// from minfrequency Hz.
/// Reads n, m, olnum, olden, k, tau, inp(0,3), numfrequencies, numdecades,
/// minfrequency, pie, tracecounter. Writes tracecounter, tracegain(t),
/// trace<t>step_mag (dB), trace<t>imp_phs (degrees), num, den, angle.
/// Nothing changes with no poles or four traces. A zero magnitude is stored
/// as -inf dB, a zero denominator as +inf, 0/0 as NaN. Moduli whose squares
/// leave the range of doubles still give the response's own dB; a sample
/// whose N or denominator is not finite is NaN in both arrays.
void FREQUENCY03_SCOMPTRACES();

/// z-plane closed-loop frequency response at gain k on the unit circle, into
/// slot tracecounter + 1, as FREQUENCY03_SCOMPTRACES (minfrequency in units of
/// half the sampling frequency; tau is not read: the delay is among the poles).
void FREQUENCY04_ZCOMPTRACES();

// ============================================================================
// Drawing steps
// ============================================================================
//
// They draw into Globals::offscreenpic3 (and, for the on-screen frame and the
// completions, onto the canvas handed over with w2::SetCanvas) in canvas
// pixel coordinates, read the stored traces and never change them. The
// geometry registers boundaryL..loplotheight are set by the frame steps from
// the canvas's size (without a canvas: offscreenpic3's size less 3); every
// later step of the same rebuild reads them. Each loop yields once a pass.
// A point with a coordinate that is not a number is never drawn. The trace
// drawers walk slots 1..tracecounter and never go beyond slot 4.

// ---- transient plot --------------------------------------------------------

/// The empty two-pane frame on the canvas: sets the thirteen geometry
/// registers and draws background, strips, outline, pane fills, grid and pane
/// outlines.
void TRANSIENT01_DRAWRASTERONSCR();
/// The same frame into offscreenpic3 (sizes still from the canvas).
void TRANSIENT02_DRAWRASTEROFFSCR();
/// s-plane traces: every step trace (tracecounter of them) in the upper
/// pane, then every impulse trace in the lower pane, each a polyline through
/// its samples at the times of its timearray, clipped to its pane and cut at
/// the end of the time axis. Writes hor, ver, horprev, verprev and time.
void TRANSIENT07_SDRAWTRACESOFFSCR();
/// z-plane traces: staircases (held level, riser, 5x5 dot strictly inside
/// the pane) for samples 1..timebase/timestep + 1; a step row goes no lower
/// than loplotT, an impulse row no higher than hiplotB. Writes hor, ver,
/// horprev, verprev and time.
void TRANSIENT11_ZDRAWTRACESOFFSCR();
/// Repaints the strip above the frame, the margins and the gap between the
/// panes, redraws the outlines and writes the time and amplitude scales and
/// the pane titles (Geneva 9) from timebase, hiampbase, loampbase, inp(0,2).
void TRANSIENT12_DRAWSCALESOFFSCR();
/// Completion of a transient display: offscreenpic3 onto the canvas,
/// transient_exist true, locus_exist false, gainrecord(tracecounter) written,
/// the gain list redrawn, Sound1 and a short pause when endsound is set, and
/// the menus' enabling refreshed.
void TRANSIENT13_BLIT();
/// The stored transient traces drawn over the frame already in
/// offscreenpic3 at the present scales, and shown: the traces of the plane
/// (TRANSIENT07 or TRANSIENT11), the scales (TRANSIENT12) and the completion
/// (TRANSIENT13). Computes nothing. A new trace, a rescale and a rebuild all
/// end with it.
void DrawStoredTransientTraces();
/// The same without the completion: the traces and the scales drawn into
/// offscreenpic3, nothing shown.
void DrawStoredTransientTracesOffscreen();
/// True when a pixel of trace t's colour lies within either pane of
/// offscreenpic3 once the traces and the scales are drawn there: some of
/// trace t shows. False without the picture or for t outside 1..4.
bool TransientTraceShows(int t);
/// A transient view rebuilt at the canvas's present size (after a resize):
/// the frame drawn afresh on the canvas and in the picture, then
/// DrawStoredTransientTraces.
void TransientRedraw();

// ---- frequency plot ---------------------------------------------------------

/// The frequency plot's frame into offscreenpic3: the common frame, the
/// decade grid over numdecades decades, gain lines in tenths and phase lines
/// in twelfths, pane outlines. Writes the geometry and distance.
void FREQUENCY05_DRAWRASTEROFFSCR();
/// Magnitude (dB, half-scale numdecibels) and phase (degrees, half-scale
/// 180) curves of every trace over samples 0..numfrequencies, or the flat
/// 0 dB and 0 degree lines when trace 1's first magnitude is infinite.
/// Resizes and fills freqxcoord; writes hor, ver, horprev, verprev.
void FREQUENCY06_DRAWTRACESOFFSCR();
/// Repaints the margins, redraws the outlines and writes the dB and phase
/// scales, the decade labels of the plane and "Frequency (Hz)".
void FREQUENCY07_DRAWSCALESOFFSCR();
/// Completion of a frequency display: as TRANSIENT13_BLIT, with
/// frequency_exist set in place of transient_exist.
void FREQUENCY08_BLIT();
/// The stored frequency traces drawn over the frame already in offscreenpic3
/// at the present scales, and shown: FREQUENCY06 to FREQUENCY08. Computes
/// nothing. A new trace, a rescale and a rebuild all end with it.
void DrawStoredFrequencyTraces();
/// A frequency view rebuilt at the canvas's present size (after a resize or
/// a change of the dB half-scale): the frame drawn afresh in the picture
/// (FREQUENCY05), then DrawStoredFrequencyTraces.
void FrequencyRedraw();
/// The notice of a sampled-data frequency plot whose axis a key tried to
/// move: "MAX FREQUENCY FIXED AT Fs/2 FOR SAMPLED DATA SYSTEMS" in red
/// across the canvas for more than 180 ticks, then the canvas repainted from
/// offscreenpic3. Long work while it shows: a quit or a close ends the wait.
void FixedAxisNotice();

// ---- both views --------------------------------------------------------------

/// The notice for a trace asked for beyond the fourth: Sound5, "MAXIMUM
/// NUMBER OF TRACES REACHED" in red on the window's surface for more than
/// 120 ticks, then that strip of the canvas repainted from offscreenpic3.
/// Long work while it shows: a quit or a close ends the wait.
void MAXTRACES();

}  // namespace w2
