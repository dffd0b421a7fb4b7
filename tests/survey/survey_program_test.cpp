// The program as the operator runs it: the default product with an RI61-DI2
// and a GPS receiver on emulated ports, driven through its buttons and
// dialogs. Logging, File (named in the save dialog), Go, PAUSE, Go, PAUSE,
// Exit; then the data file read back record by record.
#include <signal.h>
#include <string.h>
#include <sys/resource.h>

#include <gmock/gmock.h>

#include "automation_sound.h"
#include "line_checks.h"
#include "program_with_devices.h"
#include "tests/support/screen_rects.h"

namespace {

TEST_F(SurveyProgramTest, OperatorRecordsALineWithTwoSegments) {
  ASSERT_NO_FATAL_FAILURE(StartWithDevices());
  HWND logging = AutomationFindWindow(L"Button", L"&Logging", 420, frame_);
  ASSERT_NE(logging, nullptr);
  ASSERT_TRUE(AutomationClick(logging));
  HWND screen = AutomationWaitForWindow(L"ScreenLogWnd", nullptr);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(AutomationWaitUntil([&] { return AutomationIsVisible(screen); }));

  // File waits for the normalization and the first fix, then asks for a name.
  ASSERT_TRUE(Press(L"&File"));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\DATA\\E2E1.T61"));
  ASSERT_NE(SoftButton(L"&Go"), nullptr);
  size_t headerBytes = DataFile("E2E1.T61").size();
  ASSERT_GT(headerBytes, 0u);

  auto readings = [&] {
    std::vector<std::string> records = Records(DataFile("E2E1.T61").substr(headerBytes));
    return std::count_if(records.begin(), records.end(), [](const std::string& r) { return r[0] == 'T'; });
  };
  for (int segment = 0; segment < 2; ++segment) {
    ASSERT_TRUE(Press(L"&Go"));
    ASSERT_NE(SoftButton(L"P A U S E"), nullptr);
    // Each segment records a few readings, however slow the machine.
    const auto before = readings();
    ASSERT_TRUE(AutomationWaitUntil([&] { return readings() >= before + 3; }));
    ASSERT_TRUE(Press(L"P A U S E"));
    ASSERT_NE(SoftButton(L"&Go"), nullptr);
  }
  // The question box holds the click until it is answered.
  HWND exit = SoftButton(L"E&xit");
  ASSERT_NE(exit, nullptr);
  AutomationClick(exit, 200);
  HWND question = AutomationWaitForDialog(L"MESSAGEYESNO");
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(AutomationPressButton(question, 1));  // Yes
  ASSERT_TRUE(AutomationWaitUntil([&] { return !AutomationIsVisible(screen); }));
  EXPECT_TRUE(AutomationWaitUntil([&] { return AutomationIsVisible(logging); }));  // back on the start screen

  std::string bytes = DataFile("E2E1.T61");
  LineSummary line = CheckRecordedLine(bytes.substr(headerBytes), devsim::RI61FramesSent(instrument_));
  EXPECT_EQ(line.markers, 4);
  EXPECT_GE(line.readings, 5);
  EXPECT_GT(line.sentences, 0);
}

TEST_F(SurveyProgramTest, APulledInstrumentCableIsShownAndRungAndRecordingGoesOnAfterIt) {
  ASSERT_NO_FATAL_FAILURE(StartWithDevices());
  ASSERT_TRUE(AutomationClick(AutomationFindWindow(L"Button", L"&Logging", 420, frame_)));
  ASSERT_TRUE(Press(L"&File"));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\DATA\\E2E2.T61"));
  ASSERT_TRUE(Press(L"&Go"));
  HWND numbers = gNumbersWnd;
  ASSERT_NE(numbers, nullptr);
  AutomationClearSoundRecords();
  devsim::SetScenario(instrument_, devsim::Scenario::Silence);  // the cable off the instrument
  EXPECT_TRUE(AutomationWaitUntil([&] { return plat::FindWindowText(numbers, L"Connection,", nullptr); }));
  EXPECT_TRUE(AutomationWaitUntil(
      [] {
        for (const std::wstring& s : AutomationSoundsPlayed())
          if (s == L"SOUND_RING") return true;
        return false;
      },
      5000));
  devsim::SetScenario(instrument_, devsim::Scenario::Normal);  // and back on
  size_t before = DataFile("E2E2.T61").size();
  EXPECT_TRUE(AutomationWaitUntil(
      [&] {
        std::vector<std::string> tail = Records(DataFile("E2E2.T61").substr(before));
        return std::count_if(tail.begin(), tail.end(), [](const std::string& r) { return r[0] == 'T'; }) >= 3;
      },
      10000));
  ASSERT_TRUE(Press(L"P A U S E"));
  std::vector<std::string> records = Records(DataFile("E2E2.T61"));
  EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                          [](const std::string& r) { return r.compare(0, 12, MarkerText(L"1CONN BRK 1")) == 0; }));
}

