// Number texts: the one place where numbers become text and text becomes
// numbers. Every field, label, read-out and file line goes through these
// three functions; all of them work in the C locale whatever the user's
// locale is.
#pragma once

#include <QString>

namespace plat {

/// The number a text begins with.
///
/// Reads optional leading blanks (spaces or tabs), an optional sign, digits
/// with at most one decimal point (at least one digit in all), and an optional
/// exponent "e"/"E" with optional sign and digits. Reading stops at the first
/// character that does not fit, so "12abc" reads 12 and "1.5.2" reads 1.5.
/// An exponent without digits is ignored: "1e" and "1e-" read 1.
/// Returns 0 when the text does not begin with a number ("", "abc", ".", "-").
/// There is no "inf", "nan" or hexadecimal form. A number beyond the Double
/// range reads as +-infinity ("1e999" is +inf), one too small for it as
/// (signed) zero; "-0" reads -0.0.
double Val(const QString& text);

/// The default text of a number.
///
/// - Whole values below 1e15 in magnitude: plain digits, "-" in front when
///   negative ("42", "-7", "0"); negative zero gives "-0".
/// - Every other finite value: the shortest text with at most 15 significant
///   digits that denotes the value rounded to 15 significant digits, in
///   C printf "%g" form ("0.3" for 3*0.1, "2.5", "1e-05", "1.5e+20").
///   Any text of at most 15 significant digits therefore reads back with Val
///   as the very same Double.
/// - Non-finite values: "INF", "-INF" and "NAN(000)".
QString Str(double value);

/// A number formatted by a pattern, in the classic pattern language:
///
/// - "#"  a digit shown only where the number has one (leading zeros of the
///        integer part and trailing zeros of the fraction are dropped);
/// - "0"  a digit always shown (pads with zeros);
/// - "."  the decimal point; it is left out when no fraction digit follows;
/// - ","  anywhere in the integer part: thousands separators;
/// - "%"  the value is multiplied by 100 and "%" shown in place;
/// - a leading "+": the sign is always shown ("+" or "-");
///   a leading "-": a minus only for negative values (as with no sign at all;
///   a minus is never hidden);
/// - "E+" / "e+": scientific notation, exponent sign always shown;
///   "E-" / "e-": exponent sign only when negative. "0" placeholders after
///   the exponent set its least number of digits; without them the exponent
///   has as few digits as it needs ("2.50E+1", "1.00E-3").
///   In scientific notation the mantissa has as many integer digits as the
///   pattern has integer placeholders (at least one).
/// - "\x" shows the character x literally; any other character is literal.
///
/// Rounding is to nearest on the exact binary value; carries renormalise the
/// mantissa (9.996 with "-#.00E+" gives "1.00E+1"). A value that rounds to
/// zero shows no minus sign. When a fixed-point result would show no digit at
/// all (0 with "+###"), a single "0" is shown as the integer part.
/// Non-finite values give "INF", "-INF" (or "+INF" with a leading "+") and
/// "NAN(000)".
QString Format(double value, const QString& pattern);

}  // namespace plat
