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

}  // namespace testsupport
