// Showing and closing the program's windows from another window: the input
// window (START, CLEAR, the Polynomial button, its About and Help items) and
// the plot window (its Tools > Gain Flags, About and Help items, its closing)
// open and close the Polynomial window, the Gain Flags dialog, the About box,
// the help viewer and the plot window through these, so neither includes
// those windows' headers. The input window itself is reached through its own
// header: the plot window shows it again when it closes, and the Polynomial
// window and the About box read its place on the screen.
#pragma once

namespace plat {
class Window;
}

namespace Windows {

/// Shows the Polynomial window within the given window.
void ShowPolynomialWindowWithin(plat::Window* parent);
/// Closes the Polynomial window when it is open.
void ClosePolynomialWindow();
/// Shows the Gain Flags dialog (created, placed and shown when none is open;
/// an open one is only brought forward).
void ShowGainFlagsDialog();
/// Closes the Gain Flags dialog when it is open.
void CloseGainFlagsDialog();
/// Closes the About box when it is open.
void CloseAboutBox();
/// Shows the plot window (creating it when none is open).
void ShowPlotWindow();
/// Shows the About box and the help viewer (each created when none exists).
void ShowAboutBox();
void ShowHelpViewer();

}  // namespace Windows
