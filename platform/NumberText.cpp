// Number texts: Val, Str and Format (see NumberText.h for the rules).
//
// Formatting uses std::to_chars, which never looks at the locale; reading
// uses strtod_l with a C locale of its own, so a user locale with a decimal
// comma changes nothing.
#include "platform/NumberText.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <vector>

namespace plat {

namespace {

// The C locale used for reading numbers. Created once and kept for the life
// of the process (a plain C handle, not a Qt object).
locale_t cLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

double parseC(const std::string& s) { return strtod_l(s.c_str(), nullptr, cLocale()); }

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Writes v by std::to_chars with the given format and precision.
std::string toChars(double v, std::chars_format fmt, int precision) {
  // Fixed notation of the largest Double has 309 integer digits.
  std::string buf(static_cast<std::size_t>(precision) + 400, '\0');
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, fmt, precision);
  if (res.ec != std::errc()) return std::string();
  buf.resize(static_cast<std::size_t>(res.ptr - buf.data()));
  return buf;
}

}  // namespace

// ---------------------------------------------------------------------------
// Val
// ---------------------------------------------------------------------------

double Val(const QString& text) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;

  std::string num;
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    num.push_back(static_cast<char>(text[i].unicode()));
    ++i;
  }
  int digits = 0;
  bool point = false;
  for (; i < n; ++i) {
    const QChar c = text[i];
    if (isDigit(c)) {
      num.push_back(static_cast<char>(c.unicode()));
      ++digits;
    } else if (c == QLatin1Char('.') && !point) {
      num.push_back('.');
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return 0.0;

  // Exponent: taken only when at least one digit follows "e" and its sign.
  if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
    qsizetype j = i + 1;
    std::string exp = "e";
    if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) {
      exp.push_back(static_cast<char>(text[j].unicode()));
      ++j;
    }
    if (j < n && isDigit(text[j])) {
      // strtod saturates huge exponents to +-inf or 0 by itself, however
      // many digits they have.
      while (j < n && isDigit(text[j])) exp.push_back(static_cast<char>(text[j++].unicode()));
      num += exp;
    }
  }
  return parseC(num);
}

// ---------------------------------------------------------------------------
// Str
// ---------------------------------------------------------------------------

QString Str(double value) {
  if (std::isnan(value)) return QStringLiteral("NAN(000)");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

  if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    if (value == 0.0) return std::signbit(value) ? QStringLiteral("-0") : QStringLiteral("0");
    return QString::fromStdString(toChars(value, std::chars_format::fixed, 0));
  }

  // The value as seen through 15 significant digits, then the shortest
  // general form that denotes the same Double.
  const double target = parseC(toChars(value, std::chars_format::general, 15));
  if (std::isinf(target)) {
    // Within a hair of the largest Double, rounding to 15 digits passes it
    // and the text would read back as infinity: cut the digits instead.
    const std::string s = toChars(value, std::chars_format::scientific, 16);
    const std::size_t e = s.find('e');
    const std::size_t keep = (s[0] == '-' ? 1 : 0) + 16;  // sign, digit, point, 14 digits
    return QString::fromStdString(s.substr(0, keep) + s.substr(e));
  }
  for (int p = 1; p < 15; ++p) {
    const std::string s = toChars(value, std::chars_format::general, p);
    // A value within a hair of a whole number below 10^15 (50.00000000000001)
    // keeps its plain digits: "50", not "5e+01".
    const std::size_t e = s.find('e');
    if (e != std::string::npos) {
      const int exponent = std::atoi(s.c_str() + e + 1);
      if (exponent >= 0 && exponent < 15) continue;
    }
    if (parseC(s) == target) return QString::fromStdString(s);
  }
  return QString::fromStdString(toChars(value, std::chars_format::general, 15));
}

// ---------------------------------------------------------------------------
// Format
// ---------------------------------------------------------------------------

