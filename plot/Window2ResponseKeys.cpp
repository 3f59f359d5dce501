// Stand-in: the response plots' rescaling keys do nothing yet.
#include "plot/Window2ResponseKeys.h"

namespace w2 {

void TransientKeys(Window2&) {}

void FrequencyKeys(Window2&) {}

}  // namespace w2
