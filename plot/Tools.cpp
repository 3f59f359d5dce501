#include "plot/Tools.h"

#include <exception>

#include "app/PluginSlots.h"
#include "platform/NumberText.h"
#include "platform/PluginHost.h"
#include "platform/Services.h"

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

QString ReadoutPattern(double increment) {
  const QString text = plat::Str(increment);
  const int dot = text.indexOf(QLatin1Char('.'));
  const int d = dot < 0 ? 0 : static_cast<int>(text.size()) - dot - 1;
  return QStringLiteral("+#.000000000").left(d + 5);
}

QString PointCoordinateText(double v) {
  if (v > 0) return QStringLiteral("+ ") + plat::Str(v).left(6);
  if (v < 0) return QStringLiteral("- ") + plat::Str(-v).left(6);
  return QStringLiteral("  ") + plat::Str(v).left(6);
}

}  // namespace w2
