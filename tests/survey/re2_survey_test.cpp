// The RI61-RE2 as the operator runs it: two coils streaming on COM4, the GPS
// receiver on COM6, a line recorded over a buried target that sounds the
// side alarm and lights its box, and a pulled cable in the middle of it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "automation_sound.h"
#include "line_checks.h"
#include "program_with_devices.h"

namespace {

class RE2SurveyTest : public SurveyProgramTest {
 protected:
  void StartRE2(int navEdition) {
    devsim::RI61Options re2;
    re2.product = "re2";
    re2.mode = "stream";
    re2.coils = 2;
    ASSERT_NO_FATAL_FAILURE(StartWithDevices(false, re2, PRODUCT_RI61RE2, navEdition));
    gSensorCount = 1;
    gRE2AlarmType = 1;   // Simple: the box stays lit while the target is under the coil
    gRE2AlarmAudio = 1;  // Voice Indication
    gRE2AlarmChannel = 0;
    gRE2AmplitudeAlarm = 100.0;
  }
  bool Heard(const wchar_t* sound) {
    for (const std::wstring& s : AutomationSoundsPlayed())
      if (s == sound) return true;
    return false;
  }
  bool BoxIsRed(int box) {
    const RECT& r = gChannelIndicatorInnerRects[box];
    return plat::ProbeWindowPixel(screen_, (r.left + r.right) / 2, (r.top + r.bottom) / 2) == RGB(255, 0, 0);
  }
  int Readings(const std::string& bytes) {
    std::vector<std::string> records = Records(bytes);
    return static_cast<int>(std::count_if(records.begin(), records.end(), [](const std::string& r) { return r[0] == 'T'; }));
  }
};

// Every reading record is a frame the instrument sent, in order: frame bytes
// 0-9 as received, the ring mean of a steady reference 2000 (07 D0, .00), three
// zero bytes, the tick and LF.
void CheckRE2Readings(const std::string& afterHeader, const std::vector<devsim::RI61Frame>& sent) {
  auto next = sent.begin();
  for (const std::string& r : Records(afterHeader)) {
    ASSERT_EQ(r[26], '\n');
    if (r[0] != 'T') continue;
    next = std::find_if(next, sent.end(), [&](const devsim::RI61Frame& f) {
      return std::equal(f.begin(), f.begin() + 10, r.begin(), [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); });
    });
    ASSERT_NE(next, sent.end()) << "a reading the instrument did not send, or out of order";
    EXPECT_EQ(r.substr(10, 6), std::string("\x07\xD0\0\0\0\0", 6));
    EXPECT_NE(r.substr(16, 10).find_first_of("0123456789"), std::string::npos);
  }
}

TEST_F(RE2SurveyTest, ALineOverATargetSoundsTheRightCoilAndSurvivesAPulledCable) {
  ASSERT_NO_FATAL_FAILURE(StartRE2(0));
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(RecordInto(L"C:\\DATA\\RE2LINE.RX2"));
  const size_t header = DataFile("RE2LINE.RX2").size();
  AutomationClearSoundRecords();

  // A target 1.5 m ahead, under the right coil and over a metre from the left.
  devsim::PlaceRI61RE2Target(instrument_, 1.5, 0.8);
  EXPECT_TRUE(AutomationWaitUntil([&] { return BoxIsRed(2); })) << "the right coil's box";
  EXPECT_TRUE(Heard(L"RIGHTSOUND"));
  EXPECT_FALSE(Heard(L"LEFTSOUND"));
  EXPECT_FALSE(BoxIsRed(0));
  // Past the target the boxes go white again.
  EXPECT_TRUE(AutomationWaitUntil([&] { return !BoxIsRed(2); }));

  // The cable is pulled; the instrument comes back as a fresh device.
  HWND numbers = gNumbersWnd;
  devsim::SetScenario(instrument_, devsim::Scenario::PulledCable);
  ASSERT_TRUE(AutomationWaitUntil([&] { return plat::FindWindowText(numbers, L"Connection,", nullptr); }));
  // Off long enough for the break to be marked in the file.
  auto breakMarked = [&] {
    std::vector<std::string> records = Records(DataFile("RE2LINE.RX2"));
    return std::any_of(records.begin(), records.end(),
                       [](const std::string& r) { return r.compare(0, 12, MarkerText(L"1CONN BRK 1")) == 0; });
  };
  ASSERT_TRUE(AutomationWaitUntil(breakMarked));
  std::vector<devsim::RI61Frame> sent = devsim::RI61FramesSent(instrument_);
  devsim::Stop(instrument_);
  devsim::RI61Options re2;
  re2.product = "re2";
  re2.mode = "stream";
  re2.coils = 2;
  std::string error;
  ASSERT_TRUE(StartInstrument(&error, re2)) << error;
  const int before = Readings(DataFile("RE2LINE.RX2").substr(header));
  ASSERT_TRUE(AutomationWaitUntil([&] { return Readings(DataFile("RE2LINE.RX2").substr(header)) >= before + 3; }));
  ASSERT_TRUE(Press(L"P A U S E"));

  std::vector<devsim::RI61Frame> after = devsim::RI61FramesSent(instrument_);
  sent.insert(sent.end(), after.begin(), after.end());
  const std::string bytes = DataFile("RE2LINE.RX2");
  CheckRE2Readings(bytes.substr(header), sent);
  // The target shows in the recorded right coil's early channel.
  int16_t peak = 0;
  for (const std::string& r : Records(bytes.substr(header)))
    if (r[0] == 'T') peak = std::max<int16_t>(peak, static_cast<int16_t>((static_cast<uint8_t>(r[6]) << 8) | static_cast<uint8_t>(r[7])));
  EXPECT_GT(peak * 0.2 * 1585.6 / 2000, 200.0);
}

