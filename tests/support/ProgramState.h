// Puts the program back the way a fresh test program finds it, for tests that
// open real windows or start the program: every test program runs its tests
// one after another in one process, in any order.
#pragma once

namespace testsupport {

/// Closes every open program window (the input window's closing then does not
/// ask to quit), runs the deferred deletes, empties the input gate and clears
/// its cancel and quit requests, drops the quit hook, releases held keys and
/// returns the window-tracking flags (active window, START pressed) to their
/// start values.
void CloseWindowsAndResetState();

/// Everything a fresh program starts with, for the end (and start) of a test
/// that opens real windows: CloseWindowsAndResetState(), then the plot steps
/// back to the real ones, no alert sound, the shared arrays, pictures and
/// alert record released and created anew, and every shared scalar back to
/// zero, false, the empty text or black. The service doubles a test installs
/// are its own to remove.
void ResetProgramState();

}  // namespace testsupport
