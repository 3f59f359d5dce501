// What the input window needs of the rest of the program, in one place: the
// menu bar and the miniature-plane picture, and the other windows
// that START, CLEAR, the Polynomial button and the menu items open or close.
#pragma once

#include <QImage>

namespace plat {
class Window;
}

namespace input {

/// Gives the window the program's menu bar and binds the input window's menu
/// handlers, in the order About, Load Inputs, Save Inputs, Random PZ, Help.
void AttachMenuBar(plat::Window* w);
/// Enables the six items the input window serves.
void EnableInputMenuItems(plat::Window* w);
/// The backdrop of the miniature plane.
const QImage& PlanePictureImage();

/// Shows the Polynomial window within the input window.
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

}  // namespace input
