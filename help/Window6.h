// The help viewer "Keldra Help": a contents list of 39 entries beside the
// page area, which shows the help page of the selected entry.
//
// The Help item of the input window and of the plot window calls
// Window6::instance().Show(): the first call builds the window, places it at
// the right of the main screen, centred vertically (Event_Open), and shows
// it at page 0; a later call while it is open only brings it forward. Only
// the user closes it; the next Help then starts anew at page 0, placed again.
//
// The selection moves by a click on an entry, by the Up and Down arrow keys
// (read from the physical key state) and by the mouse wheel, one entry per
// event, never past the ends. The entry with the keyboard focus is
// highlighted. The entries are read-only and swallow every key. While the
// viewer is in front, Quit is the only enabled menu item.
#pragma once

#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPoint>
#include <QString>
#include <array>
#include <functional>

#include "platform/EditField.h"
#include "platform/SingleInstance.h"
#include "platform/Window.h"

class QLabel;

namespace plat {
class Canvas;
}

namespace help {

/// A contents entry: a read-only one-line field that knows its index and
/// hands every key (Tab included), press and focus change to its window's
/// handlers; nothing can be pasted or dropped into it.
using ContentsEntry = plat::EditField;

/// Number of help pages (and contents entries).
inline constexpr int kPageCount = 39;

/// The texts of the contents entries, index 0..38 (entry 11 ends with a blank).
const std::array<QString, kPageCount>& EntryTexts();

/// The picture of page `index` (0..38) from the resource catalogue; an empty
/// image for any other index or when the resource is missing.
const QImage& PagePicture(int index);

/// The resource id of page `index` (0..38), -1 for any other index.
int PageResourceId(int index);

}  // namespace help

class Window6 : public plat::Window, public plat::SingleInstance<Window6> {
  Q_OBJECT

 public:
  ~Window6() override;

  static constexpr int kWidth = 708;
  static constexpr int kHeight = 700;
  static inline const QColor kBackColor{214, 233, 255};
  static inline const QColor kSelectionColor{124, 177, 255};
  static inline const QColor kPageColor{255, 249, 230};

  // ---- controls ----
  std::array<help::ContentsEntry*, help::kPageCount> EditField1{};
  QLabel* StaticText1 = nullptr;
  QLabel* StaticText2 = nullptr;
  QRect Rectangle1{220, 6, 482, 688};  ///< the page frame, drawn on the window's picture
  plat::Canvas* Canvas1 = nullptr;

  // ---- state ----
  int rownum = 0;               ///< the selected entry, also the page shown
  bool helpjustopened = false;  ///< the first page has been shown

  // ---- handlers ----
  void EditField1_GotFocus(int index);
  void EditField1_LostFocus(int index);
  bool EditField1_MouseDown(int index, int x, int y);
  bool EditField1_KeyDown(int index, const QString& key);
  void Canvas1_Paint();
  /// `horizontal` and `vertical` amounts; a positive vertical amount moves to
  /// the next entry, a negative one to the previous.
  bool Event_MouseWheel(int x, int y, int horizontal, int vertical);
  void Event_EnableMenuItems() override;

  /// Draws the page of rownum into the page area (nothing outside 0..38).
  void SHOWPAGE();

  /// Top-left corner of the viewer on a screen area of the given geometry.
  static QPoint Placement(const QRect& screenArea);

 protected:
  void Event_Open() override;
  void Event_Paint(plat::Surface& g) override;
  void wheelEvent(QWheelEvent* e) override;
  /// A wheel event over any control of the viewer reaches Event_MouseWheel.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class plat::SingleInstance<Window6>;
  Window6();
  void Layout();
  void CreateControls();
  void _CreateControls0();
  /// Selection by key or wheel: focus, frame repainted empty, page drawn.
  void SelectEntry(int entry);
  /// Draws the page frame (fill and border) on the window's picture.
  void RefreshFrame();
};
