// Pictures of every product's logging screen on each screen size the program
// supports, map shown and map hidden, with wide sample values in the fields,
// for the eye: nothing may overlap and nothing may be cut.
#include <gtest/gtest.h>

#include "app/logscreen.h"
#include "app/logscreen_neighbours.h"
#include "logscreen_fixture.h"

namespace {

class Screenshot : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Screenshot, SavedOnEveryScreen) {
  for (const ScreenCase& shot : ScreenCasesOf(GetParam())) {
    PaintScreenWithSampleValues(shot);
    EXPECT_TRUE(SaveScreenPng(ScreenCaseName(shot)));
    DestroyWindow(GetParent(gScreenLogWnd));
  }
}

INSTANTIATE_TEST_SUITE_P(Products, Screenshot, ::testing::ValuesIn(AllProducts()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.productName; });

}  // namespace