// The RI61's cable is pulled, then the instrument is back as a fresh device
// that waits for its handshake (an adapter that re-enumerated, an instrument
// switched off and on): the program opens the port again by itself and the
// readings resume, the break marked in the file.
TEST_F(SurveyProgramTest, APulledCableIsReconnectedAndTheReadingsResume) {
  ASSERT_NO_FATAL_FAILURE(StartWithDevices());
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(RecordInto(L"C:\\DATA\\PULLED.T61"));
  HWND numbers = gNumbersWnd;
  ASSERT_NE(numbers, nullptr);
  devsim::SetScenario(instrument_, devsim::Scenario::PulledCable);
  ASSERT_TRUE(AutomationWaitUntil([&] { return plat::FindWindowText(numbers, L"Connection,", nullptr); }));
  std::vector<devsim::RI61Frame> sent = devsim::RI61FramesSent(instrument_);
  devsim::Stop(instrument_);
  std::string error;
  ASSERT_TRUE(StartInstrument(&error)) << error;

  const size_t before = DataFile("PULLED.T61").size();
  auto readingsSince = [&] {
    std::vector<std::string> tail = Records(DataFile("PULLED.T61").substr(before));
    return std::count_if(tail.begin(), tail.end(), [](const std::string& r) { return r[0] == 'T'; });
  };
  EXPECT_TRUE(AutomationWaitUntil([&] { return readingsSince() >= 1; }));
  ASSERT_TRUE(AutomationWaitUntil([&] { return readingsSince() >= 3; }));
  ASSERT_TRUE(Press(L"P A U S E"));

  std::vector<devsim::RI61Frame> after = devsim::RI61FramesSent(instrument_);
  sent.insert(sent.end(), after.begin(), after.end());
  const std::string bytes = DataFile("PULLED.T61");
  std::vector<std::string> records = Records(bytes);
  EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                          [](const std::string& r) { return r.compare(0, 12, MarkerText(L"1CONN BRK 1")) == 0; }));
  size_t header = 0;
  while (header < records.size() && records[header].compare(0, 12, MarkerText(L"$STARTED")) != 0) ++header;
  CheckRecordedLine(bytes.substr(header * 27), sent);
}

// The instrument streams its frames in bursts (a busy line, an adapter's
// buffer), and the line is recorded in three segments: every reading counted
// on screen is a reading in the file, so the n-th reading record is the n-th
// station, and nothing lands outside its segment.
TEST_F(SurveyProgramTest, StationsAndReadingRecordsStayPairedWhenReadingsComeInBursts) {
  devsim::RI61Options ri61;
  ri61.mode = "stream";
  ri61.streamHz = 50.0;
  ri61.burst = 5;
  ASSERT_NO_FATAL_FAILURE(StartWithDevices(false, ri61));
  gReadingsPerRecord = 1;  // the fastest rate: every frame is a reading
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(Press(L"&File"));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\DATA\\BURST.T61"));
  ASSERT_NE(SoftButton(L"&Go"), nullptr);
  const size_t header = DataFile("BURST.T61").size();
  const double firstStation = gCurrentStation;
  auto readings = [&] {
    std::vector<std::string> records = Records(DataFile("BURST.T61").substr(header));
    return static_cast<int>(std::count_if(records.begin(), records.end(), [](const std::string& r) { return r[0] == 'T'; }));
  };
  for (int segment = 1; segment <= 3; ++segment) {
    ASSERT_TRUE(Press(L"&Go"));
    ASSERT_TRUE(AutomationWaitUntil([&] { return readings() >= 4 * segment; }));
    ASSERT_TRUE(Press(L"P A U S E"));
    ASSERT_NE(SoftButton(L"&Go"), nullptr);
  }
  const int recorded = readings();
  EXPECT_EQ(gTotalReadingCount, recorded);
  EXPECT_DOUBLE_EQ(gCurrentStation, firstStation + (recorded - 1) * gStationIncrement);
  char station[32];
  std::snprintf(station, sizeof station, "%-11.2f", gCurrentStation);
  EXPECT_TRUE(plat::FindWindowText(screen_, std::wstring(station, station + strlen(station)), nullptr));
  LineSummary line = CheckRecordedLine(DataFile("BURST.T61").substr(header), devsim::RI61FramesSent(instrument_));
  EXPECT_EQ(line.markers, 6);
}

