// The RI38-4 calibration and drift control, frame by frame on a manual
// clock, started by the logging screen's commands and answered through the
// message box.
#include <cmath>

#include "app/logscreen/commands.h"
#include "app/logscreen/commands_internal.h"
#include "plat_testclock.h"
#include "ri384_test_support.h"

namespace {

// Vertical: C 10 and I words of r = 10; horizontal: C 20, in-phase 0;
// without and with the carrier: C 10 and 12.5.
const RI384TestFrame kVertical = SteadyFrame(6, 0x8100, 0x8100);
const RI384TestFrame kHorizontal = SteadyFrame(6, 0x8200, 0x8000);
const RI384TestFrame kOnCarrier = SteadyFrame(6, 0x8140, 0x8100);

class RI384Calibration : public RI384DataFileTest {
 protected:
  void SetUp() override {
    RI384DataFileTest::SetUp();
    ASSERT_EQ(0, system(("mkdir -p " + root_ + "/C/ProgramData/Virada/Zozoz38-4").c_str()));
    PlatUseManualClock();
    gInstrumentEnabled = 1;
    gGPSEnabled = 0;
    gLoggingState = LOG_STANDBY;
    gRI384CalibLevel = 0;
    gRecordedBoxes.clear();
    gQueuedBoxAnswers.clear();
    gRecordedBoxAnswer = 1;
    for (int k = 0; k < 24; ++k) gCalibOffsets[k] = 0.25 * (k + 1);  // a calibration made before
  }
  void TearDown() override {
    PlatUseRealClock();  // the writer's sync thread ends on real time
    RI384DataFileTest::TearDown();
  }
  // Frames every 100 ms for the time given.
  void Frames(const RI384TestFrame& f, DWORD ms) {
    for (DWORD t = 0; t < ms; t += 100) {
      PlatAdvanceClock(100);
      Hand(f, GetTickCount());
    }
  }
  void Calibrate(std::initializer_list<int> answers) {
    gQueuedBoxAnswers.assign(answers.begin(), answers.end());
    gQueuedBoxAnswers.push_front(1);  // "Place RI38-4 on Monopod": Yes
    RunCalibrationCommand(CMD_CALIBRATION);
    ASSERT_EQ(gCalibMode, CALIB_MODE_CALIBRATE);
    Frames(kVertical, 5200);
    Frames(kHorizontal, 6300);
  }
  std::vector<std::wstring> Captions() const {
    std::vector<std::wstring> c;
    for (const RecordedBox& b : gRecordedBoxes) c.push_back(b.caption);
    return c;
  }
};

TEST_F(RI384Calibration, AcceptedWithoutCarrierGivesTheOffsetsAndWritesThem) {
  const double before[24] = {};
  std::memcpy(const_cast<double*>(before), gCalibOffsets, sizeof before);
  for (int k = 0; k < 8; ++k) gRI384CarrierOffsets[k] = 0.5;
  Calibrate({1, 1, 0, 1});  // horizontal OK, accept OK, carrier No, done OK
  EXPECT_EQ(gCalibMode, CALIB_MODE_NONE);
  EXPECT_EQ(gRI384CalibLevel, 1);
  const double inphase[4] = {0.0716, 0.161, 0.286, 0.222};  // I1 I2 I4 I3 at r = 10
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(gCalibOffsets[k], inphase[k] - 0.5, 1e-9) << k;  // decoded with the carrier in force
    // The horizontal in-phase values are decoded with the vertical offsets.
    EXPECT_NEAR(gCalibOffsets[4 + k], -inphase[k], 1e-9) << k;
    EXPECT_NEAR(gCalibOffsets[8 + k], (10 - 0.5) - 2 * (20 - 0.5), 1e-9) << k;
  }
  for (int k = 12; k < 24; ++k) EXPECT_DOUBLE_EQ(gCalibOffsets[k], before[k - 12]) << k;
  // "No" keeps the carrier offsets in force until now as the previous ones.
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(gRI384CarrierOffsets[k], 0.0);
    EXPECT_EQ(gRI384CarrierOffsetsSaved[k], 0.5);
  }
  const std::vector<std::wstring> expected = {L"CALIBRATION", L"Horizontal Calibration", L"Instrument Calibration",
                                              L"Removing Carrier Effect Calibration",
                                              L"Instrument Calibration Completed"};
  EXPECT_EQ(Captions(), expected);
  std::string file = Written();
  ASSERT_EQ(file.size(), 28u * 47);
  EXPECT_EQ(file.substr(0, 23), "O1   -29.500      2.250");
  EXPECT_EQ(file.substr(12 * 47, 23), "OD     0.000      0.500");
}

