// Decimal text of ExtFloat values, and the way a Double enters by its text.
#include "kernels.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <sstream>

namespace numerant {

namespace {

long numBits(long v) {
  long n = 0;
  unsigned long u = v < 0 ? static_cast<unsigned long>(-v) : static_cast<unsigned long>(v);
  while (u) {
    ++n;
    u >>= 1;
  }
  return n;
}

long floorToLong(const RR& v) {
  ZZ z;
  NTL::conv(z, v);  // floor
  long out = 0;
  NTL::conv(out, z);
  return out;
}

// The working width w (bits) for p digits and the decimal exponent e of x, at
// just enough bits to hold the magnitude and the digit count.
void widthAndExponent(const RR& x, long p, long& w, long& e) {
  const std::int64_t lg = Lg2(x);
  const long lgAbs = static_cast<long>(lg < 0 ? -lg : lg);
  const long bits = std::max(numBits(lgAbs), numBits(p)) + 10;
  PrecisionScope narrow(bits < 53 ? 53 : bits);
  RR ln2, ln10, L;
  NTL::conv(ln2, std::log(2.0));
  NTL::conv(ln10, std::log(10.0));
  NTL::div(L, ln10, ln2);
  RR t;
  NTL::mul(t, RR(p), L);  // RR(long) is exact for any precision in range
  w = floorToLong(t) + 20;
  RR lgR;
  NTL::conv(lgR, static_cast<long>(lg));
  NTL::div(t, lgR, L);
  e = floorToLong(t);
}

// The p significant digits of |x| as an integer B, and k with |x| ~ B * 10^k.
void digitsOf(const RR& x, long p, ZZ& B, long& k) {
  long w = 0, e = 0;
  widthAndExponent(x, p, w, e);
  PrecisionScope wide(w);
  RR b;
  if (NTL::sign(x) < 0)
    NTL::negate(b, x);
  else
    b = x;
  k = p - e;
  RR c, d, ten;
  NTL::conv(ten, 10L);
  NTL::power(c, ten, p);
  NTL::power(d, ten, e);
  NTL::div(b, b, d);
  NTL::mul(b, b, c);
  while (b < c) {
    NTL::mul(b, b, ten);
    ++k;
  }
  while (b >= c) {
    NTL::div(b, b, ten);
    --k;
  }
  NTL::add(b, b, 0.5);
  NTL::conv(B, b);  // floor
  k = -k;
}

// Decimal text of x with p significant digits.
std::string decimalText(const RR& x, long p) {
  if (NTL::IsZero(x)) return "0";
  const bool negative = NTL::sign(x) < 0;
  ZZ B;
  long k = 0;
  digitsOf(x, p, B, k);

  std::ostringstream os;
  os << B;
  std::string D = os.str();
  while (D.size() > 1 && D.back() == '0') {
    D.pop_back();
    ++k;
  }
  const long n = static_cast<long>(D.size());
  std::string out = negative ? "-" : "";
  if (k > 3 || k < -n - 3) {
    out += D[0];
    out += '.';
    out.append(D, 1, std::string::npos);
    char expo[32];
    std::snprintf(expo, sizeof expo, "e%ld", k + n - 1);
    out += expo;
  } else if (k >= 0) {
    out += D;
    out.append(static_cast<std::size_t>(k), '0');
  } else if (k <= -n) {
    out += "0.";
    out.append(static_cast<std::size_t>(-n - k), '0');
    out += D;
  } else {
    out.append(D, 0, static_cast<std::size_t>(n + k));
    out += '.';
    out.append(D, static_cast<std::size_t>(n + k), std::string::npos);
  }
  return out;
}

}  // namespace

std::string RR2Str(const RR& x) { return decimalText(x, RR::OutputPrecision()); }

void RR2Str(char* buffer, const RR& x) {
  std::string s = RR2Str(x);
  std::memcpy(buffer, s.c_str(), s.size() + 1);
}

namespace {

// The values of the last few Doubles read, each at the precision it was read
// at: callers enter the same few constants again and again, and writing and
// reading the text costs far more than a copy. The library runs on one thread.
struct ReadDouble {
  std::uint64_t bits = 0;
  long precision = 0;  // 0: empty
  RR value;
};
constexpr int kReadDoubles = 8;

ReadDouble* readDoubles() {
  static auto* kept = new ReadDouble[kReadDoubles];
  return kept;
}

}  // namespace

void convertDoubleToRR(RR& x, double d) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &d, sizeof bits);
  const long precision = RR::precision();
  ReadDouble* kept = readDoubles();
  for (int i = 0; i < kReadDoubles; ++i)
    if (kept[i].precision == precision && kept[i].bits == bits) {
      x = kept[i].value;  // a copy keeps every bit
      return;
    }
  std::string text;
  {
    PrecisionScope exactDouble(64);
    RR exact;
    NTL::conv(exact, d);
    text = decimalText(exact, 16);
  }
  readDecimalRR(x, text.c_str());
  static int next = 0;
  ReadDouble& slot = kept[next];
  next = (next + 1) % kReadDoubles;
  slot.bits = bits;
  slot.precision = precision;
  slot.value = x;
}

extern "C" PluginString* RRToS2(PluginObject x) {
  if (!x) return newHostString(std::string());
  return newHostString(RR2Str(rrData(x)));
}

static const Rows kTextRows{
    {Table::otherRRMethods, 9, "ExtStr(x As ExtFloat) as String", NUMERANT_FN(RRToS2)},
    {Table::otherRRMethods, 10, "Str(x As ExtFloat) as String", NUMERANT_FN(RRToS2)},
};

}  // namespace numerant
