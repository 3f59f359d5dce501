// The decimal text writer of integers: division by 10^9 a word at a time,
// each chunk printed from a machine integer.
#include "numberKernels.h"

#include <vector>

namespace numerant {

namespace {

// The chunks of the last conversion; kept so that repeated conversions reuse it.
std::vector<long>& chunkStack() {
  static std::vector<long> stack;
  return stack;
}

void printDigits(std::string& out, long chunk, bool pad) {
  char digits[9];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + chunk % 10);
    chunk /= 10;
  } while (chunk > 0 && n < 9);
  if (pad)
    for (int i = n; i < 9; ++i) out.push_back('0');
  while (n > 0) out.push_back(digits[--n]);
}

}  // namespace

std::string ZZ2Str(const ZZ& x) {
  if (NTL::IsZero(x)) return "0";
  std::string out;
  ZZ b = x;
  if (NTL::sign(b) < 0) {
    out.push_back('-');
    NTL::negate(b, b);
  }
  std::vector<long>& stack = chunkStack();
  stack.clear();
  while (!NTL::IsZero(b)) stack.push_back(NTL::DivRem(b, b, 1000000000L));
  out.reserve(out.size() + stack.size() * 9);
  printDigits(out, stack.back(), false);
  for (auto i = static_cast<long>(stack.size()) - 2; i >= 0; --i) printDigits(out, stack[static_cast<std::size_t>(i)], true);
  return out;
}

}  // namespace numerant
