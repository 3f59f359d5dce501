// The decimal text reader of integers: nine digits per multiply-add.
#include "numberKernels.h"

namespace numerant {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Returns false, leaving z untouched, for null text or when no digit follows the sign; reading
// stops at the first non-digit.
bool ConvZZ_S(ZZ& z, const char* text) {
  if (!text) return false;
  const char* p = text;
  while (*p == ' ' || *p == '\n' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  if (!isDigit(*p)) return false;
  static const ZZ kGroupBase(1000000000);
  ZZ acc;
  long group = 0;
  int inGroup = 0;
  for (; isDigit(*p); ++p) {
    group = group * 10 + (*p - '0');
    // Nine digits (at most 999999999) fit a long, so acc = acc * 10^9 + group.
    if (++inGroup == 9) {
      NTL::mul(acc, acc, kGroupBase);
      NTL::add(acc, acc, group);
      group = 0;
      inGroup = 0;
    }
  }
  // Leftover digits shift acc by 10^inGroup: "12345678901" gives 123456789 * 100 + 1.
  if (inGroup > 0) {
    long scale = 1;
    for (int i = 0; i < inGroup; ++i) scale *= 10;
    NTL::mul(acc, acc, scale);
    NTL::add(acc, acc, group);
  }
  if (negative) NTL::negate(acc, acc);
  z = acc;
  return true;
}

}  // namespace numerant