namespace {

struct Token {
  enum Kind { IntDigit, FracDigit, ExpDigit, Point, Exp, Percent, Literal } kind;
  QChar ch;                   // Literal: the character; Exp: "E" or "e"
  bool zero = false;          // digit placeholders: "0" (always shown)
  bool expSignAlways = false; // Exp: "+" (sign always) or "-" (only negative)
};

struct Pattern {
  enum SignMode { Default, Always, NegativeOnly } sign = Default;
  std::vector<Token> tokens;
  bool grouping = false;
  bool percent = false;
  bool scientific = false;
  int nInt = 0, nFrac = 0;
  int minInt = 0, minFrac = 0, minExp = 1;
};

Pattern parsePattern(const QString& p) {
  Pattern pat;
  qsizetype i = 0;
  const qsizetype n = p.size();
  if (n > 0 && p[0] == QLatin1Char('+')) {
    pat.sign = Pattern::Always;
    i = 1;
  } else if (n > 0 && p[0] == QLatin1Char('-')) {
    pat.sign = Pattern::NegativeOnly;
    i = 1;
  }
  enum { Int, Frac, ExpPart } section = Int;
  int firstIntZero = -1, lastFracZero = -1, expZeros = 0;
  for (; i < n; ++i) {
    const QChar c = p[i];
    if (c == QLatin1Char('\\')) {
      if (i + 1 < n) pat.tokens.push_back({Token::Literal, p[++i]});
      continue;
    }
    if (c == QLatin1Char('#') || c == QLatin1Char('0')) {
      const bool zero = c == QLatin1Char('0');
      if (section == Int) {
        if (zero && firstIntZero < 0) firstIntZero = pat.nInt;
        ++pat.nInt;
        pat.tokens.push_back({Token::IntDigit, c, zero});
      } else if (section == Frac) {
        if (zero) lastFracZero = pat.nFrac;
        ++pat.nFrac;
        pat.tokens.push_back({Token::FracDigit, c, zero});
      } else {
        if (zero) ++expZeros;
        pat.tokens.push_back({Token::ExpDigit, c, zero});
      }
      continue;
    }
    if (c == QLatin1Char('.') && section == Int) {
      section = Frac;
      pat.tokens.push_back({Token::Point, c});
      continue;
    }
    if (c == QLatin1Char(',') && section == Int) {
      pat.grouping = true;
      continue;
    }
    if (c == QLatin1Char('%')) {
      pat.percent = true;
      pat.tokens.push_back({Token::Percent, c});
      continue;
    }
    if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && section != ExpPart && i + 1 < n &&
        (p[i + 1] == QLatin1Char('+') || p[i + 1] == QLatin1Char('-'))) {
      Token t{Token::Exp, c};
      t.expSignAlways = p[i + 1] == QLatin1Char('+');
      pat.tokens.push_back(t);
      pat.scientific = true;
      section = ExpPart;
      ++i;
      continue;
    }
    pat.tokens.push_back({Token::Literal, c});
  }
  pat.minInt = firstIntZero < 0 ? 0 : pat.nInt - firstIntZero;
  pat.minFrac = lastFracZero + 1;
  pat.minExp = std::max(1, expZeros);
  // Keep the work bounded for absurd patterns (no pattern of the program
  // comes near this).
  pat.nFrac = std::min(pat.nFrac, 340);
  pat.minFrac = std::min(pat.minFrac, pat.nFrac);
  return pat;
}

void stripTrailingZeros(std::string& frac, int keep) {
  while (static_cast<int>(frac.size()) > keep && frac.back() == '0') frac.pop_back();
}

}  // namespace

