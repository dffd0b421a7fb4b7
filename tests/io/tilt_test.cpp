/*
 * Exercises the tilt sentence code without a device. FeedTiltByte builds a line byte by byte in a
 * TiltAssembly, which is reset after each finished line, and TiltLineGood judges its checksum.
 * TiltAngle reads one field as a limited angle. BuildTiltRecord and BuildRawLineRecord write fixed
 * records of gRecordLength bytes, and FormatTiltRateCommand and TiltRateConfirmed cover the rate
 * command and its reply.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "datafile/datafile.h"
#include "datafile/record_builders.h"
#include "io/tilt_sentence.h"
#include "sentence_helpers.h"

namespace {

// Each finished line becomes "verdict:text\n", and the line end itself is not part of the text.
// The reset starts the next sentence from empty. The tick passed is 0 because timing plays no part
// here.
std::string FeedTilt(const std::string& bytes) {
  TiltAssembly assembly;
  ResetSentenceAssembly(&assembly);
  std::string out;
  for (unsigned char byte : bytes) {
    if (FeedTiltByte(&assembly, byte, 0)) {
      out += std::to_string(TiltLineGood(assembly.text)) + ":" + assembly.text + "\n";
      ResetSentenceAssembly(&assembly);
    }
  }
  return out;
}

TEST(TiltSentences, ChecksumDecidesGoodAndBadLines) {
  std::string good = WithChecksum("$TILT,1,2,3,12.50,-3.25,0");
  EXPECT_EQ(FeedTilt(good + "\r\n"), "1:" + good + "\n");
  EXPECT_EQ(FeedTilt(good + "\n"), "1:" + good + "\n");  // LF alone keeps the last digit
  // A wrong "*00" checksum, a missing checksum and a missing leading '$' each give 0.
  EXPECT_EQ(FeedTilt("$TILT,1,2,3,12.50,-3.25,0*00\r\n"), "0:$TILT,1,2,3,12.50,-3.25,0*00\n");
  EXPECT_EQ(FeedTilt("$TILT,1,2,3,12.50,-3.25,0\r\n"), "0:$TILT,1,2,3,12.50,-3.25,0\n");
  EXPECT_EQ(FeedTilt("TILT,1*00\r\n"), "0:TILT,1*00\n");
  std::string lowerHex = WithChecksum("$TILT,1,2,3,12.50,-3.25,2");
  for (std::size_t i = lowerHex.size() - 2; i < lowerHex.size(); ++i)
    lowerHex[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(lowerHex[i])));
  // The checksum's hex digits are accepted in lower case.
  EXPECT_EQ(FeedTilt(lowerHex + "\r\n").substr(0, 1), "1");
  // An endless line restarts and never overruns; what is left fails the '$' test.
  std::string flood = FeedTilt("$" + std::string(1000, '7') + "\r\n");
  EXPECT_EQ(flood.substr(0, 2), "0:");
  // A bound under 210 bytes shows the 1000 digits never come back whole.
  EXPECT_LT(flood.size(), 210u);
}

TEST(TiltSentences, AnglesAreLimitedAndRecorded) {
  const struct {
    const char* sentence;
    double roll;
    double pitch;
    const char* record;
  } cases[] = {
      {"$TILT,1,2,3,80.0,-90,0*00", 75.0, -75.0, "~+07500-07500      1234   \n"},
      {"$TILT,1,2,3,1.234,-0.005,0*00", 1.234, -0.005, "~+00123+00000      1234   \n"},
      {"$TILT,1,2,3,12.5,-3.25*00", 12.5, 0.0, "~+01250+00000      1234   \n"},  // pitch has no comma after it
      {"$TILT,1,2,3,nan,inf,0*00", 0.0, 75.0, "~+00000+07500      1234   \n"},
  };
  // Angles are held within ±75 and nan reads as 0; inf is held at 75. Records give each angle as a
  // sign and five digits in hundredths: 12.5 → +01250, and -0.005 rounds to +00000. The 1234 value
  // follows after spaces, and a '\n' ends the 27 bytes.
  for (const auto& c : cases) {
    double roll = TiltAngle(c.sentence, 5);
    double pitch = TiltAngle(c.sentence, 6);
    EXPECT_DOUBLE_EQ(roll, c.roll) << c.sentence;
    EXPECT_DOUBLE_EQ(pitch, c.pitch) << c.sentence;
    gRecordLength = 27;
    char record[DATAFILE_MAX_RECORD];
    ASSERT_EQ(BuildTiltRecord(record, roll, pitch, 1234), 27);
    EXPECT_EQ(std::string(record, 27), c.record) << c.sentence;
  }
}

TEST(TiltSentences, OffsetsFollowTheLean) {
  double x = 0.0, y = 0.0;
  // At 45° with height 1.65 and factor 1: x = -1.65·tan45° = -1.65 and y = 1.65·tan(-45°) = -1.65.
  // A factor of 0 gives no offset at all.
  TiltAntennaOffsets(45.0, -45.0, 1.65, 1.0, &x, &y);
  EXPECT_NEAR(x, -1.65, 1e-9);
  EXPECT_NEAR(y, -1.65, 1e-9);
  TiltAntennaOffsets(45.0, -45.0, 1.65, 0.0, &x, &y);  // antenna not rigidly fixed
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
}

TEST(TiltSentences, RawLineRecordsAreCutOrPadded) {
  gRecordLength = 27;
  char record[DATAFILE_MAX_RECORD];
  // The record is the marker, then 25 bytes of line, then '\n'. The 10-byte line is padded with 15
  // spaces, and the longer one loses "*FF".
  BuildRawLineRecord(record, '\\', "$TILT,1*00");
  EXPECT_EQ(std::string(record, 27), "\\$TILT,1*00               \n");
  BuildRawLineRecord(record, '\\', "$TILT,1,2,3,12.50,-3.25,0*FF");
  EXPECT_EQ(std::string(record, 27), "\\$TILT,1,2,3,12.50,-3.25,0\n");
}

TEST(TiltSentences, RateCommand) {
  const struct {
    int index;
    const char* command;
  } cases[] = {{0, "[1D1\r"}, {2, "[1D5\r"}, {3, "[1D10\r"}, {4, "[1D20\r"}, {5, "[1D"}, {-1, "[1D"}};
  for (const auto& c : cases) {
    char command[16];
    int length = FormatTiltRateCommand(c.index, command, sizeof command);
    EXPECT_EQ(std::string(command, static_cast<std::size_t>(length)), c.command);
  }
  // A reply counts as confirmed only with "New Output Data Rate" in it; ">New Output Rate" lacks
  // "Data".
  EXPECT_EQ(TiltRateConfirmed("\r>New Output Data Rate 5\r"), 1);
  EXPECT_EQ(TiltRateConfirmed(">New Output Rate"), 0);
}

}  // namespace
