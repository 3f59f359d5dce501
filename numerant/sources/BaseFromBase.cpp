// Base conversion of digit texts between bases 2 to 65536, with a radix
// point and a chosen number of fraction places. The digits are read into
// arrays of digit values and converted through big integers, by halving, so
// long texts take little more than linear time.
#include "numberKernels.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace numerant {

namespace {

constexpr long kMinBase = 2;
constexpr long kMaxBase = 65536;
constexpr const char* kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

// The value of a group's inner text read as "%d" reads it: an optional sign,
// at least one digit, anything after the number ignored. Saturates, so a run
// of any length is read whole; only 0..65535 is a digit.
bool groupValue(const std::string& inner, std::uint32_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < inner.size() && (inner[i] == '+' || inner[i] == '-')) negative = inner[i++] == '-';
  if (i >= inner.size() || !isDigitChar(inner[i])) return false;
  std::uint64_t v = 0;
  for (; i < inner.size() && isDigitChar(inner[i]); ++i) {
    v = v * 10 + static_cast<std::uint64_t>(inner[i] - '0');
    if (v > 65536) v = 65536;  // saturated: too large in any case
  }
  if (negative && v != 0) return false;
  if (v > 65535) return false;
  value = static_cast<std::uint32_t>(v);
  return true;
}

// One digit: a character or a whole group with its brackets.
bool evalDigit(const std::string& digit, std::uint32_t& value) {
  if (digit.size() == 1) {
    char c = digit[0];
    if (c >= '0' && c <= '9') value = static_cast<std::uint32_t>(c - '0');
    else if (c >= 'A' && c <= 'Z') value = static_cast<std::uint32_t>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'z') value = static_cast<std::uint32_t>(c - 'a' + 10);
    else return false;
    return true;
  }
  if (digit.size() <= 2 || digit.front() != '<' || digit.back() != '>') return false;
  return groupValue(digit.substr(1, digit.size() - 2), value);
}

// Reads the digits of a text (no point in it); false on any bad digit or an empty text.
bool readDigits(const std::string& text, long base, std::vector<std::uint32_t>& out) {
  out.clear();
  if (text.empty()) return false;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i + 1;
    if (text[i] == '<') {
      std::size_t close = text.find('>', i + 1);
      if (close == std::string::npos) return false;
      end = close + 1;
    }
    std::uint32_t v = 0;
    if (!evalDigit(text.substr(i, end - i), v)) return false;
    if (v >= static_cast<std::uint32_t>(base)) return false;
    out.push_back(v);
    i = end;
  }
  return true;
}

void writeDigit(std::string& out, std::uint32_t v) {
  if (v < 36) {
    out.push_back(kAlphabet[v]);
  } else {
    out += '<';
    out += std::to_string(v);
    out += '>';
  }
}

// Digit vectors and big integers, both ways, by halving: a run of digits is
// its upper part times a power of the base plus its lower part, so the work is
// that of a few big products and divisions rather than a pass over the digits
// for every digit.
constexpr std::size_t kLeafDigits = 32;

// base^(2^j) for j = 0, 1, ..., squared as needed.
class PowerLadder {
 public:
  explicit PowerLadder(long base) { rungs_.emplace_back(base); }
  long base() const { return NTL::to_long(rungs_.front()); }
  const ZZ& rung(std::size_t j) {
    while (rungs_.size() <= j) rungs_.push_back(NTL::sqr(rungs_.back()));
    return rungs_[j];
  }

 private:
  std::vector<ZZ> rungs_;
};

// The largest j with 2^j < n (n >= 2).
std::size_t lowerRung(std::size_t n) {
  std::size_t j = 0;
  while ((std::size_t{2} << j) < n) ++j;
  return j;
}

