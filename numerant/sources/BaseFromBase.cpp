// Base conversion of digit texts between bases 2 to 65536, with a radix
// point and a chosen number of fraction places, on arrays of digit values
// with exact machine-integer arithmetic.
#include "numberKernels.h"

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
  if (v < 36)
    out.push_back(kAlphabet[v]);
  else
    out += "<" + std::to_string(v) + ">";
}

// Integer digits in baseFrom, plus a carry of 0 or 1 on the last digit, as digits in baseTo.
std::string translateBasePointLeft(const std::string& text, long baseTo, long baseFrom, int carry) {
  std::vector<std::uint32_t> d;
  if (!readDigits(text, baseFrom, d)) return {};
  if (carry) {
    std::size_t i = d.size();
    std::uint32_t c = 1;
    while (c && i > 0) {
      --i;
      d[i] += c;
      c = 0;
      if (d[i] >= static_cast<std::uint32_t>(baseFrom)) {
        d[i] = 0;
        c = 1;
      }
    }
    if (c) d.insert(d.begin(), 1);
  }
  std::vector<std::uint32_t> outDigits;  // least significant first
  std::size_t first = 0;
  do {
    std::uint64_t r = 0;
    for (std::size_t i = first; i < d.size(); ++i) {
      r = r * static_cast<std::uint64_t>(baseFrom) + d[i];
      d[i] = static_cast<std::uint32_t>(r / static_cast<std::uint64_t>(baseTo));
      r %= static_cast<std::uint64_t>(baseTo);
    }
    outDigits.push_back(static_cast<std::uint32_t>(r));
    while (first < d.size() && d[first] == 0) ++first;
  } while (first < d.size());
  std::string out;
  for (auto it = outDigits.rbegin(); it != outDigits.rend(); ++it) writeDigit(out, *it);
  return out;
}

// Fraction digits (after the point) as "." and numPlaces rounded digits in
// baseTo, trailing zeros dropped; carry is 1 when rounding reaches the integer part.
std::string translateBasePointRight(const std::string& text, int& carry, long baseTo, long baseFrom, long numPlaces) {
  carry = 0;
  std::vector<std::uint32_t> f;
  if (!readDigits(text, baseFrom, f)) return {};
  const std::uint64_t to = static_cast<std::uint64_t>(baseTo), from = static_cast<std::uint64_t>(baseFrom);
  const std::size_t count = static_cast<std::size_t>(numPlaces) + 1;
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
