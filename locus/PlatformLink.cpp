/*
 * Passes each engine service straight to the platform: one event-loop yield, the cancel query, the
 * quit request, the tick and microsecond clocks, and Sound1 playback.
 */
#include "locus/PlatformLink.h"

#include "app/Resources.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Sound.h"

namespace w2::detail {

void YieldOnce() { plat::Yield(); }
bool CancelRequested() { return plat::UserCancel(); }
void QuitAfterCancel() { plat::RequestQuit(); }
std::int64_t Ticks() { return plat::Clock::Ticks(); }
std::int64_t Microseconds() { return static_cast<std::int64_t>(plat::Clock::Microseconds()); }
void PlayCompletionSound() { Resources::Sound1().Play(); }

}  // namespace w2::detail
