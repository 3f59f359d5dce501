// The Gain Flags dialog: a small modeless window in which the user gives the
// loop gain at which the root-locus plot marks every branch with a flag.
//
// The plot window's Tools > Gain Flags sets Globals::gainflag_selected and
// calls Windows::ShowGainFlagsDialog(): the first call builds the dialog,
// places it over the plot frame (Event_Open) and shows it; a later call while
// it is open only brings it forward (not placed again, its text kept).
//
// OK stores Val(text) in Globals::kdef, closes the dialog, clears
// Globals::locus_exist and asks the plot window for a whole repaint, whose
// canvas paint recomputes the locus with the flags. Cancel clears
// Globals::gainflag_selected and closes the dialog. The dialog has no close
// box; Esc and a close request from the window system do nothing. The plot
// window's closing closes it (Windows::CloseGainFlagsDialog()).
#pragma once

#include <QPoint>
#include <QString>

#include "platform/EditField.h"
#include "platform/SingleInstance.h"
#include "platform/Window.h"

class QLabel;
class QPushButton;

class Window3 : public plat::Window, public plat::SingleInstance<Window3> {
  Q_OBJECT

 public:
  // instance(): the open dialog, or a new one built, placed and shown;
  // existing(): the open dialog, or null (plat::SingleInstance).

  ~Window3() override;

  static constexpr int kWidth = 216;
  static constexpr int kHeight = 180;

  // ---- controls, in creation order ----
  QLabel* StaticText1 = nullptr;
  QLabel* StaticText3 = nullptr;
  plat::EditField* EditField1 = nullptr;
  QPushButton* PushButton1 = nullptr;  ///< OK, the default button
  QPushButton* PushButton2 = nullptr;  ///< Cancel

  // ---- handlers ----
  /// The gain field's key filter: true swallows the key.
  bool EditField1_KeyDown(const QString& key);
  /// OK.
  void PushButton1_Action();
  /// Cancel.
  void PushButton2_Action();

  /// Where the dialog stands over a plot window whose form is at
  /// (plotLeft, plotTop) with content height plotHeight, for the plot frame's
  /// pixel edges frameLeft and frameRight (boundaryL, boundaryR).
  static QPoint Placement(int plotLeft, int plotTop, int plotHeight, int frameLeft, int frameRight);

 protected:
  void Event_Open() override;
  void Event_Paint(plat::Surface& g) override;
  /// A close asked for by the window system is refused: the dialog leaves
  /// only by OK, Cancel or the plot window's closing.
  bool Event_CancelClose() override { return true; }

 private:
  friend class plat::SingleInstance<Window3>;
  Window3();
  void Layout();
  void CreateControls();
  void _CreateControls0();
};
