// The arrow keys on a response plot: rescaling the transient plot and the
// frequency plot. Called by the plot window's key handler while that view is
// shown. Both leave endsound true, whatever the keys.
#pragma once

class Window2;

namespace w2 {

/// Rescales the transient plot by the arrow keys held (with S or I for the
/// amplitude panes). Reads only key states.
void TransientKeys(Window2& window);

/// Rescales the frequency plot by the arrow keys held.
void FrequencyKeys(Window2& window);

}  // namespace w2
