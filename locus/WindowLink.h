// What the engine and the response steps need of the plot window: its
// surface, colours, progress bar, two texts and gain-point lists, and the
// calls that show them.
// The plot window fills the link in when it opens; without a window it keeps
// harmless stand-ins, so the engine and the response steps also run headless.
#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QWidget;

namespace plat {
class Surface;
}

namespace w2 {

struct PlotWindowLink {
  QWidget* window = nullptr;               // the plot window (messages are modal within it)
  plat::Surface* windowSurface = nullptr;  // the window's own surface behind its controls
  QColor backColor = QColor(255, 255, 255);
  std::function<void()> show;       // Window2.Show
  std::function<void()> updateNow;  // Window2.UpdateNow
  std::function<void()> listPoints;  // w2::LISTPOINTS, the gain-point lists
  // FixedTextCoincidentPZ
  QString coincidentText;
  QString coincidentFont;
  int coincidentSize = 0;
  std::function<void()> coincidentChanged;  // the window copies the three fields above
  // FixedTextExecutionTime
  QString executionTimeText;
  std::function<void()> executionTimeChanged;
  // ProgressBar1 of the transient simulation: placed (Left, Top, Width) and
  // shown when it is hidden; its value (0..1000); hidden.
  std::function<void(int left, int top, int width)> progressShow;
  std::function<void(int value)> progressValue;
  std::function<void()> progressHide;
};
PlotWindowLink& Link();

}  // namespace w2
