/*
 * Connects the input window to the menu bar and to the other windows. Each Show call goes through
 * `instance()`, which creates the window on first use. Each Close call uses `existing()`, so it
 * does nothing when that window is not open and never creates one just to close it.
 */
#include "input/OtherWindows.h"

#include "app/Menu.h"
#include "app/Resources.h"
#include "input/Window1.h"
#include "platform/Window.h"

#include "help/Window3.h"
#include "help/Window5.h"
#include "help/Window6.h"
#include "plot/Window2.h"
#include "poly/Window4.h"

namespace input {

// The cast assumes `w` is a `Window1`; each menu handler forwards that window's action result.
void AttachMenuBar(plat::Window* w) {
  w->SetMenuBar(Menu::instance().CreateBar());
  auto* w1 = static_cast<Window1*>(w);
  w->AddMenuHandler(QStringLiteral("AppleAboutKeldra"), [w1] { return w1->_AppleAboutKeldra_Action(); });
  w->AddMenuHandler(QStringLiteral("FileLoadInputs"), [w1] { return w1->_FileLoadInputs_Action(); });
  w->AddMenuHandler(QStringLiteral("FileSaveInputs"), [w1] { return w1->_FileSaveInputs_Action(); });
  w->AddMenuHandler(QStringLiteral("FileRandomPZ"), [w1] { return w1->_FileRandomPZ_Action(); });
  w->AddMenuHandler(QStringLiteral("HelpKeldraHelp"), [w1] { return w1->_HelpKeldraHelp_Action(); });
}

// Enables the six menu items that belong to the input window.
void EnableInputMenuItems(plat::Window*) {
  Menu::AppleAboutKeldra().Enable();
  Menu::FileLoadInputs().Enable();
  Menu::FileSaveInputs().Enable();
  Menu::FileRandomPZ().Enable();
  Menu::FileQuit().Enable();
  Menu::HelpKeldraHelp().Enable();
}

const QImage& PlanePictureImage() { return Resources::PlanePicture(); }

void ShowPolynomialWindowWithin(plat::Window* parent) {
  Window4::instance().ShowWithin(parent);
}

void ClosePolynomialWindow() {
  if (Window4* w = Window4::existing()) w->Close();
}

void CloseGainFlagsDialog() {
  if (Window3* w = Window3::existing()) w->Close();
}

void CloseAboutBox() {
  if (Window5* w = Window5::existing()) w->Close();
}

void ShowPlotWindow() {
  Window2::instance().Show();
}

void ShowAboutBox() {
  Window5::instance().Show();
}

void ShowHelpViewer() {
  Window6::instance().Show();
}

}  // namespace input
