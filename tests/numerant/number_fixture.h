// A loaded Numerant with short ways to make integers, fractions and intervals,
// call declarations by text and read results back as text.
#pragma once

#include "numerant_fixture.h"

#include <string>
#include <vector>

namespace numbers {

using namespace numerant_tests;

class Numbers : public LoadedNumerant {
 protected:
  plat::HostValue call(const std::string& text, const std::vector<HostArg>& args) { return slot(text).invoke(args); }

  // Values.
  HostRef Z(const std::string& text) { return slot("ExtInteger.Constructor(inputString As String)").construct(text); }
  HostRef Q(const std::string& text) { return slot("ExtFraction.Constructor(inputString As String)").construct(text); }
  HostRef Q(int num, int den) { return slot("ExtFraction.Constructor(num As Integer, den As Integer)").construct(num, den); }
  HostRef I(const std::string& a, const std::string& b) {
    return slot("IAExtFloat.Constructor(aString As String, bString As String)").construct(a, b);
  }

  // Texts.
  std::string SZ(const HostRef& x) { return slot("ExtStr(x As ExtInteger) As String").callString(x); }
  std::string SQ(const HostRef& x) { return slot("ExtFraction.Str() as String").callString(x); }
  std::string SQ2(const HostRef& x) { return slot("ExtFraction.Str2() as String").callString(x); }
  HostRef lo(const HostRef& ia) { return slot("IAExtFloat.a() As ExtFloat").callObject(ia); }
  HostRef hi(const HostRef& ia) { return slot("IAExtFloat.b() As ExtFloat").callObject(ia); }
  // "[a, b]" with the bounds at the output precision.
  std::string SI(const HostRef& ia) { return "[" + S(lo(ia)) + ", " + S(hi(ia)) + "]"; }
};

}  // namespace numbers
