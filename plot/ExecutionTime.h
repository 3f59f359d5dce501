// The execution-time read-out: a stopwatch that shows the time since its
// previous call in the plot window's FixedTextExecutionTime.
#pragma once

#include <QString>

namespace w2 {

/// One call of the stopwatch: Globals::timeatfinish := the microsecond
/// counter; Globals::exectime := the seconds since Globals::timeatstart; the
/// read-out shows "Execution time:" + the first three characters of the plain
/// text of those seconds + " seconds"; Globals::timeatstart := the counter,
/// read again. The text goes to the plot window through the engine link.
void EXECUTIONTIME();

/// The read-out text for a number of seconds.
QString ExecutionTimeText(double seconds);

}  // namespace w2
