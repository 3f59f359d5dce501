// Closed loop of the response views: open-loop and z-plane closed-loop
// polynomials and the closed-loop poles. The steps themselves are listed in
// the folder's face header; this header holds what the folder's other steps
// share with them.
#pragma once

#include "response/Response.h"

namespace w2 {

/// Clears olnum(1..21) and olden(1..21), then multiplies out the zeros into
/// olnum and the poles into olden (the open-loop polynomials of both planes).
void OpenLoopPolynomials();

}  // namespace w2
