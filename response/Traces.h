// The four trace slots of a response plot, by number.
#pragma once

#include "app/BoundedArray.h"

namespace w2 {

/// The arrays of trace slot t (1..4): step samples or magnitudes in dB,
/// impulse samples or phases in degrees, and the s-plane sample times.
struct TraceSlot {
  BoundedArray<double>& stepMag;
  BoundedArray<double>& impPhs;
  BoundedArray<double>& time;
};

/// Slot t = 1..4; any other t throws std::out_of_range.
TraceSlot Slot(int t);

}  // namespace w2
