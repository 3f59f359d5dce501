// Start-up state and the two process-wide precisions.
#include "myTypedef.h"

namespace numerant {

void PluginInit() {
  NTL::SetSeed(ZZ(286464305));
  RR::SetPrecision(64);
  RR::SetOutputPrecision(16);
}

extern "C" {

// Bits 1..268435455 (below 53 acts as 53); anything else raises and changes nothing.
void SetBitPrec(std::int32_t p) {
  if (p < 1 || p > kMaxPrecision) {
    raise(kOverflowOrUnderflow);
    return;
  }
  RR::SetPrecision(p < 53 ? 53 : p);
}

// Digits; below 1 acts as 1. Above 268435455 raises, as SetBitPrecision does: a
// larger output precision would make every later text exhaust memory.
void SetOutputPrec(std::int32_t p) {
  if (p > kMaxPrecision) {
    raise(kOverflowOrUnderflow);
    return;
  }
  RR::SetOutputPrecision(p < 1 ? 1 : p);
}

std::int32_t GetBitPrec() { return static_cast<std::int32_t>(RR::precision()); }
std::int32_t GetOutputPrec() { return static_cast<std::int32_t>(RR::OutputPrecision()); }
}

static const Rows kPrecisionRows{
    {Table::otherRRMethods, 5, "SetBitPrecision(bitPrecision As Integer)", NUMERANT_FN(SetBitPrec)},
    {Table::otherRRMethods, 6, "SetOutputPrecision(outputPrecision As Integer)", NUMERANT_FN(SetOutputPrec)},
    {Table::otherRRMethods, 7, "BitPrecision() As Integer", NUMERANT_FN(GetBitPrec)},
    {Table::otherRRMethods, 8, "OutputPrecision() As Integer", NUMERANT_FN(GetOutputPrec)},
};

}  // namespace numerant
