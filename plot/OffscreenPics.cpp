/*
 * Creates the plot window's three off-screen pictures, each the size of its canvas Plane plus a
 * margin, and switches the canvas and the pictures to thin lines. The canvas is found afresh at
 * each call by searching the top-level windows.
 */
#include "plot/OffscreenPics.h"

#include <QApplication>

#include "app/Globals.h"
#include "platform/Canvas.h"
#include "platform/Picture.h"
#include "platform/Window.h"

namespace w2 {

namespace {

// The canvas "Plane" of the open plot window, or null.
plat::Canvas* FindPlane() {
  // The first open plat::Window with a canvas named Plane wins; closed windows are skipped.
  const auto tops = QApplication::topLevelWidgets();
  for (QWidget* w : tops) {
    auto* win = qobject_cast<plat::Window*>(w);
    if (win == nullptr || win->IsClosed()) continue;
    for (plat::Canvas* c : win->Canvases())
      if (c->objectName() == QLatin1String("Plane")) return c;
  }
  return nullptr;
}

}  // namespace

void OFFSCREENPICS(int planeWidth, int planeHeight) {
  const int w = planeWidth + kPictureMargin, h = planeHeight + kPictureMargin;
  // Assigning the new unique_ptr releases the picture it held before.
  Globals::offscreenpic1 = std::make_unique<plat::Picture>(w, h);
  Globals::offscreenpic2 = std::make_unique<plat::Picture>(w, h);
  Globals::offscreenpic3 = std::make_unique<plat::Picture>(w, h);
}

void OFFSCREENPICS() {
  plat::Canvas* plane = FindPlane();
  // With no open plot window, the existing pictures stay as they are.
  if (plane == nullptr) return;
  OFFSCREENPICS(plane->Width(), plane->Height());
}

void THINLINES() {
  // Only pictures that exist are switched; a null one is skipped.
  if (plat::Canvas* plane = FindPlane()) plane->Graphics().UseOldRenderer = true;
  for (auto* pic : {Globals::offscreenpic1.get(), Globals::offscreenpic2.get(),
                    Globals::offscreenpic3.get()})
    if (pic != nullptr) pic->Graphics().UseOldRenderer = true;
}

}  // namespace w2
