// Whole numbers reached through rounding noise (grid label values computed
// from pixel offsets) keep their plain digits.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/NumberText.h"

TEST(StrNearWhole, ValuesAHairOffAWholeNumberShowPlainDigits) {
  struct Case {
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {std::nextafter(50.0, 100.0), "50"},
      {-std::nextafter(30.0, 100.0), "-30"},
      {std::nextafter(100.0, 0.0), "100"},
      {std::nextafter(2500.0, 1e9), "2500"},
      {std::nextafter(120000000000000.0, 1e30), "120000000000000"},  // 1.2e14
      {std::nextafter(1e15, 1e30), "1e+15"},                         // from 10^15 on: exponent form
      {5.00000001e-5, "5.00000001e-05"},                             // small values keep theirs
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::Str(c.value).toStdString(), c.expected) << c.value;
    EXPECT_NEAR(plat::Val(plat::Str(c.value)), c.value, std::fabs(c.value) * 1e-14);
  }
}
