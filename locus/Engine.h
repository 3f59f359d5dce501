// The root-locus engine: the plot window's tracing steps.
//
// Every step is a free function in namespace w2 without parameters (except
// GAIN) that exchanges its values through the Globals registers, as the rest
// of the plot window expects. The engine runs without a window: MAIN draws
// onto the canvas surface handed over by SetCanvas (none: pictures only) and
// into Globals::offscreenpic1/2; it reaches the plot window only through
// Link() (locus/WindowLink.h).
#pragma once

#include "locus/Targets.h"

namespace w2 {

// ---- angles and the angle condition ----------------------------------------
void CALCPIE();      // pie := 4*atan(1)
void ARCTAN();       // angle := full-circle arctangent of num over den, in (-pie, pie]
void REDUCE();       // angle folded into [-pie, pie]; non-finite passes through
void PHASE();        // phi := angle-condition error at (sigma, omega)
void SLOPEANGLE();   // psi := locus direction of growing K at (sigma, omega)
void COORDINATES();  // (sigma, omega) := (sigma0, omega0) + delta*(cos psi, sin psi)

// ---- gain ------------------------------------------------------------------
/// K = 1/|G(s) e^(-s tau)| at s = sigma + j omega; also stored in Globals::k.
double GAIN(double sigma, double omega);
/// The same value computed without touching any register (for the off-screen
/// twin and for callers that must not disturb the tracer).
double GainAt(double sigma, double omega);

// ---- pole and zero tables --------------------------------------------------
void GETPZ();
void ORDERLEVEL();

// ---- starts, Newton correction, break points, entry points -----------------
void STARTPOINT_POLE();
void STARTANGLE_POLE();
void STARTPOINT_BOUNDARY();
void STARTANGLE_BOUNDARY();
void STARTPOINT_BREAK();
void STARTANGLE_BREAK();
void VECTOR();
void NEWTRAPH();
void BREAKSEARCH();
void BREAKINANGLE();
void BREAKOUTANGLE();
void MISSEDBREAKLIST();
void CROSSINGPOINTS();

// ---- locus segments --------------------------------------------------------
void DRAW();
void TERMINATE();
void DRAWENDS();

// ---- the driver ------------------------------------------------------------
void MAIN();
void SYNCSOUND();

/// The whole branch loop (every pole, entry-point and pending break-point
/// branch, traced step by step). Written once for both kinds of target:
/// on screen (canvas + both pictures) and off screen (both pictures only).
/// Returns false when it stopped early (nothing more may be drawn): the user
/// cancelled, the program is quitting or the window is closing
/// (plat::StopRequested, polled once a step).
bool TraceAllBranches(bool onScreen);

/// Book-keeping values of a break-point row (column 1 of Globals::breaklist).
inline constexpr double kBreakFree = 0.0;
inline constexpr double kBreakPending = 1.0;
inline constexpr double kBreakStarted = 2.0;  // its other branch has been started

/// Passes after which one branch is given up (ends without a closing segment).
inline constexpr int kMaxPassesPerBranch = 20000;

/// Rows of Globals::b that entry points may use (tests lower it).
void SetEntryRowLimit(int lastRow);  // default 200

/// Passes the last traced branches needed (for benchmarks and tests).
int LastRunMaxPasses();

}  // namespace w2
