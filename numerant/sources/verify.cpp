// Decides whether a text is a number that NTL's decimal reader accepts, so that
// the reader never meets text it would stop the process on.
#include "myTypedef.h"

namespace numerant {

bool verifyInputStringRR(const char* text) {
  if (!text) return false;
  const char* s = text;
  while (*s == ' ' || *s == '\n' || *s == '\t') ++s;
  if (*s == '-') ++s;
  bool intPart = false, fracPart = false, expPart = false;
  while (*s >= '0' && *s <= '9') {
    intPart = true;
    ++s;
  }
  if (*s == '.') {
    ++s;
    while (*s >= '0' && *s <= '9') {
      fracPart = true;
      ++s;
    }
    if (!intPart && !fracPart) return false;
  }
  // The exponent's digit run may be of any length: it is read with saturation,
  // so that a huge exponent is refused and never wraps to a small one.
  std::int64_t exponent = 0;
  if (*s == 'e' || *s == 'E') {
    ++s;
    if (*s == '-' || *s == '+') ++s;
    if (!(*s >= '0' && *s <= '9')) return false;
    while (*s >= '0' && *s <= '9') {
      if (exponent < kMagnitudeLimit) exponent = exponent * 10 + (*s - '0');
      ++s;
    }
    expPart = true;
  }
  if (!intPart && !fracPart && !expPart) return false;
  if (exponent >= 67108864) return false;  // 2^26
  return true;
}

void readDecimalRR(RR& x, const char* text) { NTL::conv(x, text); }

}  // namespace numerant
