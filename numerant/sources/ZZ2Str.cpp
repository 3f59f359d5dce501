// The decimal text writer of integers: the value's digits in base 10^9, found
// by halving (digitsOf), each printed from a machine integer.
#include "numberKernels.h"

#include <vector>

namespace numerant {

namespace {

void printDigits(std::string& out, std::uint32_t chunk, bool pad) {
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
  const std::vector<std::uint32_t> chunks = digitsOf(NTL::abs(x), 1000000000L);
  if (NTL::sign(x) < 0) out.push_back('-');
  out.reserve(out.size() + chunks.size() * 9);
  printDigits(out, chunks.front(), false);
  for (std::size_t i = 1; i < chunks.size(); ++i) printDigits(out, chunks[i], true);
  return out;
}

}  // namespace numerant
