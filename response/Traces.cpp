/*
 * Maps trace numbers 1 to 4 to that slot's three shared arrays, held by reference so callers write
 * Globals directly; other numbers throw std::out_of_range naming the number.
 */
#include "response/Traces.h"

#include <stdexcept>
#include <string>

#include "app/Globals.h"

namespace w2 {

TraceSlot Slot(int t) {
  switch (t) {
    case 1: return {Globals::trace1step_mag, Globals::trace1imp_phs, Globals::timearray1};
    case 2: return {Globals::trace2step_mag, Globals::trace2imp_phs, Globals::timearray2};
    case 3: return {Globals::trace3step_mag, Globals::trace3imp_phs, Globals::timearray3};
    case 4: return {Globals::trace4step_mag, Globals::trace4imp_phs, Globals::timearray4};
    default: break;
  }
  throw std::out_of_range("no trace slot " + std::to_string(t));
}

}  // namespace w2
