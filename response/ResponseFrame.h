// What the transient and the frequency plots draw alike: the response-plot
// geometry and the common part of the frame, the repaint of the margins
// around the panes, the completion that shows a finished plot, and the small
// pixel helpers of the trace drawers. Used by the files of response/ only;
// other folders reach the response steps through response/Response.h.
#pragma once

#include <QColor>
#include <QLine>
#include <QString>
#include <vector>

namespace plat {
class Surface;
}

namespace w2::response {

/// Sets the thirteen geometry registers (boundaryL .. loplotheight) for a
/// canvas of the given size.
void SetGeometry(int width, int height);

/// The frame that both views start from, on one surface (null: only the
/// geometry is set): geometry from the canvas size, frame background, the
/// 3-pixel strips above and left of it in the window's BackColor, the frame
/// outline and the two pane fills.
void DrawCommonFrame(plat::Surface* g);

/// The two pane outlines in color0.
void DrawPaneOutlines(plat::Surface& g);

/// First part of both scales steps: the strip above the frame in the
/// window's BackColor, the left, right, bottom and top margins and the gap
/// between the panes in color4 (erasing whatever a trace drew there), then
/// the frame and pane outlines again. Leaves the surface in Geneva 9, color0.
void RepaintMargins(plat::Surface& g);

/// The completion of a response display. `viewExists` is the flag of the
/// view (transient_exist or frequency_exist), the only difference between the
/// two views' completions.
void CompleteDisplay(bool& viewExists);

/// Colour of trace t (1 blue, 2 red, 3 green, 4 grey; black otherwise).
QColor TraceColor(int t);

/// A line between Double pixel positions, each truncated to a whole pixel as
/// it is handed over; nothing when a coordinate is not a number (a NaN would
/// otherwise become pixel 0 and draw across the plot).
void Line(plat::Surface& g, double x1, double y1, double x2, double y2);

/// The same line added to a batch for plat::Surface::DrawLines instead of
/// drawn at once (nothing is added when a coordinate is not a number).
void AddLine(std::vector<QLine>& batch, double x1, double y1, double x2, double y2);

/// A text with its baseline's left end at a Double position, truncated.
void Text(plat::Surface& g, const QString& text, double x, double y);

/// The short scientific label of a value: the first four characters of
/// Format(v, pattern) followed by its last character ("2 E+0", "5 E-3").
QString ShortLabel(double v, const QString& pattern);

}  // namespace w2::response