// The value of the digits d[lo, hi), most significant first.
ZZ digitsValue(const std::vector<std::uint32_t>& d, std::size_t lo, std::size_t hi, PowerLadder& ladder) {
  ZZ v;
  if (hi - lo <= kLeafDigits) {
    const long base = ladder.base();
    for (std::size_t i = lo; i < hi; ++i) {
      NTL::mul(v, v, base);
      NTL::add(v, v, static_cast<long>(d[i]));
    }
    return v;
  }
  const std::size_t j = lowerRung(hi - lo), split = hi - (std::size_t{1} << j);
  NTL::mul(v, digitsValue(d, lo, split, ladder), ladder.rung(j));
  NTL::add(v, v, digitsValue(d, split, hi, ladder));
  return v;
}

// Appends exactly n digits of x (0 <= x < base^n), most significant first.
void appendDigits(const ZZ& x, std::size_t n, PowerLadder& ladder, std::vector<std::uint32_t>& out) {
  if (n <= kLeafDigits) {
    const long base = ladder.base();
    const std::size_t at = out.size();
    out.resize(at + n);
    ZZ q = x;
    for (std::size_t i = n; i-- > 0;) out[at + i] = static_cast<std::uint32_t>(NTL::DivRem(q, q, base));
    return;
  }
  const std::size_t j = lowerRung(n), low = std::size_t{1} << j;
  ZZ q, r;
  NTL::DivRem(q, r, x, ladder.rung(j));
  appendDigits(q, n - low, ladder, out);
  appendDigits(r, low, ladder, out);
}

void writeDigits(std::string& out, const std::vector<std::uint32_t>& digits, std::size_t from, std::size_t to) {
  for (std::size_t k = from; k < to; ++k) writeDigit(out, digits[k]);
}

// Integer digits in baseFrom, plus a carry of 0 or 1 on the last digit, as digits in baseTo.
std::string translateBasePointLeft(const std::string& text, long baseTo, long baseFrom, int carry) {
  std::vector<std::uint32_t> d;
  if (!readDigits(text, baseFrom, d)) return {};
  PowerLadder from(baseFrom);
  ZZ v = digitsValue(d, 0, d.size(), from);
  if (carry) NTL::add(v, v, 1L);
  const std::vector<std::uint32_t> out = digitsOf(v, baseTo);
  std::string text2;
  writeDigits(text2, out, 0, out.size());
  return text2;
}

// The first `count` digits in baseTo of the fraction f (digits in baseFrom),
// most significant first: T = floor(F * baseTo^count) with F = N / baseFrom^m.
// A short fraction asked for many places is worked digit by digit (m * count
// small steps); otherwise through big integers.
constexpr std::size_t kDigitLoopSteps = std::size_t{1} << 22;

std::vector<std::uint64_t> leadingDigitsByLoop(const std::vector<std::uint32_t>& f, long baseTo, long baseFrom,
                                               std::size_t count) {
  const std::uint64_t to = static_cast<std::uint64_t>(baseTo), from = static_cast<std::uint64_t>(baseFrom);
  std::vector<std::uint64_t> digits(count, 0);
  std::vector<std::uint64_t> work(f.begin(), f.end());
  for (std::size_t k = 0; k < count; ++k) {
    std::uint64_t c = 0;
    for (std::size_t i = work.size(); i-- > 0;) {
      std::uint64_t v = work[i] * to + c;
      c = v / from;
      work[i] = v % from;
    }
    digits[k] = c;
  }
  return digits;
}

std::vector<std::uint64_t> leadingDigitsByIntegers(const std::vector<std::uint32_t>& f, long baseTo, long baseFrom,
                                                   std::size_t count) {
  PowerLadder from(baseFrom), to(baseTo);
  ZZ T;
  NTL::div(T, digitsValue(f, 0, f.size(), from) * NTL::power(ZZ(baseTo), static_cast<long>(count)),
           NTL::power(ZZ(baseFrom), static_cast<long>(f.size())));
  std::vector<std::uint32_t> d;
  d.reserve(count);
  appendDigits(T, count, to, d);
  return std::vector<std::uint64_t>(d.begin(), d.end());
}

