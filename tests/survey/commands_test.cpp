// The logging screen's menu per product and state, and the commands that
// start an instrument's own procedure, run without the screen: what each
// asks, and the state it leaves for the instrument's handler.
#include "app/logscreen/commands.h"
#include "instruments/ri61/ri61.h"
#include "instruments/shared/calibration_block.h"
#include "survey_fixture.h"

namespace {

// The menu resource (its items are checked with the resources) of each
// product in Monitoring and in the other states.
TEST(LoggingScreenMenus, EachProductHasItsMenuForMonitoringAndAnother) {
  struct Case {
    int product, monitoring, other;
  };
  const Case cases[] = {
      {PRODUCT_MG601, 495, 496},   {PRODUCT_RA31, 495, 496},    {PRODUCT_RI38, 495, 496},
      {PRODUCT_DI34, 495, 496},    {PRODUCT_RI61RE2, 491, 492}, {PRODUCT_RI61DI2, 493, 494},
      {PRODUCT_RI38VI2, 497, 498}, {PRODUCT_RI384, 497, 490},   {PRODUCT_CS21, 497, 490},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    EXPECT_EQ(PopupMenuResource(c.product, LOG_MONITORING), c.monitoring);
    EXPECT_EQ(PopupMenuResource(c.product, LOG_STANDBY), c.other);
    EXPECT_EQ(PopupMenuResource(c.product, LOG_LOGGING), c.other);
  }
}

class CommandsTest : public SurveyTest {
 protected:
  void SetUp() override {
    SurveyTest::SetUp();
    gRI61Phase = RI61_PHASE_MEASURING;
    gLoggingState = LOG_MONITORING;
    gPopupMenu = reinterpret_cast<HMENU>(1);  // the menu was shown
  }
  void TearDown() override {
    LeavePopupMenuMode();
    gCalibMode = CALIB_MODE_NONE;
    SurveyTest::TearDown();
  }
};

TEST_F(CommandsTest, NullingStartsOnlyWhenReadingsAreNormalAndTheOperatorAgrees) {
  struct Case {
    int product, state, phase, instrument, answer;
    int boxes;       // boxes shown
    int phaseAfter;  // gRI61Phase left for the handler
  };
  const Case cases[] = {
      {PRODUCT_RI61DI2, LOG_MONITORING, RI61_PHASE_MEASURING, 1, 1, 0, RI61_PHASE_NULLING},  // at once
      {PRODUCT_RI61DI2, LOG_STANDBY, RI61_PHASE_MEASURING, 1, 1, 1, RI61_PHASE_NULLING},     // asked, Yes
      {PRODUCT_RI61DI2, LOG_STANDBY, RI61_PHASE_MEASURING, 1, 0, 1, RI61_PHASE_MEASURING},   // asked, No
      {PRODUCT_RI61RE2, LOG_MONITORING, RI61_PHASE_MEASURING, 1, 1, 0, RI61_PHASE_NULLING},
      {PRODUCT_RI61DI2, LOG_MONITORING, RI61_PHASE_NORMALIZING, 1, 1, 0, RI61_PHASE_NORMALIZING},
      {PRODUCT_RI61DI2, LOG_MONITORING, RI61_PHASE_MEASURING, 0, 1, 1, RI61_PHASE_MEASURING},  // no instrument
      {PRODUCT_RA31, LOG_MONITORING, RI61_PHASE_MEASURING, 1, 1, 0, RI61_PHASE_MEASURING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.product << " state " << c.state << " phase " << c.phase);
    gProduct = c.product;
    gLoggingState = c.state;
    gRI61Phase = c.phase;
    gInstrumentEnabled = c.instrument;
    gNullCount = 7;
    gStripFirstPoint[5] = 1;
    gPopupMenu = reinterpret_cast<HMENU>(1);
    gBoxes.clear();
    gBoxAnswers = {c.answer};
    RunScreenLogCommand(CMD_NULLING);
    ASSERT_EQ(static_cast<int>(gBoxes.size()), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(gBoxes[0].text, c.instrument ? L"DO YOU WANT TO PERFORM NULLING"
                                             : L"Option avaiable only when Instrument is enabled");
    }
    EXPECT_EQ(gRI61Phase, c.phaseAfter);
    if (c.phaseAfter == RI61_PHASE_NULLING) {
      EXPECT_EQ(gNullCount, 0);
      EXPECT_EQ(gStripFirstPoint[5], 0);
    }
    EXPECT_FALSE(InPopupMenuMode());
  }
}

TEST_F(CommandsTest, FilterCalibrationOfTheRI61RE2) {
  gProduct = PRODUCT_RI61RE2;
  gFilterCoefLeft = 2.5;
  gFilterCoefRight = 3.5;
  gFilterTermLeft = gFilterTermRight = 0.0;
  gRecordsPerMessage = 4;
  gBoxAnswers = {0};
  RunScreenLogCommand(CMD_CALIBRATION);  // Cancel
  ASSERT_EQ(gBoxes.size(), 1u);
  EXPECT_EQ(gBoxes[0].caption, L"Filter Calibration Part 1");
  EXPECT_EQ(gBoxes[0].templateName, L"MESSAGEOKCANCEL");
  EXPECT_EQ(gRI61Phase, RI61_PHASE_MEASURING);
  EXPECT_EQ(gFilterTermLeft, 0.0);
  EXPECT_FALSE(InPopupMenuMode());

  RunScreenLogCommand(CMD_CALIBRATION);  // OK
  EXPECT_EQ(gRI61Phase, RI61_PHASE_OFFSET);
  EXPECT_EQ(gFilterTermLeft, 2.5);
  EXPECT_EQ(gFilterTermRight, 3.5);
  EXPECT_EQ(gRecordsPerMessage, 1);
  EXPECT_EQ(gNullCount, 0);
}

// The RI38-VI2 calibrates the even elements of the block, the RI38-4 all of
// the first twelve; both keep the old offsets for a refusal.
TEST_F(CommandsTest, FieldCalibrationKeepsTheOffsetsItClears) {
  for (int product : {PRODUCT_RI38VI2, PRODUCT_RI384}) {
    SCOPED_TRACE(product);
    gProduct = product;
    const int step = product == PRODUCT_RI38VI2 ? 2 : 1;
    for (int i = 0; i < 24; ++i) gCalibOffsets[i] = i + 1.0;
    for (double& sum : gCalibSums) sum = 9.0;
    gBoxAnswers = {0};
    RunScreenLogCommand(CMD_CALIBRATION);  // No
    EXPECT_EQ(gBoxes.back().caption, L"CALIBRATION");
    for (int i = 0; i < 24; ++i) EXPECT_EQ(gCalibOffsets[i], i + 1.0);
    EXPECT_EQ(gCalibMode, CALIB_MODE_NONE);

    RunScreenLogCommand(CMD_CALIBRATION);  // Yes
    EXPECT_EQ(gCalibMode, CALIB_MODE_CALIBRATE);
    EXPECT_EQ(gCalibStep, 1);
    EXPECT_EQ(gCalibSampleCount, 0);
    for (int i = 0; i < 12; ++i) {
      const bool calibrated = i % step == 0;
      EXPECT_EQ(gCalibOffsets[i], calibrated ? 0.0 : i + 1.0) << i;
      if (calibrated) {
        EXPECT_EQ(gCalOffsetsSaved[i], i + 1.0) << i;
      }
    }
    for (int i = 0; i < 16; ++i) EXPECT_EQ(gCalibSums[i], i % step == 0 ? 0.0 : 9.0) << i;
    gCalibMode = CALIB_MODE_NONE;
  }
  EXPECT_NE(gBoxes.back().text.find(L"RI38-4"), std::wstring::npos);
}

TEST_F(CommandsTest, RemovingTheRI384CalibrationKeepsEveryOffsetAsThePreviousOne) {
  gProduct = PRODUCT_RI384;
  CreateSettingsFolder();  // the removal is saved at once
  for (int i = 0; i < 12; ++i) gCalibOffsets[i] = i + 1.0;
  for (int i = 0; i < 8; ++i) gRI384CarrierOffsets[i] = 0.5 * (i + 1);
  gRI384CalibLevel = 2;
  RunScreenLogCommand(CMD_REMOVE_CALIBRATION);
  ASSERT_EQ(gBoxes.size(), 1u);
  EXPECT_EQ(gBoxes[0].caption, L"Delete Calibration");
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(gCalibOffsets[i], 0.0);
    EXPECT_EQ(gCalibOffsets[i + 12], i + 1.0);
  }
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(gRI384CarrierOffsets[i], 0.0);
    EXPECT_EQ(gRI384CarrierOffsetsSaved[i], 0.5 * (i + 1));
  }
  EXPECT_EQ(gRI384CalibLevel, 0);
}

// The CS-21 shares the RI38-4's menu but has no procedure behind its items.
TEST_F(CommandsTest, TheCS21sCalibrationItemsDoNothing) {
  gProduct = PRODUCT_CS21;
  gCalibOffsets[0] = 1.0;
  for (int code : {CMD_CALIBRATION, CMD_REMOVE_CALIBRATION, CMD_DRIFT_CONTROL}) RunScreenLogCommand(code);
  EXPECT_TRUE(gBoxes.empty());
  EXPECT_EQ(gCalibOffsets[0], 1.0);
  EXPECT_EQ(gCalibMode, CALIB_MODE_NONE);
}

}  // namespace
