/*
 * Measures the seconds since the previous call and turns them into the plot window's read-out
 * text, which the engine link carries and its change callback announces.
 */
#include "plot/ExecutionTime.h"

#include "app/Globals.h"
#include "locus/Engine.h"
#include "locus/WindowLink.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"

namespace w2 {

QString ExecutionTimeText(double seconds) {
  // Only the first three characters of the plain number text are kept, so digits past the third
  // are dropped.
  return QStringLiteral("Execution time:") + plat::Str(seconds).left(3) + QStringLiteral(" seconds");
}

void EXECUTIONTIME() {
  PlotWindowLink& link = Link();
  link.executionTimeText = QStringLiteral(" ");
  Globals::timeatfinish = plat::Clock::Microseconds();
  Globals::exectime = (Globals::timeatfinish - Globals::timeatstart) / 1000000.0;
  link.executionTimeText = ExecutionTimeText(Globals::exectime);
  if (link.executionTimeChanged) link.executionTimeChanged();
  // The counter is read again after the callback, so the next interval leaves out the time spent
  // updating the read-out.
  Globals::timeatstart = plat::Clock::Microseconds();
}

}  // namespace w2
