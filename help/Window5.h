// The About box: the program's name and version over its backdrop picture,
// with a web link and a mail link.
//
// The About menu item of the input window and of the plot window calls
// Window5::instance().Show(): the first call builds the box, places it by
// Globals::activewindow (over the input window for 1, over the plot frame for
// 2 or 3, default placement otherwise) and shows it; a later call while it is
// open only brings it forward. A press on a link label hands the link to the
// system (plat::ShowURL) and leaves the box open. START and the plot window's
// closing close it (Window5::existing()->Close()), and so does its close box.
#pragma once

#include <QPoint>
#include <QString>
#include <optional>

#include "platform/SingleInstance.h"
#include "platform/Window.h"

class QLabel;

class Window5 : public plat::Window, public plat::SingleInstance<Window5> {
  Q_OBJECT

 public:
  ~Window5() override;

  static constexpr int kWidth = 253;
  static constexpr int kHeight = 254;

  /// The maker's addresses, as shown in the link labels.
  static QString WebAddress();
  static QString MailAddress();

  // ---- controls, in creation order ----
  QLabel* StaticText2 = nullptr;  ///< version
  QLabel* StaticText6 = nullptr;  ///< web link
  QLabel* StaticText5 = nullptr;  ///< mail link
  QLabel* StaticText1 = nullptr;  ///< program name

  // ---- handlers ----
  bool StaticText6_MouseDown(int x, int y);
  bool StaticText5_MouseDown(int x, int y);

  /// Where the box stands for the active window `active` (numbered as
  /// activewindow numbers them), given the input window's form position and
  /// content height, the plot window's, and the plot frame's pixel edges;
  /// nothing for the default placement. A window that is not open is passed
  /// as nothing.
  struct Frame {
    int left, top, height;
  };
  static std::optional<QPoint> Placement(int active, std::optional<Frame> input, std::optional<Frame> plot,
                                         int frameLeft, int frameRight);

 protected:
  void Event_Open() override;
  void Event_Paint(plat::Surface& g) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class plat::SingleInstance<Window5>;
  Window5();
  void Layout();
  void CreateControls();
  void _CreateControls0();
};
