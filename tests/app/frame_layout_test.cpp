// The frame's size on a screen and the placement of the main menu, as
// arithmetic on the screen and client sizes.
#include <gtest/gtest.h>

#include "app/frame.h"

namespace {

struct FrameCase {
  int screenWidth, screenHeight;
  int portrait, left, top, width, height;
};

// Each dimension is limited on its own: a screen never gets a frame larger
// than itself in either direction (the taskbar keeps 38 pixels), not even
// to reach the smallest frame of its shape.
TEST(FrameGeometry, FitsEveryScreenShape) {
  const FrameCase cases[] = {
      {1920, 1080, 0, 320, 140, 1280, 762}, {1024, 768, 0, 0, 0, 1024, 730},  {600, 1024, 1, 0, 0, 600, 986},
      {1366, 768, 0, 43, 0, 1280, 730},     {1024, 1024, 0, 0, 112, 1024, 762}, {768, 1366, 1, 0, 43, 768, 1242},
      {640, 480, 0, 0, 0, 640, 442},        {2560, 1600, 0, 640, 400, 1280, 762},
  };
  for (const FrameCase& c : cases) {
    ComputeFrameGeometry(c.screenWidth, c.screenHeight);
    SCOPED_TRACE(testing::Message() << c.screenWidth << "x" << c.screenHeight);
    EXPECT_EQ(c.portrait, gPortraitLayout);
    EXPECT_EQ(c.left, gWindowLeft);
    EXPECT_EQ(c.top, gWindowTop);
    EXPECT_EQ(c.width, gWindowWidth);
    EXPECT_EQ(c.height, gWindowHeight);
  }
}

struct MenuCase {
  int width, height, portrait;
  int left, top, buttonWidth, buttonHeight;
  RECT logging, exit;
};

TEST(MenuLayout, PlacesTheTenButtonsForTheScreenShape) {
  const MenuCase cases[] = {
      // Two columns of five.
      {1280, 733, 0, 821, 30, 213, 112, {821, 30, 1034, 142}, {1037, 490, 1250, 602}},
      // One column; the height is raised to 36.
      {800, 533, 0, 600, 30, 170, 36, {600, 30, 770, 66}, {600, 381, 770, 417}},
      // Three rows; "&Logging" spans three columns of the last.
      {640, 957, 1, 20, 526, 147, 131, {170, 794, 617, 925}, {20, 794, 167, 925}},
      // A client too low for buttons of 36 above the start screen's title
      // (a 640x480 screen's) shares out what the title leaves.
      {640, 413, 0, 440, 30, 170, 26, {440, 30, 610, 56}, {440, 291, 610, 317}},
      // A portrait client too low for rows falls back to the column, with
      // buttons that just hold their captions.
      {640, 100, 1, 440, 30, 170, 24, {440, 30, 610, 54}, {440, 273, 610, 297}},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    MenuLayout layout;
    ComputeMenuLayout(c.width, c.height, c.portrait, &layout);
    EXPECT_EQ(c.left, layout.left);
    EXPECT_EQ(c.top, layout.top);
    EXPECT_EQ(c.buttonWidth, layout.width);
    EXPECT_EQ(c.buttonHeight, layout.height);
    const RECT& logging = layout.buttons[MENU_LOGGING];
    const RECT& exit = layout.buttons[MENU_EXIT];
    EXPECT_EQ(c.logging.left, logging.left);
    EXPECT_EQ(c.logging.top, logging.top);
    EXPECT_EQ(c.logging.right, logging.right);
    EXPECT_EQ(c.logging.bottom, logging.bottom);
    EXPECT_EQ(c.exit.left, exit.left);
    EXPECT_EQ(c.exit.top, exit.top);
    EXPECT_EQ(c.exit.right, exit.right);
    EXPECT_EQ(c.exit.bottom, exit.bottom);
  }
}

TEST(MenuLayout, NoTwoButtonsOverlap) {
  const int shapes[][3] = {{1280, 733, 0}, {1024, 701, 0}, {800, 533, 0}, {640, 413, 0}, {640, 957, 1}, {800, 1213, 1}};
  for (const auto& shape : shapes) {
    MenuLayout layout;
    ComputeMenuLayout(shape[0], shape[1], shape[2], &layout);
    for (int i = 0; i < MENU_BUTTON_COUNT; i++) {
      const RECT& a = layout.buttons[i];
      EXPECT_LE(a.right, shape[0]);
      EXPECT_LE(a.bottom, shape[1]);
      for (int j = i + 1; j < MENU_BUTTON_COUNT; j++) {
        const RECT& b = layout.buttons[j];
        bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
        EXPECT_TRUE(apart) << shape[0] << "x" << shape[1] << " buttons " << i << " and " << j;
      }
    }
  }
}

}  // namespace
