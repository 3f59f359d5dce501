// The response views of the plot window: the transient (step and impulse)
// and frequency (gain and phase) plots drawn for a gain picked on the locus.
//
// Every step is a free function in namespace w2 without parameters that reads
// and writes the Globals registers, as the rest of the plot window expects.
// Computing and drawing live in separate files; this header lists them all.
#pragma once

namespace w2 {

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
// A point with a coordinate that is not a number is never drawn.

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
/// A transient view rebuilt at the canvas's present size from the stored
/// traces (after a resize): frame on the canvas and in the picture, the
/// traces of the plane, the scales and the completion. Computes nothing.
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
/// A frequency view rebuilt at the canvas's present size from the stored
/// traces (after a resize): FREQUENCY05 to FREQUENCY08. Computes nothing.
void FrequencyRedraw();

// ---- both views --------------------------------------------------------------

/// The notice for a trace asked for beyond the fourth: Sound5, "MAXIMUM
/// NUMBER OF TRACES REACHED" in red on the window's surface for more than
/// 120 ticks, then that strip of the canvas repainted from offscreenpic3.
void MAXTRACES();

}  // namespace w2
