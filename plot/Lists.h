// The lists beside the locus plot, painted on the plot window's own surface
// (Link().windowSurface), not on the canvas and not into any picture.
#pragma once

#include <QRect>
#include <QString>

namespace w2 {

/// Places on the plot window's 600 x 420 form of the pole and zero list
/// boxes (Rectangle7..Rectangle10) and of the gain-point columns
/// (Rectangle15..Rectangle18). The window builds its controls at these
/// places; the lists use them while no window is linked.
inline constexpr QRect kPoleZeroBoxes[4] = {QRect(428, 33, 43, 226), QRect(470, 33, 43, 226),
                                            QRect(512, 33, 43, 226), QRect(554, 33, 43, 226)};
inline constexpr QRect kGainPointBoxes[4] = {QRect(428, 289, 23, 114), QRect(450, 289, 48, 114),
                                             QRect(497, 289, 48, 114), QRect(544, 289, 53, 114)};

/// The four pole and zero columns (controls Rectangle7..Rectangle10): one row
/// per pole (Globals::n) and zero (Globals::m) of the input record with a
/// sign prefix and the number's listed text (ListedText of plot/Tools.h),
/// "......" on every free row of the twenty. An entry too wide for its box
/// moves left to end inside it, as in the gain-point columns.
void LISTPZ();

/// The four gain-point columns (controls Rectangle15..Rectangle18): the used
/// rows of Globals::pointsrecord in the locus view, the trace gains of
/// Globals::gainrecord in their trace colours in a response view, and only
/// the empty boxes with no view.
void LISTPOINTS();

/// The text LISTPZ writes for a value (empty for a value that is no number).
QString ListEntry(double v);

/// The place of a list control of the plot window: the geometry of the
/// window's child widget with that object name, found at every call, or the
/// form's own geometry of it when there is none.
QRect ListControlRect(const QString& name);

/// Blanks the inside of the four gain-point columns in ivory on the plot
/// window's surface, leaving their frames.
void BlankGainPointColumns();

}  // namespace w2
