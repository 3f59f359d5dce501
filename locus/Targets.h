// The engine's drawing targets, the face that the plot folder draws through.
//
// A locus run draws on up to three surfaces at once: the plot canvas (while
// drawing on screen), picture 1 (the plane and the locus) and picture 2 (the
// same with the tool overlays). The plot window hands the engine its canvas;
// drawing steps ask for the target set they draw on and skip the entries that
// are absent.
#pragma once

namespace plat {
class Surface;
}

namespace w2 {

/// Hands the engine the plot canvas's drawing surface (null: pictures only).
void SetCanvas(plat::Surface* canvas);
plat::Surface* Canvas();

/// True while the locus drawing goes to the canvas as well as the pictures.
bool DrawingOnScreen();
void SetDrawingOnScreen(bool onScreen);

/// The three drawing targets of a locus element, in drawing order; entries
/// are null where a target is absent (no canvas when drawing off screen).
struct Targets {
  plat::Surface* t[3] = {nullptr, nullptr, nullptr};
};
/// Canvas (when drawing on screen), picture 1, picture 2.
Targets LocusTargets();
/// Canvas (when drawing on screen) and picture 2: tool overlays.
Targets OverlayTargets();

}  // namespace w2
