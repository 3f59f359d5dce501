/*
 * Forwards the driver's execution-time step to RunExecutionTime.
 */
#include "plot/PendingSteps.h"

#include "app/Globals.h"
#include "locus/Engine.h"
#include "locus/PlatformLink.h"
#include "platform/NumberText.h"
#include "plot/ExecutionTime.h"
#include "plot/Frame.h"

namespace w2 {

void EXECUTIONTIME() { RunExecutionTime(); }

}  // namespace w2
