// The one place where the font names the program uses become installed fonts.
//
// The windows and drawings name their fonts as "System", "Geneva", "Helvetica",
// "Courier", "Monaco" and "Times New Roman"; here each maps to the free face
// made with the same character widths: Liberation Sans, Mono and Serif
// (package fonts-liberation2). The layout was drawn for those widths. When a
// Liberation face is not installed, the DejaVu face of the same kind stands in.
// Sizes are pixels on the screen (not points), so text measures the same on
// every display.
#pragma once

#include <QFont>
#include <QString>

namespace plat {

/// Size in pixels used when a text size of 0 ("the default size") is asked for.
inline constexpr int kDefaultTextSize = 12;

/// The installed family for a font name: "Courier" and "Monaco" give
/// "Liberation Mono", "Times New Roman" and "Times" give "Liberation Serif",
/// everything else (including "System", "Geneva", "Helvetica" and unknown
/// names) "Liberation Sans"; "DejaVu Sans Mono", "DejaVu Serif" and
/// "DejaVu Sans" when that Liberation face is not installed.
QString FontFamily(const QString& name);

/// A font for a name, a size in pixels (0 or less: the default size), and style.
/// `crisp` turns antialiasing off (used for drawing on surfaces).
QFont MakeFont(const QString& name, int sizePx, bool bold = false, bool italic = false,
               bool underline = false, bool crisp = false);

}  // namespace plat
