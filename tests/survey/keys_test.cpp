// What the logging screen's key messages come down to where the running
// program shows nothing yet: the zoom keys of review, the character keys
// that reach it as dead characters, and the RI61-RE2's soft-marker keys.
#include "app/logscreen/commands.h"
#include "map/map_services.h"
#include "survey_fixture.h"

namespace {

class KeysTest : public SurveyTest {
 protected:
  void SetUp() override {
    SurveyTest::SetUp();
    gScreenMode = SCREEN_LOGGING;
    gLoggingState = LOG_STANDBY;
  }
  void TearDown() override {
    gMapReviewMode = 0;
    gScreenMode = SCREEN_MENU;
    SurveyTest::TearDown();
  }
  static ScreenLogRequest Key(UINT msg, WPARAM key) { return ReduceScreenLogMessage(msg, key, 1); }
};

TEST_F(KeysTest, ZoomKeysAreThePlusAndMinusKeysInReviewOnly) {
  struct Case {
    UINT msg;
    WPARAM key;
    int command;  // in review; outside review none
  };
  const Case cases[] = {
      {WM_KEYDOWN, VK_OEM_PLUS, CMD_MAP_ZOOM_IN},  {WM_KEYDOWN, VK_ADD, CMD_MAP_ZOOM_IN},
      {WM_KEYDOWN, VK_OEM_MINUS, CMD_MAP_ZOOM_OUT}, {WM_KEYDOWN, VK_SUBTRACT, CMD_MAP_ZOOM_OUT},
      {WM_DEADCHAR, '=', CMD_MAP_ZOOM_IN},         {WM_DEADCHAR, '_', CMD_MAP_ZOOM_OUT},
      // Insert, Execute and Sleep share the characters' codes but are no zoom keys.
      {WM_KEYDOWN, VK_INSERT, 0},                  {WM_KEYDOWN, VK_EXECUTE, 0},
      {WM_KEYDOWN, VK_SLEEP, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.msg << " " << c.key);
    gMapReviewMode = 1;
    EXPECT_EQ(Key(c.msg, c.key).command, c.command);
    gMapReviewMode = 0;
    EXPECT_EQ(Key(c.msg, c.key).command, 0);
  }
}

TEST_F(KeysTest, TheRI61RE2sDigitsAndArrowsMarkInsteadOfPausing) {
  gLoggingState = LOG_LOGGING;
  gPauseKey = 0;
  gSoftMarkerKey = 1;
  gKeyHeld = 0;
  gProduct = PRODUCT_RI61DI2;
  EXPECT_EQ(Key(WM_KEYDOWN, '5').softButton, 0);  // any key pauses the others
  gProduct = PRODUCT_RI61RE2;
  for (WPARAM key : {WPARAM('0'), WPARAM('9'), WPARAM(VK_LEFT), WPARAM(VK_DOWN)}) {
    SCOPED_TRACE(key);
    gKeyHeld = 0;
    EXPECT_EQ(Key(WM_KEYDOWN, key).softButton, -1);
    EXPECT_EQ(gKeyHeld, 1);
    ScreenLogOnKeyUp(nullptr, WM_KEYUP, key, 0);
    EXPECT_EQ(gKeyHeld, 0);
  }
  EXPECT_EQ(Key(WM_KEYDOWN, 'A').softButton, 0);
  gSoftMarkerKey = 0;  // markers off: the keys neither mark nor pause
  EXPECT_EQ(Key(WM_KEYDOWN, '5').softButton, -1);
  EXPECT_EQ(gKeyHeld, 0);
}

}  // namespace
