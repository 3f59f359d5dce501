// The few platform services the engine uses beyond drawing: yielding, the
// user-cancel state with the program's quit, the tick clock and the
// completion sound. Gathered here so the engine calls them in one way.
#pragma once

#include <cstdint>

namespace w2::detail {

void YieldOnce();            // one pass of the event loop (throttled by the platform)
bool CancelRequested();      // the user asked to cancel (Ctrl+Period)
void QuitAfterCancel();      // the program's normal Quit path, status 0
std::int64_t Ticks();        // tick counter, 1/60 s
std::int64_t Microseconds(); // microsecond clock
void PlayCompletionSound();  // Sound1

}  // namespace w2::detail
