// Kernels of the integer, fraction and base-conversion units: the greatest
// common divisor, fraction arithmetic, the decimal text reader and writer of
// integers, the fraction texts and the digit-text conversion between bases.
// None of them calls the host; their callers test arguments (zero divisors,
// exponents, sizes, texts) first.
#pragma once

#include "myTypedef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace numerant {

// ---- gcd, reduce ------------------------------------------------------------------------
// g = the greatest common divisor of a and b, >= 0; gcd(0, 0) = 0.
void gcd(ZZ& g, const ZZ& a, const ZZ& b);
// A greatest common divisor costs about the square of the smaller operand's
// size in the worst case; calls that take one refuse operands whose smaller
// one has more than 2^21 bits (about 631,000 decimal digits), which keeps a
// call near a second.
inline constexpr long kGcdBits = 2097152;
bool gcdFits(const ZZ& a, const ZZ& b);
// Divides a and b by their gcd, left in g; when a or b is 0 both stay and g = 1.
void reduce(ZZ& g, ZZ& a, ZZ& b);

// ---- fraction kernels (r distinct from the operands) -----------------------------------------
bool addF(fract& r, const fract& x, const fract& y);
bool subF(fract& r, const fract& x, const fract& y);
bool mulF(fract& r, const fract& x, const fract& y);
bool divF(fract& r, const fract& x, const fract& y);  // y != 0
bool sqrF(fract& r, const fract& x);
// r = x^n for n > 0, 1 for n <= 0.
void powZZ_long(ZZ& r, const ZZ& x, long n);
// r = x^n; x != 0 when n < 0. n is taken in 64 bits, so -2^31 negates safely.
bool myPowF(fract& r, const fract& x, long n);

// ---- integer texts ----------------------------------------------------------------------------
// Reads a decimal integer (leading blanks, tabs, newlines; one sign; digits);
// false, z unchanged, when the text holds no number.
bool ConvZZ_S(ZZ& z, const char* text);
// The decimal text of x.
std::string ZZ2Str(const ZZ& x);
// Texts are written for integers of at most 2^23 bits (about 2.5 million
// digits); a larger one would take seconds, and its text is refused.
inline constexpr long kTextBits = 8388608;
inline bool textFits(const ZZ& x) { return NTL::NumBits(x) <= kTextBits; }

// ---- fraction texts ---------------------------------------------------------------------------
// Whole numbers, simple fractions and mixed numbers; false for refused text.
bool StrToFract(fract& f, const std::string& text);
std::string FractToStr(const fract& f);   // mixed: "2 1/3"
std::string FractToStr2(const fract& f);  // plain: "7/3"

// ---- base conversion --------------------------------------------------------------------------
// The digits of x >= 0 in base (2 to 10^9), most significant first, without
// leading zeros (0 is one digit 0); by halving, so big integers take little
// more than the time of a few big divisions.
std::vector<std::uint32_t> digitsOf(const ZZ& x, long base);
// Largest number of fraction places ConvBase accepts; more is a failed
// conversion. With texts of 100,000 characters it keeps a call near a second.
inline constexpr long kMaxConvBasePlaces = 100000;
// The conversion of a whole digit text; empty on failure. A negative numPlaces acts as 0.
std::string baseFromBase(const std::string& text, long baseTo, long baseFrom, long numPlaces);

// ---- result sizes -----------------------------------------------------------------------------
// Integers the library makes stay within 2^28 bits, the magnitude limit of its
// floats: a request whose result would be larger is refused, from the sizes of
// its operands, before NTL allocates anything.
inline bool sizeFits(std::int64_t bits) { return bits <= kMagnitudeLimit; }
inline std::int64_t bitsOf(const ZZ& x) { return NTL::NumBits(x); }
// True when |x|^n (n >= 0) fits; any power of 0 and of +-1 does.
bool powerFits(const ZZ& x, long n);

// ---- Doubles that become integers ----------------------------------------------------------------
// Truncation toward zero into 32 bits. Raises ExtBadArgumentException for a
// non-finite d and ExtOverflowOrUnderflowException outside the 32-bit range.
bool trunc32OrRaise(double d, long& out);
// floor(d) of any size; raises ExtBadArgumentException for a non-finite d.
bool floorOrRaise(double d, ZZ& out);

// ---- interval kernels (IAExtFloat) ----------------------------------------------------------------
// Each returns the exception class a caller must raise, or nullptr when z is
// written. z may be the same value as x. Every bound of the operands is
// guarded, so no result leaves the exponent range.
const char* AddIAIAGen(IAData& z, const IAData& x, const IAData& y);
const char* SubIAIAGen(IAData& z, const IAData& x, const IAData& y);
const char* MulIAIAgen(IAData& z, const IAData& x, const IAData& y);
const char* DivIAIAgen(IAData& z, const IAData& x, const IAData& y);
// The interval of a finite Double by its 16-digit decimal value, widened.
void convertDoubleToIA(IAData& z, double d);
// The rounding widening of a value just read or copied at the current precision.
void widenRounded(IAData& z, const RR& t);
// Widens a point result away from zero by |t * 2^-p|; other intervals stay.
void adjustIA(IAData& z);

}  // namespace numerant
