// The GPS panel's and the numbers panel's numbers are written without printf:
// every text must be the one printf writes, to the last digit and blank.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "io/decimal_text.h"
#include "io/gps_fix.h"
#include "io/nmea_field_map.h"

namespace {

struct Layout {
  int decimals;
  int width;
  bool left;
};

// The layouts the panels use: seconds "%-7.4f", dilutions "%3.1f", "%3.0f"
// and "%-4.1f"; readings "%10.1f" and "%8.2f".
const Layout kLayouts[] = {{4, 7, true}, {1, 3, false}, {0, 3, false}, {1, 4, true}, {1, 10, false}, {2, 8, false}};

std::string Printed(double value, const Layout& l) {
  char out[64];
  std::snprintf(out, sizeof out, l.left ? "%-*.*f" : "%*.*f", l.width, l.decimals, value);
  return out;
}

std::string Written(double value, const Layout& l) {
  char out[64];
  const int n = WriteFixedDecimal(value, l.decimals, l.width, l.left, out, sizeof out);
  return n < 0 ? "(none)" : std::string(out, static_cast<size_t>(n));
}

// Values where rounding is decided: exact ties (odd multiples of 1/32 at four
// decimals, of 1/4 at one, halves at none) and their neighbours, carries into
// the next whole number, the smallest values, and many drawn at random over
// a minute's seconds and beyond; and each of them negative (readings are),
// with the negative values that round to zero.
std::vector<double> Values() {
  std::vector<double> values = {0.0, 5e-5, 1.5e-4, 1e-300, 4.9e-324, 9.95, 9.96, 9.9999, 59.99995, 59.999949999,
                                10.0, 12.5, 99.95, 123456789.123456, 99999999999999.0};
  for (int k = 1; k < 60 * 32; k += 2) values.push_back(k / 32.0);
  for (int k = 1; k < 400; k += 2) values.push_back(k / 4.0);
  const size_t ties = values.size();
  for (size_t i = 0; i < ties; ++i) {
    values.push_back(std::nextafter(values[i], 0.0));
    values.push_back(std::nextafter(values[i], 1e300));
  }
  std::mt19937_64 random(20261213);
  std::uniform_real_distribution<double> seconds(0.0, 60.0), wide(0.0, 1e9);
  for (int i = 0; i < 50000; ++i) values.push_back(seconds(random));
  for (int i = 0; i < 5000; ++i) values.push_back(wide(random));
  const size_t positive = values.size();
  for (size_t i = 0; i < positive; ++i) values.push_back(-values[i]);
  for (double nearZero : {-0.0, -1e-9, -0.04, -0.05, -0.005, -0.00005}) values.push_back(nearZero);
  return values;
}

TEST(DecimalText, EveryValueReadsAsPrintfWritesIt) {
  int mismatches = 0;
  for (double value : Values()) {
    for (const Layout& l : kLayouts) {
      const std::string printed = Printed(value, l), written = Written(value, l);
      if (printed != written && ++mismatches <= 10)
        ADD_FAILURE() << std::hexfloat << value << " as %" << (l.left ? "-" : "") << l.width << "." << l.decimals
                      << "f: printf \"" << printed << "\", written \"" << written << "\"";
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(DecimalText, WholeNumbersReadAsPrintfWritesThem) {
  for (int value : {0, 7, 10, 11, 99, 100, 12345, INT_MAX}) {
    char printed[32], written[32];
    std::snprintf(printed, sizeof printed, "%2d", value);
    ASSERT_GT(WriteWholeNumber(value, 2, written, sizeof written), 0);
    EXPECT_STREQ(written, printed);
  }
}

TEST(DecimalText, WhatItDoesNotWriteIsLeftToPrintfUntouched) {
  char out[8] = "keep";
  for (double value : {std::nan(""), -std::nan(""), HUGE_VAL, -HUGE_VAL, 1e14, -1e14, 1e300})
    EXPECT_EQ(WriteFixedDecimal(value, 4, 7, true, out, sizeof out), -1) << value;
  EXPECT_EQ(WriteFixedDecimal(1.0, 4, 7, true, out, 7), -1);  // "1.0000 " and its zero need 8
  EXPECT_EQ(WriteWholeNumber(-1, 2, out, sizeof out), -1);
  EXPECT_EQ(WriteWholeNumber(123, 2, out, 3), -1);
  EXPECT_STREQ(out, "keep");
}

// A text and its length as FormatText makes them and as vsnprintf does, in a
// buffer of `size` bytes.
struct Made {
  std::string text;
  int length;
  bool operator==(const Made&) const = default;
};
void PrintTo(const Made& m, std::ostream* out) { *out << '"' << m.text << "\" (" << m.length << ")"; }
enum class By { kFormatText, kPrintf };
__attribute__((format(printf, 3, 4))) Made Make(By by, size_t size, const char* format, ...) {
  char out[64];
  std::memset(out, '#', sizeof out);
  va_list args;
  va_start(args, format);
  const int length = by == By::kFormatText ? FormatText(out, size, format, args) : std::vsnprintf(out, size, format, args);
  va_end(args);
  return {size ? std::string(out, std::strlen(out)) : std::string(), length};
}
#define EXPECT_AS_PRINTF(size, ...) \
  EXPECT_EQ(Make(By::kFormatText, size, __VA_ARGS__), Make(By::kPrintf, size, __VA_ARGS__)) << #__VA_ARGS__

TEST(DecimalText, PanelFormatsReadAsPrintfWritesThem) {
  for (size_t size : {size_t{48}, size_t{8}, size_t{1}}) {
    EXPECT_AS_PRINTF(size, "C: %8.2f", 12.345);
    EXPECT_AS_PRINTF(size, "I:  %8.2f", -0.004);
    EXPECT_AS_PRINTF(size, "C%c: %8.2f", 'V', 1234567.891);
    EXPECT_AS_PRINTF(size, "Gain: %5d", 200);
    EXPECT_AS_PRINTF(size, "Sep:  %4d m", 12345);
    EXPECT_AS_PRINTF(size, "%s", "");
    EXPECT_AS_PRINTF(size, "%s|%10s", "Battery Levels", "ab");
    EXPECT_AS_PRINTF(size, "%3d %c", 100, '%');
    EXPECT_AS_PRINTF(size, "%4.1f V%%", 12.25);
    EXPECT_AS_PRINTF(size, "%9.1f", 99.95);
    // The logging screen's station, count and elapsed-time fields.
    EXPECT_AS_PRINTF(size, "%-11.2f|%-7.0f|%-7d", -1234.565, 41.5, 12);
    EXPECT_AS_PRINTF(size, "%02d:%02d:%02d", 7, 0, 123);
    EXPECT_AS_PRINTF(size, "%-8d|%0d|%-4s|%-3c|%-2.1f", 12, 5, "ab", 'x', 123.45);
    // Left to printf: negative whole numbers, flags, no precision, huge or
    // not-a-number values, a missing text.
    EXPECT_AS_PRINTF(size, "Gain: %5d", -3);
    EXPECT_AS_PRINTF(size, "%-7d|%+05d|%05.1f", 12, 7, 2.5);
    EXPECT_AS_PRINTF(size, "%05d|%-5d", -42, -42);
    EXPECT_AS_PRINTF(size, "%05.1f", 2.5);
    EXPECT_AS_PRINTF(size, "%f %.6f", 1.5, 2.5);
    EXPECT_AS_PRINTF(size, "%8.2f %8.2f", 1e20, std::nan(""));
    EXPECT_AS_PRINTF(size, "%x %u %ld", 255u, 7u, 9L);
  }
}

// The latitude and longitude texts of a walk over GGA sentences with many
// minute values are the ones the panel's printf format makes.
TEST(DecimalText, AnglesOfAFixReadAsThePanelFormatWritesThem) {
  SelectGPSSentenceFieldsForType(NMEA_GGA, 0);
  GPSWalkUnits units{NMEA_GGA, 0, 0, 0};
  std::mt19937 random(7);
  std::uniform_int_distribution<unsigned> whole(0, 59), fraction(0, 99999);
  int mismatches = 0;
  for (int i = 0; i < 3000; ++i) {
    char lat[32], lon[32], sentence[160];
    std::snprintf(lat, sizeof lat, "43%02u.%04u", whole(random), fraction(random) % 10000);
    std::snprintf(lon, sizeof lon, "079%02u.%05u", whole(random), fraction(random));
    std::snprintf(sentence, sizeof sentence, "$GPGGA,133524.00,%s,N,%s,W,2,11,0.9,142.5,M,-35.4,M,,*00", lat, lon);
    GPSFixWalk walk;
    WalkGPSFieldMap(sentence, &units, &walk);
    ASSERT_TRUE(walk.valid) << sentence;
    for (auto [field, letter, degreeDigits, text] :
         {std::tuple{lat, 'N', 2, walk.latitudeText}, std::tuple{lon, 'W', 3, walk.longitudeText}}) {
      const double minuteValue = std::strtod(field + degreeDigits, nullptr);
      const double seconds = (minuteValue - std::floor(minuteValue)) * 60.0;
      char expected[GPS_PANEL_TEXT_SIZE];
      std::snprintf(expected, sizeof expected, "%c%.*s\xB0%.2s'%-7.4f\"", letter, degreeDigits, field,
                    field + degreeDigits, seconds);
      if (std::string(text) != expected && ++mismatches <= 10) ADD_FAILURE() << text << " for " << expected;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
