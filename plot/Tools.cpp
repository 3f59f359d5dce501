#include "plot/Tools.h"

#include <cmath>
#include <exception>

#include "app/PluginSlots.h"
#include "app/Globals.h"
#include "platform/NumberText.h"
#include "platform/PluginHost.h"
#include "platform/Services.h"
#include "platform/Surface.h"

namespace w2 {

void SetMouse(int x, int y) {
  try {
    const plat::HostSlot& slot = PluginSlot(kSlotSetMouse);
    if (slot.isBound()) {
      slot.call(x, y);
      return;
    }
  } catch (const std::exception&) {
    // Not bound in this process: move the pointer directly.
  }
  plat::SetMouse(x, y);
}

void ReadPixelsAround(const plat::Surface& canvas, int X, int Y) {
  Globals::cM = canvas.Pixel(X, Y);
  Globals::cL1 = canvas.Pixel(X - 1, Y);
  Globals::cR1 = canvas.Pixel(X + 1, Y);
  Globals::cT1 = canvas.Pixel(X, Y - 1);
  Globals::cB1 = canvas.Pixel(X, Y + 1);
  Globals::red = Globals::RGB(255, 0, 0);
  Globals::blue = Globals::RGB(0, 0, 255);
}

QString ReadoutPattern(double increment) {
  const QString text = plat::Str(increment);
  const int dot = text.indexOf(QLatin1Char('.'));
  const int d = dot < 0 ? 0 : static_cast<int>(text.size()) - dot - 1;
  return QStringLiteral("+#.000000000").left(d + 5);
}

namespace {

constexpr int kListedCharacters = 6;

// The exponent form of v > 0 in kListedCharacters characters: the leading
// digit, as many following digits as fit (cut, not rounded, as the plain cut
// is), "E", the exponent's sign and its digits, two of them when they fit.
QString ShortExponentText(double v) {
  const QString text = plat::Str(v);
  const int e = static_cast<int>(text.indexOf(QLatin1Char('e')));
  const QString mantissa = e < 0 ? text : text.left(e);
  int exponent = e < 0 ? 0 : text.mid(e + 1).toInt();
  const int dot = static_cast<int>(mantissa.indexOf(QLatin1Char('.')));
  const QString whole = dot < 0 ? mantissa : mantissa.left(dot);
  QString digits = whole + (dot < 0 ? QString() : mantissa.mid(dot + 1));
  exponent += static_cast<int>(whole.size()) - 1;
  while (digits.startsWith(QLatin1Char('0'))) {
    digits.remove(0, 1);
    --exponent;
  }
  const QString sign = exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
  const QString power = QString::number(exponent < 0 ? -exponent : exponent);
  const int room = kListedCharacters - static_cast<int>(sign.size() + power.size());
  QString shown = digits.left(1);
  QString fraction = room >= 3 ? digits.mid(1, room - 2) : QString();
  while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
  if (!fraction.isEmpty()) shown += QLatin1Char('.') + fraction;
  const bool padded = power.size() < 2 && shown.size() + sign.size() + 2 <= kListedCharacters;
  return shown + sign + (padded ? QStringLiteral("0") : QString()) + power;
}

}  // namespace

QString ListedText(double v) {
  const QString text = plat::Str(v);
  if (text.size() <= kListedCharacters || !std::isfinite(v)) return text.left(kListedCharacters);
  const QString cut = text.left(kListedCharacters);
  const double full = plat::Val(text), shown = plat::Val(cut);
  // The cut drops digits only: it reads no more than the whole text and more
  // than a tenth of it. Otherwise it lost the exponent or places before the point.
  if (shown <= full && shown > full / 10.0) return cut;
  return ShortExponentText(v);
}

QString SignedListedText(double v, const QString& plus, const QString& minus, const QString& blank) {
  if (std::isnan(v)) return QString();
  const QString text = ListedText(std::fabs(v));
  if (plat::Val(text) == 0.0) return blank + text;
  return (v > 0 ? plus : minus) + text;
}

QString PointCoordinateText(double v, double pixelsPerUnit) {
  // A coordinate read off the canvas is only as fine as a pixel: one within a
  // millionth of a pixel of the axis (the snap leaves values such as -1e-17
  // there) lies on the axis.
  if (std::fabs(v * pixelsPerUnit) < 1e-6) v = 0.0;
  return SignedListedText(v, QStringLiteral("+ "), QStringLiteral("- "), QStringLiteral("  "));
}

}  // namespace w2
