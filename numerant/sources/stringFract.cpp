// Fraction texts: the reader of whole numbers, simple fractions and mixed
// numbers, and the mixed and plain text forms.
#include "numberKernels.h"

namespace numerant {

namespace {

bool isDigit(int c) { return c >= '0' && c <= '9'; }

// A cursor over the text that remembers the last character it consumed.
struct Reader {
  const std::string& t;
  std::size_t pos = 0;
  int last = -1;

  bool more() const { return pos < t.size(); }
  void consume() { last = static_cast<unsigned char>(t[pos++]); }
  void skipBlanks() {
    while (last == ' ' && more()) consume();
  }
  // Reads the run of digits that starts with the consumed digit `last`, and
  // consumes the character after it when there is one. Runs of any length.
  ZZ digitRun() {
    std::string run(1, static_cast<char>(last));
    while (more() && isDigit(static_cast<unsigned char>(t[pos]))) run.push_back(t[pos++]);
    if (more()) consume();
    ZZ v;
    ConvZZ_S(v, run.c_str());
    return v;
  }
};

}  // namespace

bool StrToFract(fract& f, const std::string& text) {
  if (text.empty()) return false;
  Reader r{text};
  r.consume();
  r.skipBlanks();
  if (!r.more() && !isDigit(r.last)) return false;
  bool negative = false;
  if (r.last == '+' || r.last == '-') {
    negative = r.last == '-';
    if (!r.more()) return false;
    r.consume();
    r.skipBlanks();
  }
  if (!isDigit(r.last)) return false;
  ZZ m = r.digitRun();
  r.skipBlanks();
  if (!r.more()) {
    if (r.last == '/') return false;
    f.num = negative ? -m : m;
    NTL::set(f.den);
    return true;
  }
  ZZ whole, num;
  if (r.last == '/') {
    num = m;
  } else if (isDigit(r.last)) {
    whole = m;
    num = r.digitRun();
    r.skipBlanks();
    if (r.last != '/' || !r.more()) return false;
  } else {
    return false;
  }
  if (!r.more()) return false;
  r.consume();
  r.skipBlanks();
  if (!isDigit(r.last)) return false;
  ZZ den = r.digitRun();
  if (NTL::sign(den) <= 0) return false;
  if (!NTL::IsZero(whole)) num += whole * den;
  ZZ g;
  reduce(g, num, den);
  if (negative) NTL::negate(num, num);
  f.num = num;
  f.den = den;
  return true;
}

std::string FractToStr2(const fract& f) {
  if (NTL::IsZero(f.den)) return ZZ2Str(f.num) + "/" + ZZ2Str(f.den);
  if (NTL::IsZero(f.num) || NTL::IsOne(f.den)) return ZZ2Str(f.num);
  return ZZ2Str(f.num) + "/" + ZZ2Str(f.den);
}

std::string FractToStr(const fract& f) {
  if (NTL::IsZero(f.den) || NTL::IsZero(f.num) || NTL::IsOne(f.den)) return FractToStr2(f);
  ZZ a = NTL::abs(f.num);
  if (a < f.den) return ZZ2Str(f.num) + "/" + ZZ2Str(f.den);
  ZZ q, r;
  NTL::DivRem(q, r, a, f.den);
  if (NTL::sign(f.num) < 0) NTL::negate(q, q);
  return ZZ2Str(q) + " " + ZZ2Str(r) + "/" + ZZ2Str(f.den);
}

}  // namespace numerant
