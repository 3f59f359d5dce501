// ConvBase: digit texts between bases 2 to 65536, checked against positional
// arithmetic done by hand.
#include "number_fixture.h"

using namespace numbers;

namespace {

class BaseConversion : public Numbers {
 protected:
  std::string conv(const std::string& text, int to, int from, int places = 0) {
    return slot("ConvBase(inStr As String, baseTo As Integer, baseFrom As Integer, numPlaces As Integer) As String")
        .callString(text, to, from, places);
  }
};

TEST_F(BaseConversion, ConvertsIntegerAndFractionDigits) {
  struct Row {
    const char* text;
    int to, from, places;
    const char* want;
  };
  const Row rows[] = {
      {"255", 16, 10, 0, "FF"},        {"FF", 10, 16, 0, "255"},       {"ff", 10, 16, 0, "255"},
      {"100", 60, 10, 0, "1<40>"},     {"1<40>", 10, 60, 0, "100"},    {"100", 36, 10, 0, "2S"},
      {"0.5", 2, 10, 8, "0.1"},        {".5", 2, 10, 8, ".1"},         {"0.0", 2, 10, 8, "0"},
      {".0", 2, 10, 8, "0"},           {"5.", 2, 10, 8, "101"},        {"0.1", 2, 10, 4, "0.001"},
      {"0.7", 2, 10, 0, "1"},          {"9.99", 5, 10, 1, "20"},       {"1 0 1", 10, 2, 0, "5"},
      {"3.14159", 16, 10, 5, "3.243F4"}, {"0", 7, 10, 0, "0"},         {"000", 2, 10, 0, "0"},
      {"<65535>", 10, 65536, 0, "65535"}, {"65535", 65536, 10, 0, "<65535>"}, {"65536", 65536, 10, 0, "10"},
      {"<12abc>", 10, 16, 0, "12"},    {"<+7>", 10, 8, 0, "7"},        {".99", 2, 10, 0, "1"},
      {"\t1\r\n1 ", 10, 2, 0, "3"},    {"0.7", 2, 10, -5, "1"},        {"zz", 10, 36, 0, "1295"},
      {"1.1", 10, 2, 3, "1.5"},        {"12.34", 12, 12, 1, "12.34"},  {"a b !", 5, 5, 0, "ab!"},
  };
  for (const Row& r : rows) EXPECT_EQ(conv(r.text, r.to, r.from, r.places), r.want) << r.text << " " << r.from << "->" << r.to;
  // A group of any length is read whole (leading zeros).
  EXPECT_EQ(conv("<" + std::string(5000, '0') + "7>", 2, 8), "111");
  // Many places: 1/3 in base 2 repeats 01 for as long as asked.
  std::string want = "0.";
  for (int i = 0; i < 500; ++i) want += "01";
  EXPECT_EQ(conv("0.1", 2, 3, 1000), want);
}

// Texts of 100,000 characters and more, against positional arithmetic: all
// ones in base 2 are all Fs in base 16, 2^99999 is 8 followed by 24999 zeros
// in base 16, and 1 - 16^-25000 in base 2 is 100,000 ones after the point.
TEST_F(BaseConversion, LongTexts) {
  EXPECT_EQ(conv(std::string(100000, 'F'), 2, 16), std::string(400000, '1'));
  EXPECT_EQ(conv(std::string(400000, '1'), 16, 2), std::string(100000, 'F'));
  EXPECT_EQ(conv("1" + std::string(99999, '0'), 16, 2), "8" + std::string(24999, '0'));
  EXPECT_EQ(conv("0." + std::string(25000, 'f'), 2, 16, 100000), "0." + std::string(100000, '1'));
  EXPECT_EQ(conv("0." + std::string(25000, 'f'), 2, 16, 99999), "1");  // the last place rounds up
  EXPECT_EQ(conv("7." + std::string(25000, 'f'), 2, 16, 100000), "111." + std::string(100000, '1'));
  // Any digit text comes back from a round trip through base 7 unchanged.
  std::string d;
  unsigned seed = 5;
  for (int i = 0; i < 100000; ++i) {
    seed = seed * 1103515245u + 12345u;
    d.push_back(static_cast<char>('0' + (seed >> 16) % 10));
  }
  d.front() = '4';
  d.back() = '3';
  EXPECT_EQ(conv(conv(d, 7, 10), 10, 7), d);
  // 50,000 places in base 65536 hold far more than 100,000 decimal places.
  EXPECT_EQ(conv(conv("." + d, 65536, 10, 50000), 10, 65536, 100000), "." + d);
}

TEST_F(BaseConversion, RefusedTexts) {
  struct Row {
    std::string text;
    int to, from, places;
  };
  const std::vector<Row> rows = {
      {"2", 10, 2, 0},       {"-5", 2, 10, 0},     {"1.2.3", 2, 10, 0},  {"5", 2, 1, 0},       {"5", 0, 10, 0},
      {"5", 2, -10, 0},      {"5", 65537, 10, 0},  {"<65536>", 10, 65536, 0}, {"<-1>", 10, 65536, 0},
      {"<12", 10, 16, 0},    {"<>", 10, 16, 0},    {"1<x>", 10, 16, 0},  {"<99999999999999999999999>", 10, 65536, 0},
      {"<" + std::string(100000, '9') + ">", 10, 65536, 0}, {"1.5", 2, 10, 100001}, {".", 2, 10, 0},
      {"1.G", 2, 16, 0},     {"  ", 2, 10, 0},     {"1e5", 2, 10, 0},
  };
  const auto live = host->liveObjects();
  for (const Row& r : rows) {
    std::string ex = raised([&] { conv(r.text, r.to, r.from, r.places); });
    EXPECT_EQ(ex, "ExtBadEntryNumberException") << r.text.substr(0, 30) << " " << r.from << "->" << r.to;
  }
  EXPECT_EQ(host->liveObjects(), live);
  EXPECT_EQ(raised([&] { EXPECT_EQ(conv("", 2, 10), ""); }), "");
  EXPECT_EQ(raised([&] { EXPECT_EQ(conv("", 1, 1), ""); }), "");
}

}  // namespace
