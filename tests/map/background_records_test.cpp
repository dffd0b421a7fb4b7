// The temporary record's text: the fast formatter gives the same bytes as
// "%14.3f,%14.3f,%1d,%-5s" for awkward numbers, and a value whose text would
// not fit its column is refused before it can shift the record. The number
// fields of a column file are read as strtod reads what the field check
// accepts.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "map/background_internal.h"

namespace {

std::string Formatted(double x, double y, int labelLength, const char* label) {
  char out[BACKGROUND_RECORD_LENGTH];
  FormatBackgroundRecord(out, x, y, labelLength, label);
  return std::string(out, BACKGROUND_RECORD_LENGTH);
}

std::string Printed(double x, double y, int labelLength, const char* label) {
  char padded[BACKGROUND_LABEL_CHARS + 1] = "     ";
  for (int i = 0; i < labelLength && label[i]; ++i) padded[i] = label[i];
  char text[80];
  std::snprintf(text, sizeof text, "%14.3f,%14.3f,%1d,%s\n", x, y, labelLength, padded);
  return text;
}

TEST(BackgroundRecord, FormatsAwkwardNumbersAsPrintfDoes) {
  const double values[] = {
      0.0, -0.0, 1.0, -1.0,
      // rounding boundaries: just below, at and above a half thousandth
      0.0005, 0.0004999999, 0.0005000001, 0.9995, 0.99949999999, 1.0005, 2.0015, 999.9995, 123456.7895,
      // exact binary halves, which round to the even thousandth
      0.0625, 0.1875, 0.3125, 1.0625, 1.1875, 12345.0625, -0.0625, -0.1875,
      // negative values that round to zero keep their sign
      -0.0004, -0.0004999, -1e-300,
      // tiny and denormal
      1e-300, DBL_MIN, 4.9e-324, -4.9e-324, DBL_TRUE_MIN,
      // each width of the whole part
      7.25, 42.125, 512.5, 4096.001, 65536.999, 500000.123, 5000000.456, 12345678.9, 123456789.01,
      -7.25, -42.125, -512.5, -4096.001, -65536.999, -500000.123, -5000000.456, -12345678.9, -99999.0,
      999999999.999, 999999999.9994, 1e8,
      // fractions that are not exact in binary
      0.1, 0.2, 0.3, 0.7, 1.001, 2.675, 1.005, 1234.5675, 0.0015, 0.0025, 0.0035};
  for (double x : values) {
    EXPECT_EQ(Formatted(x, -x, 0, ""), Printed(x, -x, 0, "")) << x;
    EXPECT_EQ(Formatted(-x, x, 3, "ab"), Printed(-x, x, 3, "ab")) << x;
  }
  // The widest each sign holds.
  for (double x : {9999999999.0, 9999999999.999, 9.999999999e9, 1e9})
    EXPECT_EQ(Formatted(x, -999999999.9994, 0, ""), Printed(x, -999999999.9994, 0, "")) << x;
  // Labels of every length, a short label padded, a long one cut at five.
  for (int n = 0; n <= BACKGROUND_LABEL_CHARS; ++n)
    EXPECT_EQ(Formatted(1.5, 2.5, n, "PEG17"), Printed(1.5, 2.5, n, "PEG17")) << n;
  EXPECT_EQ(Formatted(1.5, 2.5, 4, "A"), Printed(1.5, 2.5, 4, "A"));
}

TEST(BackgroundRecord, FormatsRandomCoordinatesAsPrintfDoes) {
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> utm(-1e8, 1e8);
  std::uniform_int_distribution<int> scale(0, 9);
  for (int i = 0; i < 200000; ++i) {
    const double x = utm(random) / std::pow(10.0, scale(random));
    // Values a hair from a rounding boundary, where a formatter that rounds
    // a scaled double instead of the exact value goes wrong.
    const double y = std::nextafter(std::round(x * 1000) / 1000 + 0.0005, i % 2 ? 1e12 : -1e12);
    ASSERT_EQ(Formatted(x, y, 0, ""), Printed(x, y, 0, "")) << x << " " << y;
  }
}

TEST(BackgroundRecord, OnlyValuesWhoseTextFitsTheColumnAreAccepted) {
  struct Case {
    double value;
    bool fits;
  };
  const Case cases[] = {
      {0.0, true},
      {9.999999999e9, true},
      {-999999999.999, true},
      {-999999999.9994, true},
      {-999999999.9996, false},  // would print as "-1000000000.000", 15 columns
      {-1e9, false},
      {-9.999999999e9, false},
      {1e10, false},
      {NAN, false},
      {INFINITY, false},
      {-INFINITY, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitsBackgroundRecord(c.value, 1.0), c.fits) << c.value;
    EXPECT_EQ(FitsBackgroundRecord(1.0, c.value), c.fits) << c.value;
    if (!c.fits) continue;
    // What is accepted reads back as the converter wrote it.
    char out[BACKGROUND_RECORD_LENGTH];
    FormatBackgroundRecord(out, c.value, c.value, 0, "");
    double x = 0, y = 0;
    int labelLength = -1;
    ASSERT_TRUE(ParseBackgroundRecord(out, &x, &y, &labelLength, nullptr)) << c.value;
    EXPECT_NEAR(x, c.value, 0.0005);
    EXPECT_EQ(labelLength, 0);
  }
}

// What GetNumericField and strtod make of field n: the number, or none.
bool CheckedStrtod(const char* line, int n, char delimiter, double* value) {
  char field[64];
  if (!GetNumericField(line, n, delimiter, field, sizeof field) || field[0] == 0) return false;
  *value = std::strtod(field, nullptr);
  return true;
}

TEST(BackgroundFields, NumbersAreReadAsStrtodReadsTheAcceptedFields) {
  struct Case {
    const char* line;
    char delimiter;
  };
  const std::string long63 = "1" + std::string(61, '0') + ".", long64 = long63 + "5";
  const Case cases[] = {
      {"500123.456,5000123.789", ','},  {"  -12.5 ,+7", ','},     {"1,,3", ','},
      {"0.1;0.2;0.3", ';'},            {"-0.000,.5", ','},         {"5.,-.25", ','},
      {"1e5,2", ','},                  {"12 34,5", ','},           {"1.2.3,4", ','},
      {"+-1,2", ','},                  {"-,.", ','},               {" , ", ','},
      {"7\t8.25\t9", '\t'},           {"7 8.25 9", ' '},          {" 7 8", ' '},
      {"12345678901234567890,1", ','}, {"9007199254740993,1", ','}, {"0.12345678901234567890123,1", ','},
      {"abc,1", ','},                  {"1,x2", ','},              {long63.c_str(), ','},
      {long64.c_str(), ','},
  };
  for (const Case& c : cases)
    for (int n = 1; n <= 3; ++n) {
      double expected = 0, read = 0;
      const bool number = CheckedStrtod(c.line, n, c.delimiter, &expected);
      ASSERT_EQ(ReadNumberField(c.line, n, c.delimiter, 64, &read), number) << c.line << " field " << n;
      if (!number) continue;
      EXPECT_EQ(read, expected) << c.line << " field " << n;
      EXPECT_EQ(std::signbit(read), std::signbit(expected)) << c.line << " field " << n;
    }
  // Random decimals of every length and scale, to the last bit.
  std::mt19937_64 random(29);
  for (int i = 0; i < 200000; ++i) {
    char line[64];
    const int digits = 1 + static_cast<int>(random() % 19), point = static_cast<int>(random() % (digits + 1));
    int at = 0;
    if (random() % 3 == 0) line[at++] = '-';
    for (int d = 0; d < digits; ++d) {
      if (d == point) line[at++] = '.';
      line[at++] = static_cast<char>('0' + random() % 10);
    }
    std::snprintf(line + at, sizeof line - at, ",%d", i);
    double expected = 0, read = 0;
    ASSERT_TRUE(CheckedStrtod(line, 1, ',', &expected)) << line;
    ASSERT_TRUE(ReadNumberField(line, 1, ',', 64, &read)) << line;
    ASSERT_EQ(read, expected) << line;
  }
}

}  // namespace