// The disk fills up while a line is recorded: the box, then a screen that
// says nothing is being recorded (no Logging state, no PAUSE, no count
// running on) until the operator chooses File again; the file ends at its
// last whole record.
TEST_F(SurveyProgramTest, AFullDiskEndsTheRecordingOnScreenUntilFileIsChosenAgain) {
  ASSERT_NO_FATAL_FAILURE(StartWithDevices());
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(RecordInto(L"C:\\DATA\\FULL.T61"));
  const size_t started = DataFile("FULL.T61").size();
  ASSERT_TRUE(AutomationWaitUntil([&] { return DataFile("FULL.T61").size() > started + 5 * 27; }));

  signal(SIGXFSZ, SIG_IGN);
  rlimit limit = {DataFile("FULL.T61").size() + 4 * 27 + 13, RLIM_INFINITY};
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
  HWND box = AutomationWaitForDialog(L"MESSAGEOK");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(AutomationWindowText(box), L"FILE ERROR");
  ASSERT_TRUE(AutomationPressButton(box, IDOK));
  limit.rlim_cur = RLIM_INFINITY;
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));

  EXPECT_TRUE(plat::FindWindowText(screen_, L"NOT RECORDING", nullptr));
  EXPECT_TRUE(plat::FindWindowText(screen_, L"File: FULL - disk refused", nullptr));
  EXPECT_EQ(gLoggingState, LOG_MONITORING);
  HWND pause = AutomationFindWindow(L"Button", L"P A U S E", -1, screen_);
  EXPECT_TRUE(pause == nullptr || !AutomationIsVisible(pause));
  const int counted = gTotalReadingCount;
  Sleep(600);
  EXPECT_EQ(gTotalReadingCount, counted);
  const std::string bytes = DataFile("FULL.T61");
  EXPECT_EQ(bytes.size() % 27, 0u);
  for (const std::string& r : Records(bytes)) EXPECT_EQ(r[26], '\n');

  ASSERT_TRUE(Press(L"&File"));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\DATA\\NEXT.T61"));
  ASSERT_NE(SoftButton(L"&Go"), nullptr);
  EXPECT_TRUE(plat::FindWindowText(screen_, L"Stand By (Auto)", nullptr));
  EXPECT_FALSE(plat::FindWindowText(screen_, L"NOT RECORDING", nullptr));
}

// Whether the box lies inside the screen's work area and every line of its
// text is drawn whole inside its text field.
bool TextFitsItsField(HWND box, int id) {
  RECT work, placed;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(box, &placed);
  if (!RectInside(placed, work)) return false;
  HWND field = GetDlgItem(box, id);
  RECT inside;
  GetClientRect(field, &inside);
  const std::vector<plat::DrawnText> lines = plat::GetWindowTexts(field);
  std::wstring drawn;
  for (const plat::DrawnText& line : lines) {
    if (!RectInside(line.rect, inside)) return false;
    drawn += line.text;
  }
  std::wstring text = AutomationReadControl(box, id).text;
  std::erase_if(text, [](wchar_t c) { return c == L'\r' || c == L'\n' || c == L' '; });
  std::erase_if(drawn, [](wchar_t c) { return c == L' '; });
  return !lines.empty() && drawn == text;
}

