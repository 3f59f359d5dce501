// Helpers of the plot window's canvas tools.
#pragma once

#include <QString>

namespace plat {
class Surface;
}

namespace w2 {

/// Reads the pixel under (X, Y) and its four neighbours one pixel away into
/// cM, cL1, cR1, cT1 and cB1, and sets red and blue, the colours the locus
/// tools look for.
void ReadPixelsAround(const plat::Surface& canvas, int X, int Y);

/// Moves the pointer to screen point (x, y): the program's one-line forward
/// to the pointer-positioning entry bound at start-up as
/// "SetMouse(x as Integer,y as Integer)".
void SetMouse(int x, int y);

/// The pattern of the coordinate read-out for a grid increment: "+#." and
/// two more zeros than the increment's plain text has decimals, at most nine.
QString ReadoutPattern(double increment);

/// The text a list shows for v >= 0: the first six characters of its plain
/// text, or, where that cut would read as a number of another size (seven or
/// more places before the point, a cut exponent), the short exponent form
/// in six characters ("1E+06", "1.2E+7", "1E-17").
QString ListedText(double v);

/// `plus`, `minus` or `blank` by the sign of v, then ListedText(|v|); a value
/// whose text reads zero (-0.0) takes `blank`. Empty for NaN.
QString SignedListedText(double v, const QString& plus, const QString& minus, const QString& blank);

/// The sign-prefixed text of a gain-point coordinate: "+ ", "- " or two
/// blanks, then ListedText(|v|). The coordinate was read at a canvas scale of
/// `pixelsPerUnit` (sx or sy): within a millionth of a pixel of 0 it lists as 0.
QString PointCoordinateText(double v, double pixelsPerUnit);

}  // namespace w2
