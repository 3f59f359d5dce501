#include "plot/ExecutionTime.h"

#include "app/Globals.h"
#include "locus/Engine.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"

namespace w2 {

QString ExecutionTimeText(double seconds) {
  return QStringLiteral("Execution time:") + plat::Str(seconds).left(3) + QStringLiteral(" seconds");
}

void EXECUTIONTIME() {
  using namespace Globals;
  PlotWindowLink& link = Link();
  link.executionTimeText = QStringLiteral(" ");
  timeatfinish = plat::Clock::Microseconds();
  exectime = (timeatfinish - timeatstart) / 1000000.0;
  link.executionTimeText = ExecutionTimeText(exectime);
  if (link.executionTimeChanged) link.executionTimeChanged();
  timeatstart = plat::Clock::Microseconds();
}

}  // namespace w2
