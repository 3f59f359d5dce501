// Requests whose results would leave the library's limits: each is refused
// with one of the library's exceptions through the host and the process goes
// on. Operands here are built the hard way (at a higher precision than the
// call runs at, or by chains of calls) because that is how the limits were
// once slipped past.
#include "number_fixture.h"

#include <string>

using namespace numbers;

namespace {

const char* const kOverflow = "ExtOverflowOrUnderflowException";

class Bounds : public Numbers {
 protected:
  HostRef C(const HostRef& re, const HostRef& im) {
    return slot("ConvToExtComplex(x As ExtFloat, y As ExtFloat) as ExtComplex").callObject(re, im);
  }
  HostRef IA(const std::string& a, const std::string& b) { return I(a, b); }
};

// A base just below 1 made at 4096 bits rounds to 1 at 53 bits; its powers
// still leave the exponent range and must be refused, not computed.
TEST_F(Bounds, PowersOfABaseCarryingMoreBitsThanThePrecision) {
  const std::string nines = "0." + std::string(70, '9');
  const std::string past = "1." + std::string(69, '0') + "1";
  setBits(4096);
  const HostRef below = F(nines), above = F(past), neg = F("-" + nines);
  const HostRef yBig = F("1e100");
  const HostRef iaBelow = IA(nines, nines);
  const HostRef cxBelow = C(below, F("0"));
  setBits(53);
  const auto live = host->liveObjects();
  struct Row {
    const char* decl;
    HostArg x, y;
  };
  const std::vector<Row> rows = {
      {"Pow(x As ExtFloat, y As Double) As ExtFloat", below, 1e100},
      {"Pow(x As ExtFloat, y As Double) As ExtFloat", above, 1e100},
      {"Pow(x As ExtFloat, y As Double) As ExtFloat", neg, 1e100},
      {"Pow(x As ExtFloat, y As Double) As ExtFloat", below, -1e100},
      {"Pow(x As ExtFloat, y As Double) As ExtFloat", below, 1.5e100},
      {"Pow(x As ExtFloat, y As ExtFloat) As ExtFloat", below, yBig},
      {"Pow(x As ExtFloat, y As ExtFloat) As ExtFloat", above, yBig},
      {"Pow(x As IAExtFloat, y As Double) As IAExtFloat", iaBelow, 1e100},
      {"Pow(x As IAExtFloat, y As Double) As IAExtFloat", iaBelow, 1.5e100},
      {"Pow(x As ExtComplex, y As Double) as ExtComplex", cxBelow, 1e100},
      {"Pow(x As ExtComplex, y As ExtFloat) as ExtComplex", cxBelow, yBig},
      {"Pow(x As ExtComplex, y As ExtComplex) as ExtComplex", cxBelow, C(yBig, F("0"))},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(raised([&] { call(r.decl, {r.x, r.y}); }), kOverflow) << r.decl;
    EXPECT_EQ(bits(), 53) << r.decl;
  }
  EXPECT_LE(host->liveObjects(), live + 2);  // the complex exponent made above
  // Far smaller exponents still give the true value: (1 - 1e-70)^(1e69) = e^-0.1.
  EXPECT_NEAR(D(call("Pow(x As ExtFloat, y As Double) As ExtFloat", {below, 1e69}).object), 0.9048374180359595, 1e-15);
  EXPECT_NEAR(D(call("Pow(x As ExtFloat, y As ExtFloat) As ExtFloat", {below, F("1e69")}).object), 0.9048374180359595,
              1e-15);
  // The Double 1e69 is an even whole number.
  EXPECT_NEAR(D(call("Pow(x As ExtFloat, y As Double) As ExtFloat", {neg, 1e69}).object), 0.9048374180359595, 1e-15);
  const HostRef cx = call("Pow(x As ExtComplex, y As Double) as ExtComplex", {cxBelow, 1e69}).object;
  EXPECT_NEAR(D(slot("ExtComplex.Real() As ExtFloat").callObject(cx)), 0.9048374180359595, 1e-15);
}

}  // namespace
