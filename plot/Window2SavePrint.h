// The printed page of the plot window: what it shows, composed from the
// shared state, and the one routine that draws it; and the folder Save Plot
// opens in.
#pragma once

#include <QRect>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace plat {
class Picture;
}

namespace w2 {

/// One text of the page, in "Monaco": (x, y) is the left end of its baseline
/// in page units (72 per inch); the size is in page units too.
struct PageText {
  QString text;
  double x = 0;
  double y = 0;
  int size = 9;
  bool underline = false;
};

/// The page: the view's picture (none when the view has no picture), the
/// part of it that is printed and where, and the texts in drawing order.
struct PlotPageLayout {
  const plat::Picture* picture = nullptr;
  QRect source;  ///< the picture without its 3-pixel margin
  QRectF target{40, 20, 500, 400};
  std::vector<PageText> texts;
};

/// The page for the current view, from Globals: the picture of the view
/// (offscreenpic2 for the locus, offscreenpic3 for a response) with its
/// title, the pole and zero lists, the bounds or the trace gains, and the
/// plane, feedback and delay lines.
PlotPageLayout PlotPage();

/// Where Save Plot opens, in every view: the folder it last saved into
/// during this run, else the desktop folder (the home folder when there is
/// no desktop folder).
QString PlotFolder();
/// Forgets the folder of the last save (a new run).
void ForgetPlotFolder();

/// Draws a page on a painter in page units.
void DrawPlotPage(QPainter& painter, const PlotPageLayout& page);

}  // namespace w2
