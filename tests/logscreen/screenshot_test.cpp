// Pictures of every product's logging screen, landscape and portrait, for
// the eye: nothing may overlap and nothing may be cut.
#include <gtest/gtest.h>

#include "app/logscreen.h"
#include "app/logscreen_layout.h"
#include "app/logscreen_neighbours.h"
#include "app/product.h"
#include "logscreen_fixture.h"
#include "settings/settings.h"

namespace {

struct Shot {
  int product;
  const char* name;
};

const Shot kShots[] = {
    {PRODUCT_MG601, "mg601"}, {PRODUCT_RI61RE2, "ri61re2"}, {PRODUCT_RI61DI2, "ri61di2"},
    {PRODUCT_RA31, "ra31"},     {PRODUCT_RI38, "ri38"},       {PRODUCT_DI34, "di34"},
    {PRODUCT_RI38VI2, "ri38vi2"}, {PRODUCT_RI384, "ri384"},   {PRODUCT_CS21, "cs21"},
};

class Screenshot : public ::testing::TestWithParam<Shot> {};

void Shoot(const Shot& shot, int width, int height, const char* suffix) {
  CreateLoggingScreen({shot.product, width, height});
  gTiltEnabled = 1;
  LayoutLoggingScreenForRun();
  ShowChannelCheckBoxes(1);
  Repaint();
  EXPECT_TRUE(SaveScreenPng(std::string(shot.name) + suffix));
}

TEST_P(Screenshot, Landscape) { Shoot(GetParam(), 1280, 800, "_landscape"); }

TEST_P(Screenshot, Portrait) { Shoot(GetParam(), 800, 1280, "_portrait"); }

INSTANTIATE_TEST_SUITE_P(Products, Screenshot, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });

}  // namespace
