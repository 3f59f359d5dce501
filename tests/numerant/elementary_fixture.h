// A loaded Numerant and short ways to make values, call module functions by
// declaration text and read results back, for the tests of the elementary
// functions. Reference values come from independent math (decimal expansions
// of pi, e, sqrt 2, ln 2, and the C++ library's double functions).
#pragma once

#include "numerant_fixture.h"

#include <algorithm>
#include <complex>
#include <string>

namespace elementary {

using namespace numerant_tests;

// Fifty significant digits, trailing zeros dropped as the library prints them.
inline const char* const kPi = "3.1415926535897932384626433832795028841971693993751";
inline const char* const kHalfPi = "1.5707963267948966192313216916397514420985846996876";
inline const char* const kQuarterPi = "0.78539816339744830961566084581987572104929234984378";
inline const char* const kThirdPi = "1.047197551196597746154214461093167628065723133125";
inline const char* const kTwoThirdsPi = "2.0943951023931954923084289221863352561314462662501";
inline const char* const kThreeQuartersPi = "2.3561944901923449288469825374596271631478770495313";
inline const char* const kSixthPi = "0.52359877559829887307710723054658381403286156656252";
inline const char* const kSqrt2 = "1.4142135623730950488016887242096980785696718753769";
inline const char* const kE = "2.7182818284590452353602874713526624977572470937";
inline const char* const kLn2 = "0.69314718055994530941723212145817656807550013436026";
inline const char* const kAcosh2 = "1.3169578969248167086250463473079684440269819714675";

class Elementary : public LoadedNumerant {
 protected:
  // Values.
  HostRef C(double re, double im) { return slot("ExtComplex.Constructor(xRe As Double, xIm As Double)").construct(re, im); }
  HostRef CF(const HostRef& re, const HostRef& im) {
    return slot("ConvToExtComplex(x As ExtFloat, y As ExtFloat) as ExtComplex").callObject(re, im);
  }
  HostRef div(const HostRef& a, const HostRef& b) {
    return slot("ExtFloat.Operator_Divide(x As ExtFloat) As ExtFloat").callObject(a, b);
  }
  HostRef mulD(const HostRef& a, double b) {
    return slot("ExtFloat.Operator_Multiply(x As Double) As ExtFloat").callObject(a, b);
  }
  // One-argument module function by its declaration text.
  HostRef fn(const std::string& decl, HostArg x) { return slot(decl).invoke({std::move(x)}).object; }
  HostRef fn2(const std::string& decl, HostArg x, HostArg y) {
    return slot(decl).invoke({std::move(x), std::move(y)}).object;
  }
  // The ExtFloat function "Name(x As ExtFloat) As ExtFloat" and the complex "Name(x As ExtComplex) as ExtComplex".
  HostRef rf(const std::string& name, const HostRef& x) { return fn(name + "(x As ExtFloat) As ExtFloat", x); }
  HostRef cf(const std::string& name, const HostRef& x) { return fn(name + "(x As ExtComplex) as ExtComplex", x); }
  HostRef re(const HostRef& c) { return slot("ExtComplex.Real() As ExtFloat").callObject(c); }
  HostRef im(const HostRef& c) { return slot("ExtComplex.Imag() As ExtFloat").callObject(c); }

  // Reading back.
  std::string SC(const HostRef& x) { return slot("ExtStr(x As ExtComplex) as String").callString(x); }
  std::complex<double> DC(const HostRef& c) { return {D(re(c)), D(im(c))}; }

  // Keldra's working state: 200 bits, 50 digits.
  void keldraPrecision() {
    setDigits(50);
    setBits(200);
  }
};

inline void ExpectNear(std::complex<double> got, std::complex<double> want, double tol, const std::string& what) {
  EXPECT_LE(std::abs(got - want), tol * std::max(1.0, std::abs(want))) << what << ": got " << got.real() << " + "
                                                                       << got.imag() << "i, want " << want.real()
                                                                       << " + " << want.imag() << "i";
}

}  // namespace elementary