// The navigation edition records the same bytes into its own file kind.
TEST_F(RE2SurveyTest, TheNavigationEditionRecordsTheSameReadings) {
  ASSERT_NO_FATAL_FAILURE(StartRE2(1));
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(RecordInto(L"C:\\DATA\\RE2NAV.TX2"));
  const size_t header = DataFile("RE2NAV.TX2").size();
  ASSERT_TRUE(AutomationWaitUntil([&] { return Readings(DataFile("RE2NAV.TX2").substr(header)) >= 5; }));
  ASSERT_TRUE(Press(L"P A U S E"));
  CheckRE2Readings(DataFile("RE2NAV.TX2").substr(header), devsim::RI61FramesSent(instrument_));
}

// The text-input build: the instrument's lines are typed, not framed. The
// run starts without a handshake and records each line's value with its
// three derived channels as four-character fields.
TEST_F(RE2SurveyTest, TheTextInputBuildRecordsTheTypedLines) {
  devsim::RI61Options re2;
  re2.product = "re2";
  re2.coils = 2;
  re2.input = "text";
  ASSERT_NO_FATAL_FAILURE(StartWithDevices(false, re2, PRODUCT_RI61RE2, 0));
  gSensorCount = 1;
  gSimulatedInputMode = 1;
  struct Restore {
    ~Restore() { gSimulatedInputMode = 0; }
  } restore;
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(RecordInto(L"C:\\DATA\\RE2TEXT.RX2"));
  const size_t header = DataFile("RE2TEXT.RX2").size();
  ASSERT_TRUE(AutomationWaitUntil([&] { return Readings(DataFile("RE2TEXT.RX2").substr(header)) >= 5; }));
  ASSERT_TRUE(Press(L"P A U S E"));
  EXPECT_EQ(devsim::RI61HandshakesAnswered(instrument_), 0);

  // Each line's value / 8 with its half, quarter and eighth, in the order typed.
  std::vector<std::string> expected;
  for (const devsim::RI61Frame& f : devsim::RI61FramesSent(instrument_)) {
    const double v = std::atof(devsim::RI61RE2TextLine(f).substr(2, 5).c_str()) / 8.0;
    std::string fields = "T";
    for (double share : {1.0, 0.5, 0.25, 0.125}) {
      char text[16];
      std::snprintf(text, sizeof text, "%4.1f", v * share);
      fields.append(text, 4);
    }
    expected.push_back(fields.substr(0, 16));  // the tick takes the last field's fourth character
  }
  auto next = expected.begin();
  int readings = 0;
  for (const std::string& r : Records(DataFile("RE2TEXT.RX2").substr(header))) {
    if (r[0] != 'T') continue;
    next = std::find(next, expected.end(), r.substr(0, 16));
    ASSERT_NE(next, expected.end()) << "a reading no typed line gave, or out of order: " << r.substr(0, 16);
    ++readings;
  }
  EXPECT_GE(readings, 5);
}

}  // namespace
