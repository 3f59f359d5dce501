// The plot window: the window in which the root locus and the response plots
// are shown.
//
// So far this class holds the window's life only: its accessor, its opening
// (title, centring, the large size) and its closing, which hands the inputs
// back to the input window. The form's controls, the canvas with its paint
// dispatch and the commands are added to this same class by the plot
// window's own code.
#pragma once

#include "platform/SingleInstance.h"
#include "platform/Window.h"

class Window2 : public plat::Window, public plat::SingleInstance<Window2> {
  Q_OBJECT

 public:
  ~Window2() override;

  void Event_Open() override;
  void Event_Close() override;

 private:
  friend class plat::SingleInstance<Window2>;
  Window2();
};