// Fraction digits (after the point) as "." and numPlaces rounded digits in
// baseTo, trailing zeros dropped; carry is 1 when rounding reaches the integer part.
std::string translateBasePointRight(const std::string& text, int& carry, long baseTo, long baseFrom, long numPlaces) {
  carry = 0;
  std::vector<std::uint32_t> f;
  if (!readDigits(text, baseFrom, f)) return {};
  const std::uint64_t to = static_cast<std::uint64_t>(baseTo);
  const std::size_t count = static_cast<std::size_t>(numPlaces) + 1;
  std::vector<std::uint64_t> digits = f.size() * count <= kDigitLoopSteps
                                          ? leadingDigitsByLoop(f, baseTo, baseFrom, count)
                                          : leadingDigitsByIntegers(f, baseTo, baseFrom, count);
  // Round at the last digit.
  digits[count - 1] += to / 2;
  for (std::size_t k = count - 1; k > 0 && digits[k] >= to; --k) {
    digits[k] -= to;
    digits[k - 1] += 1;
  }
  if (digits[0] >= to) {
    digits[0] -= to;
    carry = 1;
  }
  std::size_t keep = count - 1;
  while (keep > 0 && digits[keep - 1] == 0) --keep;
  std::string out = ".";
  for (std::size_t k = 0; k < keep; ++k) writeDigit(out, static_cast<std::uint32_t>(digits[k]));
  return out;
}

}  // namespace

std::vector<std::uint32_t> digitsOf(const ZZ& x, long base) {
  PowerLadder ladder(base);
  // Enough digits for any value of that many bits; the leading zeros go.
  const std::size_t n = static_cast<std::size_t>(static_cast<double>(NTL::NumBits(x)) / std::log2(static_cast<double>(base))) + 2;
  std::vector<std::uint32_t> out;
  out.reserve(n);
  appendDigits(x, n, ladder, out);
  std::size_t first = 0;
  while (first + 1 < out.size() && out[first] == 0) ++first;
  out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(first));
  return out;
}

std::string baseFromBase(const std::string& input, long baseTo, long baseFrom, long numPlaces) {
  std::string text;
  for (char c : input)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') text.push_back(c);
  if (text.empty()) return {};
  if (baseTo < kMinBase || baseTo > kMaxBase || baseFrom < kMinBase || baseFrom > kMaxBase) return {};
  if (baseTo == baseFrom) return text;
  if (numPlaces < 0) numPlaces = 0;
  if (numPlaces > kMaxConvBasePlaces) return {};
  std::size_t points = 0, at = std::string::npos;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '.') {
      ++points;
      at = i;
    }
  if (points > 1) return {};
  if (points == 1 && at == text.size() - 1) {
    text.pop_back();
    points = 0;
  }
  if (points == 0) return translateBasePointLeft(text, baseTo, baseFrom, 0);
  int carry = 0;
  std::string frac = translateBasePointRight(text.substr(at + 1), carry, baseTo, baseFrom, numPlaces);
  if (frac.empty()) return {};
  if (at == 0) {
    if (carry) return "1";
    return frac.size() > 1 ? frac : "0";
  }
  if (frac.size() == 1) frac.clear();  // the point alone
  std::string whole = translateBasePointLeft(text.substr(0, at), baseTo, baseFrom, carry);
  if (whole.empty()) return {};
  return whole + frac;
}

extern "C" {

PluginString* BaseStrFromBaseStr(const PluginString* inStr, std::int32_t baseTo, std::int32_t baseFrom,
                                 std::int32_t numPlaces) {
  std::string text = stringArg(inStr);
  const std::size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  if (text.empty()) return newHostString("");
  std::string out = baseFromBase(text, baseTo, baseFrom, numPlaces);
  if (out.empty()) {
    raise(kBadEntryNumber);
    return newHostString("");
  }
  return newHostString(out);
}

}  // extern "C"

static const Rows kConvBaseRows{
    {Table::otherZZMethods, 33, "ConvBase(inStr As String, baseTo As Integer, baseFrom As Integer, numPlaces As Integer) As String",
     NUMERANT_FN(BaseStrFromBaseStr)},
};

}  // namespace numerant