QString Format(double value, const QString& pattern) {
  const Pattern pat = parsePattern(pattern);
  double v = value;
  if (pat.percent) v *= 100.0;

  if (std::isnan(v)) return QStringLiteral("NAN(000)");
  if (std::isinf(v)) {
    if (v < 0) return QStringLiteral("-INF");
    return pat.sign == Pattern::Always ? QStringLiteral("+INF") : QStringLiteral("INF");
  }

  const double a = std::fabs(v);
  std::string intDigits, fracDigits;
  int exponent = 0;

  if (pat.scientific) {
    const int k = std::max(pat.nInt, 1);
    const std::string s = toChars(a, std::chars_format::scientific, (k - 1) + pat.nFrac);
    // s is "d.ddde+XX" or "de+XX".
    const std::size_t ePos = s.find('e');
    std::string mant;
    for (std::size_t q = 0; q < ePos; ++q)
      if (s[q] != '.') mant.push_back(s[q]);
    exponent = a == 0.0 ? 0 : std::atoi(s.c_str() + ePos + 1) - (k - 1);
    intDigits = mant.substr(0, static_cast<std::size_t>(k));
    fracDigits = mant.substr(static_cast<std::size_t>(k));
    // Leading zeros only appear for a zero mantissa; keep at least one digit.
    while (intDigits.size() > 1 && intDigits.front() == '0' &&
           static_cast<int>(intDigits.size()) > pat.minInt)
      intDigits.erase(0, 1);
  } else {
    const std::string s = toChars(a, std::chars_format::fixed, pat.nFrac);
    const std::size_t dot = s.find('.');
    intDigits = dot == std::string::npos ? s : s.substr(0, dot);
    fracDigits = dot == std::string::npos ? std::string() : s.substr(dot + 1);
    if (intDigits == "0") intDigits.clear();
    if (static_cast<int>(intDigits.size()) < pat.minInt)
      intDigits.insert(0, static_cast<std::size_t>(pat.minInt) - intDigits.size(), '0');
  }
  stripTrailingZeros(fracDigits, pat.minFrac);
  if (!pat.scientific && intDigits.empty() && fracDigits.empty()) intDigits.push_back('0');

  const auto nonZero = [](const std::string& d) {
    return std::any_of(d.begin(), d.end(), [](char c) { return c != '0'; });
  };
  const bool showMinus = v < 0 && (nonZero(intDigits) || nonZero(fracDigits));

  QString out;
  if (pat.sign == Pattern::Always)
    out += showMinus ? QLatin1Char('-') : QLatin1Char('+');
  else if (showMinus)
    out += QLatin1Char('-');

  const bool grouping = pat.grouping && !pat.scientific;
  const int len = static_cast<int>(intDigits.size());
  auto emitIntDigit = [&](int q) {
    out += QLatin1Char(intDigits[static_cast<std::size_t>(q)]);
    if (grouping && q != len - 1 && (len - 1 - q) % 3 == 0) out += QLatin1Char(',');
  };
  bool intDone = false;
  auto emitAllInt = [&]() {
    if (intDone) return;
    for (int q = 0; q < len; ++q) emitIntDigit(q);
    intDone = true;
  };

  int intSlot = 0, fracSlot = 0;
  for (const Token& t : pat.tokens) {
    switch (t.kind) {
      case Token::IntDigit: {
        // Digits fill the placeholders from the right; the first
        // placeholder also takes every digit that has no place of its own.
        const int pos = len - pat.nInt + intSlot;
        if (intSlot == 0) {
          for (int q = 0; q <= pos && q < len; ++q) emitIntDigit(q);
        } else if (pos >= 0) {
          emitIntDigit(pos);
        }
        if (++intSlot == pat.nInt) intDone = true;
        break;
      }
      case Token::Point:
        emitAllInt();
        if (!fracDigits.empty()) out += QLatin1Char('.');
        break;
      case Token::FracDigit:
        emitAllInt();
        if (fracSlot < static_cast<int>(fracDigits.size()))
          out += QLatin1Char(fracDigits[static_cast<std::size_t>(fracSlot)]);
        ++fracSlot;
        break;
      case Token::Exp: {
        emitAllInt();
        out += t.ch;
        if (exponent < 0)
          out += QLatin1Char('-');
        else if (t.expSignAlways)
          out += QLatin1Char('+');
        QString e = QString::number(std::abs(exponent));
        if (e.size() < pat.minExp) e.prepend(QString(pat.minExp - e.size(), QLatin1Char('0')));
        out += e;
        break;
      }
      case Token::ExpDigit:
        break;  // the exponent's digits are written with its marker
      case Token::Percent:
        out += QLatin1Char('%');
        break;
      case Token::Literal:
        out += t.ch;
        break;
    }
  }
  emitAllInt();
  return out;
}

}  // namespace plat
