/*
 * Forwards each request to a window class: a show goes through instance(), while a close first
 * asks existing() and calls Close() only on a window it returns, so closing never creates a window
 * that is not there.
 */
#include "app/Windows.h"

#include "help/Window3.h"
#include "help/Window5.h"
#include "help/Window6.h"
#include "platform/Window.h"
#include "plot/Window2.h"
#include "poly/Window4.h"

namespace Windows {

void ShowPolynomialWindowWithin(plat::Window* parent) {
  Window4::instance().ShowWithin(parent);
}

void ClosePolynomialWindow() {
  if (Window4* w = Window4::existing()) w->Close();
}

void ShowGainFlagsDialog() {
  Window3::instance().Show();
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

}  // namespace Windows
