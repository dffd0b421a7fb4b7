// Tick tables of the plot axes.
#include <gtest/gtest.h>

#include <vector>

#include "displays/displays.h"

namespace {

struct TickCase {
  double min, max;
  int extent;
  int sign;
  std::vector<int> table;  // [0] = n, then the rows
};

TEST(AxisTicks, ZeroLineAndTicksFollowTheRange) {
  const TickCase cases[] = {
      {0.0, 500.0, 100, 1, {4, 79, 59, 39, 19}},               // wholly positive: four even ticks
      {-500.0, -10.0, 100, -1, {4, 79, 59, 39, 19}},           // wholly negative
      {-25.0, 25.0, 100, 0, {7, 50, 37, 25, 12, 62, 75, 87}},  // zero in the middle
      {-100.0, 400.0, 100, 0, {4, 80, 60, 40, 20}},            // zero low: ticks above only
  };
  for (const TickCase& c : cases) {
    int table[AXIS_TICK_ENTRIES];
    int sign = 9;
    ComputeAxisTicks(table, c.extent, c.min, c.max, c.extent / (c.max - c.min), &sign);
    EXPECT_EQ(sign, c.sign) << c.min << ".." << c.max;
    EXPECT_EQ(std::vector<int>(table, table + table[0] + 1), c.table) << c.min << ".." << c.max;
  }
}

TEST(AxisTicks, NeverWritesPastTheNinthEntry) {
  int table[AXIS_TICK_ENTRIES];
  for (int& t : table) t = -7;
  int sign;
  // A zero line hard against the top: the side ratio has no bound.
  ComputeAxisTicks(table, 1000, -1000.0, 0.5, 1000 / 1000.5, &sign);
  EXPECT_EQ(sign, 0);
  EXPECT_LE(table[0], AXIS_TICK_MAX_INDEX);
  for (int i = AXIS_TICK_MAX_INDEX + 1; i < AXIS_TICK_ENTRIES; ++i) EXPECT_EQ(table[i], -7);
}

}  // namespace
