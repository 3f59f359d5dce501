// Helpers of the plot window's canvas tools.
#pragma once

#include <QString>
#include <cstdint>

namespace w2 {

/// Moves the pointer to screen point (x, y): the program's one-line forward
/// to the pointer-positioning entry bound at start-up as
/// "SetMouse(x as Integer,y as Integer)".
void SetMouse(int x, int y);

/// The pattern of the coordinate read-out for a grid increment: "+#." and
/// two more zeros than the increment's plain text has decimals, at most nine.
QString ReadoutPattern(double increment);

/// The sign-prefixed text of a gain-point coordinate: "+ ", "- " or two
/// blanks, then the first six characters of the plain text of |v|.
QString PointCoordinateText(double v);

/// Turns off the canvas tools that exclude one another (gain points,
/// transient, frequency, add, delete, move and original pole/zero) and
/// releases a captured pole or zero.
void ClearToolModes();

/// Waits, yielding, until the tick counter has advanced by more than `ticks`.
void WaitMoreThan(std::int64_t ticks);

}  // namespace w2
