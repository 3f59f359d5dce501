// Reading and driving a real plot window the way the window tests and the
// window benchmarks both do: the canvas's part of the window image, a locus
// pixel near the middle of it, locus pixels up a branch, and START pressed on
// a filled input window.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPushButton>
#include <QRect>
#include <cstddef>
#include <vector>

#include "input/Window1.h"
#include "platform/Canvas.h"
#include "platform/EventPump.h"
#include "plot/Window2.h"

namespace testsupport {

/// Runs queued work (paint requests, timers, deferred deletes) until none is
/// left, through the program's one yield.
inline void RunQueuedWork(int rounds = 30) {
  for (int i = 0; i < rounds; ++i) {
    plat::Yield();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

/// The canvas's region of the plot window's image.
inline QImage CanvasOf(Window2* p) {
  return p->RetainedImage().copy(QRect(p->Plane->Left(), p->Plane->Top(), p->Plane->Width(), p->Plane->Height()));
}

/// A red (locus) pixel of a canvas image, searched from the middle outwards
/// and at least 20 pixels inside every edge, or (-1, -1).
inline QPoint RedPointNearCentre(const QImage& img) {
  for (int r = 0; r < img.width() / 2 - 20; ++r)
    for (int y = img.height() / 2 - r; y <= img.height() / 2 + r; ++y)
      for (int x = img.width() / 2 - r; x <= img.width() / 2 + r; ++x) {
        if (x < 20 || y < 20 || x >= img.width() - 20 || y >= img.height() - 20) continue;
        if ((img.pixel(x, y) & 0xFFFFFF) == 0xFF0000) return {x, y};
      }
  return {-1, -1};
}

/// Up to `count` locus (red) pixels of a branch that rises through `band` of a
/// canvas image: from the band's bottom row upwards, one row in every
/// `rowStep`, the leftmost red pixel of that row within the band. Higher rows
/// come later.
inline std::vector<QPoint> RedPointsUpABand(const QImage& img, QRect band, int rowStep, std::size_t count) {
  std::vector<QPoint> hits;
  for (int y = band.bottom(); y >= band.top() && hits.size() < count; y -= rowStep)
    for (int x = band.left(); x <= band.right(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) == 0xFF0000) {
        hits.emplace_back(x, y);
        break;
      }
  return hits;
}

/// Presses START on the filled input window; the plot window it opened,
/// after its first paint, or null.
inline Window2* StartPlot(Window1& w) {
  w.ButtonStart->click();
  RunQueuedWork();
  return Window2::existing();
}

}  // namespace testsupport