TEST_F(RI384Calibration, CancelKeepsEveryOffsetAndWritesNothing) {
  double before[24];
  std::memcpy(before, gCalibOffsets, sizeof before);
  gRI384CalibLevel = 2;
  Calibrate({1, 0});
  EXPECT_EQ(gCalibMode, CALIB_MODE_NONE);
  for (int k = 0; k < 24; ++k) EXPECT_DOUBLE_EQ(gCalibOffsets[k], before[k]) << k;
  EXPECT_EQ(gRI384CalibLevel, 2);
  EXPECT_TRUE(Written().empty());
}

// A repeated carrier-effect calibration measures the carrier afresh: the old
// carrier offsets are not added to the new ones.
TEST_F(RI384Calibration, ARepeatedCarrierCalibrationDoesNotAccumulate) {
  for (int k = 0; k < 8; ++k) gRI384CarrierOffsets[k] = 0.5;
  Calibrate({1, 1, 1, 1, 1, 1});  // horizontal, accept, Yes, height, carrier mount, done
  Frames(kVertical, 6300);        // settle, then without the carrier
  Frames(kOnCarrier, 6300);       // settle, then on the carrier
  Frames(kOnCarrier, 100);        // the frame that closes the phase
  EXPECT_EQ(gCalibMode, CALIB_MODE_NONE);
  EXPECT_EQ(gRI384CalibLevel, 2);
  for (int k : {0, 1, 2, 3}) EXPECT_NEAR(gRI384CarrierOffsets[k], 2.5, 1e-9) << k;
  for (int k : {4, 5, 6, 7}) EXPECT_NEAR(gRI384CarrierOffsets[k], 0.0, 1e-9) << k;
  for (int k = 0; k < 8; ++k) EXPECT_EQ(gRI384CarrierOffsetsSaved[k], 0.5);
  EXPECT_EQ(Captions().back(), L"Calibration Completed");
  EXPECT_EQ(Written().size(), 28u * 47);
}

// A summing phase in which no frame came never divides by zero: it starts
// again with the first frame, and the calibration ends with numbers.
TEST_F(RI384Calibration, APhaseWithoutFramesStartsAgain) {
  gQueuedBoxAnswers.assign({1, 1, 1, 0, 1});
  RunCalibrationCommand(CMD_CALIBRATION);
  PlatAdvanceClock(7000);
  Hand(kVertical, GetTickCount());
  EXPECT_EQ(gCalibStep, 1);
  EXPECT_EQ(gCalibSampleCount, 1);
  Frames(kVertical, 5200);
  EXPECT_EQ(gCalibStep, 2);
  Frames(kHorizontal, 900);  // settled; the horizontal sum begins with no frame in it
  PlatAdvanceClock(9000);     // silence over the whole sum
  Frames(kHorizontal, 5300);
  EXPECT_EQ(gCalibMode, CALIB_MODE_NONE);
  for (int k = 0; k < 12; ++k) EXPECT_TRUE(std::isfinite(gCalibOffsets[k])) << k;
  EXPECT_NEAR(gCalibOffsets[8], 10 - 2 * 20, 1e-9);
  EXPECT_EQ(Written().find("nan"), std::string::npos);
}

TEST_F(RI384Calibration, DriftControlKeepsItsResultOnlyWhenAccepted) {
  gDriftFrames = 100;
  gRI384DriftAccepted = 0;
  gQueuedBoxAnswers.assign({1, 0});  // start, then Discard
  RunCalibrationCommand(CMD_DRIFT_CONTROL);
  ASSERT_EQ(gCalibMode, CALIB_MODE_DRIFT);
  Frames(kVertical, 9900);
  EXPECT_EQ(gCalibMode, CALIB_MODE_DRIFT);
  Frames(kVertical, 100);
  EXPECT_EQ(gCalibMode, CALIB_MODE_NONE);
  EXPECT_EQ(gRecordedBoxes.back().caption, L"Drift Procedure - DONE");
  EXPECT_EQ(gRI384DriftAccepted, 0);
  EXPECT_TRUE(Written().empty());

  gQueuedBoxAnswers.assign({1, 1});  // start, then Accept
  RunCalibrationCommand(CMD_DRIFT_CONTROL);
  Frames(kHorizontal, 10000);
  EXPECT_EQ(gCalibMode, CALIB_MODE_NONE);
  EXPECT_EQ(gRI384DriftAccepted, 1);
  EXPECT_NEAR(gRI384DriftMeans[0], 20.0 + 0.25 * 9, 1e-9);  // C1 with its offset in force
  std::string file = Written();
  ASSERT_EQ(file.size(), 4u * 47);
  EXPECT_EQ(file.substr(0, 2), "OT");
  EXPECT_EQ(file.substr(3 * 47, 2), "OW");
}

}  // namespace
