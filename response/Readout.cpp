// The read-outs of a shown response plot. Time and frequency follow the
// pointer's column; a value follows its row in the pane it lies in, and a
// position within 2 pixels of a grid line reads the line's value exactly.
#include "response/Readout.h"

#include <cmath>
#include <cstdint>

#include "app/Globals.h"
#include "platform/NumberText.h"

namespace w2 {

double PaneReadout(int Y, int top, int bottom, int height, int lines, double halfScale) {
  const double centre = (top + bottom) / 2.0;
  const int half = lines / 2;
  for (int line = -half; line <= half; ++line) {
    const double row = centre - line * static_cast<double>(height) / lines;
    if (std::fabs(Y - row) < 2) return line * halfScale / half;
  }
  return ((centre - Y) / (height / 2.0)) * halfScale;
}

namespace {

// The vertical value at row Y: the upper pane with its half-scale, the lower
// pane with its own, 0 in the gap between them.
double VerticalValue(int Y, int upperLines, double upperScale, int lowerLines, double lowerScale) {
  if (Y <= Globals::hiplotB)
    return PaneReadout(Y, Globals::plotT, Globals::hiplotB, Globals::hiplotheight, upperLines, upperScale);
  if (Y >= Globals::loplotT)
    return PaneReadout(Y, Globals::loplotT, Globals::plotB, Globals::loplotheight, lowerLines, lowerScale);
  return 0.0;
}

}  // namespace

QString TransientReadoutText(int X, int Y) {
  double seconds = 0.0;
  bool onLine = false;
  for (int line = 0; line <= 10 && !onLine; ++line) {
    if (std::fabs(X - (Globals::plotL + line * static_cast<double>(Globals::plotwidth) / 10)) < 2) {
      seconds = line * Globals::timebase / 10;
      onLine = true;
    }
  }
  if (!onLine) seconds = (static_cast<double>(X - Globals::plotL) / Globals::plotwidth) * Globals::timebase;
  const double amplitude = VerticalValue(Y, 10, Globals::hiampbase, 10, Globals::loampbase);
  return plat::Format(seconds, QStringLiteral("######.000000")).left(7) + QStringLiteral("    ") +
         plat::Format(amplitude, QStringLiteral("+#.00E+")).left(8);
}

QString FrequencyReadoutText(int X, int Y) {
  const std::int32_t spread = (X - Globals::plotL) * Globals::numdecades;
  const double frequency =
      Globals::minfrequency * std::pow(10.0, static_cast<double>(spread) / Globals::plotwidth);
  const double value = VerticalValue(Y, 10, Globals::numdecibels, 12, 180.0);
  return plat::Format(frequency, QStringLiteral("#.0E+")).left(6) + QStringLiteral("    ") +
         plat::Format(value, QStringLiteral("+###")).left(8);
}

}  // namespace w2
