// Showing and closing the program's windows from another window: the input
// window (START, CLEAR, the Polynomial button, its menu items) and the plot
// window (its Help menu, its closing) open and close the others through these,
// so neither includes the others' headers.
#pragma once

namespace plat {
class Window;
}

namespace Windows {

/// Shows the Polynomial window within the given window.
void ShowPolynomialWindowWithin(plat::Window* parent);
/// Closes the Polynomial window when it is open.
void ClosePolynomialWindow();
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
