// Tick tables of the plot axes and the pixel rows of values, with the
// ranges an operator or a hand-edited settings file can give.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "displays/displays.h"

namespace {

struct TickCase {
  const char* what;
  double min, max;
  int extent;
  int sign;
  std::vector<int> table;  // [0] = n, then the rows
};

TEST(AxisTicks, ZeroLineAndTicksFollowTheRange) {
  const TickCase cases[] = {
      {"wholly positive: four even ticks", 0.0, 500.0, 100, 1, {4, 79, 59, 39, 19}},
      {"wholly negative", -500.0, -10.0, 100, -1, {4, 79, 59, 39, 19}},
      {"zero in the middle", -25.0, 25.0, 100, 0, {7, 50, 37, 25, 12, 62, 75, 87}},
      {"zero low: ticks above only", -100.0, 400.0, 100, 0, {4, 80, 60, 40, 20}},
      {"zero high: long side below", -400.0, 100.0, 100, 0, {4, 20, 40, 60, 80}},
      {"zero a row from the top", -1000.0, 5.0, 201, 0, {5, 1, 41, 81, 121, 161}},
      {"zero a row above the bottom", -0.5, 1000.0, 1000, 0, {5, 999, 799, 599, 399, 199}},
      // A zero line on an edge: the even ticks, the bars standing on that edge.
      {"zero line on the top edge", -1000.0, 0.5, 1000, -1, {4, 799, 599, 399, 199}},
      {"a plot without height", -25.0, 25.0, 0, -1, {4, 0, 0, 0, 0}},
      // Ranges without width or upside down, as a hand-edited settings file
      // may give them: the even ticks, on the side the minimum lies.
      {"a range without width", 10.0, 10.0, 100, 1, {4, 79, 59, 39, 19}},
      {"zero to zero", 0.0, 0.0, 100, 1, {4, 79, 59, 39, 19}},
      {"a negative range without width", -5.0, -5.0, 100, -1, {4, 79, 59, 39, 19}},
      {"inverted across zero", 25.0, -25.0, 100, 1, {4, 79, 59, 39, 19}},
      {"inverted below zero", -10.0, -500.0, 100, -1, {4, 79, 59, 39, 19}},
  };
  for (const TickCase& c : cases) {
    int table[AXIS_TICK_ENTRIES];
    int sign = 9;
    ComputeAxisTicks(table, c.extent, c.min, c.max, DisplayPixelsPerUnit(c.extent, c.min, c.max), &sign);
    EXPECT_EQ(sign, c.sign) << c.what;
    EXPECT_EQ(std::vector<int>(table, table + table[0] + 1), c.table) << c.what;
  }
}

TEST(AxisTicks, NeverWritesPastTheNinthEntryNorDividesByAnEmptySide) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct {
    double min, max, factor;
  } cases[] = {
      {-1000.0, 0.5, 1000 / 1000.5},  // the side above the zero line is under a pixel
      {-0.001, 1000.0, 0.1},          // and below it
      {-1e-300, 1e300, 1e-298},       // steps far below a pixel
      {-25.0, 25.0, inf},             // the factor of a range without width
      {-25.0, 25.0, nan},
      {-25.0, 25.0, 1000.0},          // a zero line far below the plot
  };
  for (const auto& c : cases) {
    int table[AXIS_TICK_ENTRIES];
    for (int& t : table) t = -7;
    int sign = 9;
    ComputeAxisTicks(table, 1000, c.min, c.max, c.factor, &sign);
    EXPECT_NE(sign, 9);
    EXPECT_GE(table[0], 1) << c.min << ".." << c.max;
    EXPECT_LE(table[0], AXIS_TICK_MAX_INDEX);
    for (int i = 1; i <= table[0]; ++i) EXPECT_LE(std::abs(table[i]), 1000000);
    for (int i = AXIS_TICK_MAX_INDEX + 1; i < AXIS_TICK_ENTRIES; ++i) EXPECT_EQ(table[i], -7);
  }
}

TEST(DisplayRows, ValuesBecomeRowsFromTheTopAndFarOnesStayBounded) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct {
    double value, max, factor;
    int row;
  } cases[] = {
      {500.0, 500.0, 0.2, 0},       // the maximum is the top row
      {0.0, 500.0, 0.2, 100},       // the minimum the bottom
      {250.1, 500.0, 0.2, 49},      // truncated toward zero
      {600.0, 500.0, 0.2, -20},     // above the plot: negative, not clamped here
      {1e300, 500.0, 0.2, -1000000},
      {-1e300, 500.0, 0.2, 1000000},
      {nan, 500.0, 0.2, 0},
      {7.0, 500.0, 0.0, 0},         // a range without width puts everything on top
      {100.0, 0.0, -0.2, 20},       // an inverted range 500..0 counts from the other end
  };
  for (const auto& c : cases) EXPECT_EQ(DisplayRow(c.value, c.max, c.factor), c.row) << c.value;
  EXPECT_EQ(DisplayPixelsPerUnit(100, 10.0, 10.0), 0.0);
  EXPECT_EQ(DisplayPixelsPerUnit(0, 10.0, 10.0), 0.0);
  EXPECT_DOUBLE_EQ(DisplayPixelsPerUnit(100, 500.0, 0.0), -0.2);  // inverted: still finite
}

}  // namespace