// A data folder that cannot be written, then an empty file, chosen in the
// File dialog, on the smallest screen: the first box says where and why and
// leaves no file open; the append checks refuse the second and say why, the
// file stays as it was; and the operator chooses another name with File
// again.
TEST_F(SurveyProgramTest, AFolderThatCannotBeWrittenAndAnEmptyFileAreRefusedAndAnotherNameCanBeChosen) {
  ASSERT_NO_FATAL_FAILURE(StartWithDevices(false, {}, PRODUCT_RI61DI2, 0, "640x480"));
  ASSERT_TRUE(StartLogging());
  // The tests run as root, whom no folder's permissions stop: C:\LOCKED is
  // the kernel's sysfs, a folder in which no one can make a file (refused,
  // or read-only where it is mounted so).
  ASSERT_TRUE(std::filesystem::is_directory("/sys"));
  std::filesystem::create_directory_symlink("/sys", root_ + "/C/LOCKED");
  ASSERT_TRUE(Press(L"&File"));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\LOCKED\\LINE7.T61"));
  HWND box = AutomationWaitForDialog(L"MESSAGEOK");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(AutomationWindowText(box), L"FILE ERROR");
  const std::wstring where = L"The data file cannot be opened. No file is open.\r\nFolder: C:\\LOCKED\\\r\n";
  EXPECT_THAT(AutomationReadControl(box, 550).text,
              ::testing::AnyOf(where + L"Access is denied.", where + L"The media is write protected."));
  EXPECT_TRUE(AutomationWaitUntil([&] { return TextFitsItsField(box, 550); }));
  SaveSurveyScreen("folder_cannot_be_written.png");
  ASSERT_TRUE(AutomationPressButton(box, IDOK));
  ASSERT_TRUE(AutomationWaitDialogClosed(box));
  EXPECT_EQ(gLoggingState, LOG_MONITORING);
  EXPECT_EQ(gDataFile.load(), INVALID_HANDLE_VALUE);

  // The longest such box, whole in its field: a folder cut to its line and
  // a reason of two lines, for a line's file that another program holds open.
  const std::string season = root_ + "/C/SURVEYS OF THE NORTH MOUNTAIN/2024 SEASON/WEST GRID";
  std::filesystem::create_directories(season);
  std::ofstream(season + "/HELD.T61", std::ios::binary) << "KVRDI2  W230GPS\n";
  const wchar_t* held = L"C:\\SURVEYS OF THE NORTH MOUNTAIN\\2024 SEASON\\WEST GRID\\HELD.T61";
  HANDLE viewer = CreateFileW(held, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(viewer, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(Press(L"&File"));
  ASSERT_TRUE(AutomationAnswerFileDialog(held));
  box = AutomationWaitForDialog(L"MESSAGEOK");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(AutomationReadControl(box, 550).text,
            L"The data file cannot be opened. No file is open.\r\nFolder: C:\\...\\2024 SEASON\\WEST GRID\\\r\n"
            L"The process cannot access the file because it is being used by another process.");
  EXPECT_TRUE(AutomationWaitUntil([&] { return TextFitsItsField(box, 550); }));
  SaveSurveyScreen("file_held_by_another_program.png");
  ASSERT_TRUE(AutomationPressButton(box, IDOK));
  ASSERT_TRUE(AutomationWaitDialogClosed(box));
  CloseHandle(viewer);
  EXPECT_EQ(gDataFile.load(), INVALID_HANDLE_VALUE);

  { std::ofstream empty(root_ + "/C/DATA/EMPTY.T61"); }
  ASSERT_TRUE(Press(L"&File"));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\DATA\\EMPTY.T61"));
  box = AutomationWaitForDialog(L"MESSAGEOK");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(AutomationWindowText(box), L"WARNING");
  EXPECT_EQ(AutomationReadControl(box, 550).text,
            L"Invalid File Format.\r\nFile Record # 1 invalid.\r\nThe file will be closed.");
  SaveSurveyScreen("empty_file_refused.png");
  ASSERT_TRUE(AutomationPressButton(box, IDOK));
  ASSERT_TRUE(AutomationWaitDialogClosed(box));
  EXPECT_EQ(gLoggingState, LOG_MONITORING);
  EXPECT_EQ(DataFile("EMPTY.T61"), "");

  ASSERT_TRUE(Press(L"&File"));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\DATA\\OTHER.T61"));
  ASSERT_NE(SoftButton(L"&Go"), nullptr);
  EXPECT_EQ(DataFile("OTHER.T61").substr(0, 6), "KVRDI2");
  EXPECT_EQ(DataFile("EMPTY.T61"), "");
}

TEST_F(SurveyProgramTest, NoInstrumentAnswerIsReportedAndTheStartScreenStays) {
  ASSERT_NO_FATAL_FAILURE(Start("1280x800"));
  devsim::RI61Options ri61;
  ri61.port = 4;
  ri61.answer = "none";
  std::string error;
  instrument_ = devsim::StartRI61(ri61, &error);
  ASSERT_NE(instrument_, nullptr) << error;
  gGPSEnabled = 0;
  HWND logging = AutomationFindWindow(L"Button", L"&Logging", 420, frame_);
  ASSERT_TRUE(AutomationClick(logging));
  HWND box = AutomationWaitForDialog(L"MESSAGEOK");
  ASSERT_NE(box, nullptr);
  bool named = false;
  for (const AutomationControl& c : AutomationReadDialog(box))
    if (c.text == L"Instrument OFF or Disconnected, or wrong COM port selected") named = true;
  EXPECT_TRUE(named);
  ASSERT_TRUE(AutomationPressButton(box, 1));
  EXPECT_TRUE(AutomationWaitUntil([&] { return AutomationIsVisible(logging); }));
}

}  // namespace
