// A loaded Numerant and short ways to make values, call module functions by
// declaration text and read results back, for the tests of the elementary
// functions. Reference values come from independent math (decimal expansions
// of pi, e, sqrt 2, ln 2, and the C++ library's double functions).
#pragma once

#include "platform/PluginHost.h"

#include <gtest/gtest.h>

#include <complex>
#include <memory>
#include <string>

namespace elementary {

using plat::HostArg;
using plat::HostException;
using plat::HostRef;
using plat::PluginHost;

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

class Elementary : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_unique<PluginHost>();
    std::string why;
    ASSERT_TRUE(host->loadFromAppDir("libnumerant.so", &why)) << why;
  }
  void TearDown() override { host.reset(); }

  plat::HostSlot slot(const std::string& text) {
    plat::HostSlot s = host->bind(text);
    EXPECT_TRUE(s) << text;
    return s;
  }
  // Values.
  HostRef F(const char* text) { return slot("ExtFloat.Constructor(inputString As String)").construct(text); }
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
  HostRef sub(const HostRef& a, const HostRef& b) {
    return slot("ExtFloat.Operator_Subtract(x As ExtFloat) As ExtFloat").callObject(a, b);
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
  std::string S(const HostRef& x) { return slot("ExtStr(x As ExtFloat) as String").callString(x); }
  std::string SC(const HostRef& x) { return slot("ExtStr(x As ExtComplex) as String").callString(x); }
  double D(const HostRef& x) { return slot("ConvToDouble(x As ExtFloat) As Double").callDouble(x); }
  std::complex<double> DC(const HostRef& c) { return {D(re(c)), D(im(c))}; }
  int cmp(const HostRef& a, const HostRef& b) {
    return slot("ExtFloat.Operator_Compare(x As ExtFloat) As Integer").callInteger(a, b);
  }

  void setBits(int p) { slot("SetBitPrecision(bitPrecision As Integer)").call(p); }
  void setDigits(int p) { slot("SetOutputPrecision(outputPrecision As Integer)").call(p); }
  int bits() { return slot("BitPrecision() As Integer").callInteger(); }
  // Keldra's working state: 200 bits, 50 digits.
  void keldraPrecision() {
    setDigits(50);
    setBits(200);
  }

  // The class name of what the call throws, "" when it returns.
  template <class Fn>
  std::string raised(Fn f) {
    try {
      f();
    } catch (const HostException& e) {
      return e.className();
    }
    return "";
  }

  std::unique_ptr<PluginHost> host;
};

inline void ExpectNear(std::complex<double> got, std::complex<double> want, double tol, const std::string& what) {
  EXPECT_LE(std::abs(got - want), tol * std::max(1.0, std::abs(want))) << what << ": got " << got.real() << " + "
                                                                       << got.imag() << "i, want " << want.real()
                                                                       << " + " << want.imag() << "i";
}

}  // namespace elementary
