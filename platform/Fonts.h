// The one place where the font names the program uses become installed fonts.
//
// The windows and drawings name their fonts as "System", "Geneva", "Helvetica",
// "Courier", "Monaco" and "Times New Roman"; here each maps to a DejaVu family.
// Sizes are pixels on the screen (not points), so text measures the same on
// every display.
#pragma once

#include <QFont>
#include <QString>

namespace plat {

/// Size in pixels used when a text size of 0 ("the default size") is asked for.
inline constexpr int kDefaultTextSize = 12;

/// The installed family for a font name: "Courier" and "Monaco" give
/// "DejaVu Sans Mono", "Times New Roman" gives "DejaVu Serif", everything else
/// (including "System", "Geneva", "Helvetica" and unknown names) "DejaVu Sans".
QString FontFamily(const QString& name);

/// A font for a name, a size in pixels (0 or less: the default size), and style.
/// `crisp` turns antialiasing off (used for drawing on surfaces).
QFont MakeFont(const QString& name, int sizePx, bool bold = false, bool italic = false,
               bool underline = false, bool crisp = false);

}  // namespace plat
