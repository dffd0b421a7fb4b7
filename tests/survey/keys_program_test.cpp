// The logging screen's keys as the operator presses them on the running
// program, RI61-DI2 and GPS receiver played by the emulators: a table of key
// and logging state against what the key opens or does, and the records the
// line, station and comment keys write into the data file. Once on a real
// X display, keys pressed as X key events.
#include <filesystem>

#include "automation_dialogs.h"
#include "automation_sound.h"
#include "line_checks.h"
#include "program_with_devices.h"
#include "app/logscreen/commands.h"
#include "app/logscreen/layout.h"
#include "map/map_services.h"
#include "tests/support/xvfb.h"

namespace {

const wchar_t kMenu[] = L"(menu)";
const wchar_t kNothing[] = L"";

struct KeyRow {
  UINT key;
  const wchar_t* opens;  // the dialog template, kMenu, or kNothing
};

class KeysProgramTest : public SurveyProgramTest {
 protected:
  // Monitoring with the File button enabled: the first fix and the
  // normalization are in.
  void StartMonitoring() {
    ASSERT_NO_FATAL_FAILURE(StartWithDevices());
    ASSERT_TRUE(StartLogging());
    ASSERT_NE(SoftButton(L"&File"), nullptr);
  }
  void StartStandBy(const wchar_t* file) {
    ASSERT_NO_FATAL_FAILURE(StartMonitoring());
    ASSERT_TRUE(AutomationKey('F'));
    ASSERT_TRUE(AutomationAnswerFileDialog(file));
    ASSERT_NE(SoftButton(L"&Go"), nullptr);
  }

  // Presses a key (down, up; held: with a repeat) and tells what it opened:
  // a dialog's template, kMenu for the popup menu, kNothing when nothing
  // opened.
  std::wstring Press(UINT key, bool held = false) {
    if (!PressKey(key, held)) return L"(key not taken)";
    return WhatIsOpen();
  }
  std::wstring WhatIsOpen() {
    if (AutomationWaitForPopupMenu(0)) return kMenu;
    HWND dialog = AutomationWaitForDialog(nullptr, 0);
    return dialog ? AutomationDialogTemplate(dialog) : kNothing;
  }
  static bool HasTheKeys(HWND dialog) { return GetFocus() == dialog || IsChild(dialog, GetFocus()); }
  // Closes what a key opened (Escape cancels a dialog and closes the menu).
  void CloseIt(const std::wstring& opened) {
    if (opened == kNothing) return;
    HWND dialog = opened == kMenu ? nullptr : AutomationWaitForDialog(nullptr, 0);
    if (dialog) {
      EXPECT_TRUE(AutomationWaitUntil([&] { return HasTheKeys(dialog); })) << "the dialog lost the keys";
    }
    AutomationKey(VK_ESCAPE);
    if (dialog) {
      EXPECT_TRUE(AutomationWaitDialogClosed(dialog));
    }
    EXPECT_TRUE(AutomationWaitUntil([&] { return WhatIsOpen() == kNothing; }));
  }
  // Each key, held until it repeats, opens what its row says, and neither
  // its character nor its repeat chooses or types anything in what it
  // opened: a menu stays open, a dialog's edits keep their texts.
  void CheckRows(const std::vector<KeyRow>& rows, int state) {
    for (const KeyRow& row : rows) {
      SCOPED_TRACE(testing::Message() << "key " << row.key << " in state " << state);
      std::wstring opened = Press(row.key, row.opens != kNothing);
      EXPECT_EQ(opened, row.opens);
      if (HWND dialog = opened == kMenu ? nullptr : AutomationWaitForDialog(nullptr, 0)) {
        EXPECT_TRUE(NothingTyped(dialog)) << "the key typed into what it opened";
      }
      CloseIt(opened);
      EXPECT_EQ(gLoggingState, state);
    }
  }
  // The caption of the message box open now.
  std::wstring BoxCaption(HWND box) { return AutomationWindowText(box); }
  // Answers the open dialog's edit, which the key that opened it left as
  // it was, and presses OK.
  void AnswerEdit(const wchar_t* dialogName, int edit, const wchar_t* text) {
    HWND dialog = AutomationWaitForDialog(dialogName);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(NothingTyped(dialog)) << "the key typed into what it opened";
    ASSERT_TRUE(AutomationSetText(dialog, edit, text));
    ASSERT_TRUE(AutomationPressButton(dialog, IDOK));
    ASSERT_TRUE(AutomationWaitDialogClosed(dialog));
    ASSERT_TRUE(AutomationRunOnUiThread([] {}));  // the command has finished after its dialog
  }
  // Waits for a message box, checks its caption and answers it.
  void AnswerBox(const wchar_t* templateName, const wchar_t* caption, int button) {
    HWND box = AutomationWaitForDialog(templateName);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxCaption(box), caption);
    ASSERT_TRUE(AutomationPressButton(box, button));
    ASSERT_TRUE(AutomationWaitDialogClosed(box));
    ASSERT_TRUE(AutomationRunOnUiThread([] {}));
  }
  // The records written since `from` bytes.
  std::vector<std::string> RecordsSince(const char* file, size_t from) {
    std::string bytes = DataFile(file);
    return Records(bytes.size() > from ? bytes.substr(from) : std::string());
  }
  int State() { return gLoggingState; }
};

// The keys that open the same dialog in Monitoring and in Stand By.
const std::vector<KeyRow> kDialogKeys = {
    {'A', L"READINGSCALE"},      {'B', L"SPEEDSCALE"}, {'O', L"DISPLAYSETUP"}, {'S', L"MAPSCALE"},
    {'T', L"COORDINATESUNITS"}, {'W', L"GPSMASK"},    {'Y', L"DISPLAYOPTIONS31"}, {'M', kMenu},
    {VK_F3, kMenu},
};

TEST_F(KeysProgramTest, KeysOfMonitoring) {
  ASSERT_NO_FATAL_FAILURE(StartWithDevices());
  gNullSamplesDI2 = 3;  // a short nulling
  devsim::SetScenario(gps_, devsim::Scenario::Silence);
  ASSERT_TRUE(StartLogging());
  // Until the first fix File and Menu wait, disabled, and so do their keys;
  // each key says so with a beep.
  AutomationClearSoundRecords();
  CheckRows({{'F', kNothing}, {'M', kNothing}, {VK_RETURN, kNothing}}, LOG_MONITORING);
  int beeps = 0;
  for (const AutomationSoundRecord& sound : AutomationSoundRecords())
    beeps += sound.kind == AutomationSoundRecord::Kind::kBeep;
  EXPECT_EQ(beeps, 3);
  devsim::SetScenario(gps_, devsim::Scenario::Normal);
  ASSERT_NE(SoftButton(L"&File"), nullptr);

  CheckRows(kDialogKeys, LOG_MONITORING);
  // 'F', and Enter on the highlighted File, ask for the file: cancelled, the
  // run stays in Monitoring.
  CheckRows({{'F', L"COMDLG_FILE"}, {VK_RETURN, L"COMDLG_FILE"}}, LOG_MONITORING);
  // The menu was shown: until a command ends menu mode, 'D' is Audio Options
  // and no longer moves the map.
  EXPECT_TRUE(InPopupMenuMode());
  CheckRows({{'D', L"AUDIOFUNCTIONS"}, {'D', kNothing}}, LOG_MONITORING);
  EXPECT_FALSE(InPopupMenuMode());
  // Keys of Stand By, of review and of the map do nothing here.
  CheckRows({{'C', kNothing},
             {'E', kNothing},
             {'N', kNothing},
             {'G', kNothing},
             {VK_F2, kNothing},
             {'Q', kNothing},
             {'I', kNothing},
             {VK_OEM_PLUS, kNothing},
             {VK_LEFT, kNothing},
             {'D', kNothing},
             {'Z', kNothing}},
            LOG_MONITORING);
  EXPECT_EQ(gMapReviewMode, 0);

  // Tab moves the highlight to "N&ull" and Enter presses it: the nulling runs
  // with File, Null and Menu disabled until it ends.
  ASSERT_EQ(Press(VK_TAB), kNothing);
  EXPECT_EQ(GetWindowLongW(gSoftButtons[1], GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
  EXPECT_EQ(GetWindowLongW(gSoftButtons[0], GWL_STYLE) & 0x0F, BS_PUSHBUTTON);
  ASSERT_EQ(Press(VK_RETURN), kNothing);
  EXPECT_TRUE(AutomationWaitUntil([] { return gRI61Phase == RI61_PHASE_NULLING || !IsWindowEnabled(gSoftButtons[0]); }));
  ASSERT_NE(SoftButton(L"&File"), nullptr);  // the nulling ended
  EXPECT_EQ(gRI61Phase, RI61_PHASE_MEASURING);

  // 'X' ends the run.
  ASSERT_EQ(Press('X'), kNothing);
  EXPECT_TRUE(AutomationWaitUntil([&] { return !AutomationIsVisible(screen_); }));
  EXPECT_EQ(State(), LOG_STOPPED);
}

// The screen repaints itself behind an open dialog (a reading, a box
// closing elsewhere): the dialog keeps the keys, and Escape still closes it.
TEST_F(KeysProgramTest, ARepaintBehindAnOpenDialogLeavesItTheKeys) {
  ASSERT_NO_FATAL_FAILURE(StartMonitoring());
  ASSERT_EQ(Press('B'), L"SPEEDSCALE");
  HWND dialog = AutomationWaitForDialog(L"SPEEDSCALE", 0);
  ASSERT_TRUE(AutomationWaitUntil([&] { return HasTheKeys(dialog); }));
  ASSERT_TRUE(AutomationRunOnUiThread([] {
    InvalidateRect(gScreenLogWnd, nullptr, FALSE);
    UpdateWindow(gScreenLogWnd);
  }));
  EXPECT_TRUE(HasTheKeys(dialog)) << "the repaint took the keys from the dialog";
  AutomationKey(VK_ESCAPE);
  EXPECT_TRUE(AutomationWaitDialogClosed(dialog));
  EXPECT_TRUE(HasTheKeys(gScreenLogWnd)) << "the screen has the keys again once the dialog is closed";
}

TEST_F(KeysProgramTest, KeysOfStandByAndReviewWriteTheirRecords) {
  ASSERT_NO_FATAL_FAILURE(StartStandBy(L"C:\\DATA\\KEYS1.T61"));
  CheckRows(kDialogKeys, LOG_STANDBY);
  CheckRows({{'F', kNothing}, {'Z', kNothing}, {VK_LEFT, kNothing}}, LOG_STANDBY);

  // Questions answered No change nothing; a held key does not answer them.
  ASSERT_EQ(Press('Q', true), L"MESSAGEYESNO");
  AnswerBox(L"MESSAGEYESNO", L"Quick Line", 2);
  ASSERT_EQ(Press('U', true), L"MESSAGEYESNO");
  AnswerBox(L"MESSAGEYESNO", L"NULLING", 2);
  EXPECT_EQ(gRI61Phase, RI61_PHASE_MEASURING);
  ASSERT_EQ(Press('X', true), L"MESSAGEYESNO");
  AnswerBox(L"MESSAGEYESNO", L"Confirm Exit", 2);
  EXPECT_EQ(State(), LOG_STANDBY);

  // Comment, New Station and New Line write their records.
  size_t before = DataFile("KEYS1.T61").size();
  ASSERT_EQ(Press('C', true), L"COMMENT");
  AnswerEdit(L"COMMENT", 1190, L"KEY TEST");
  ASSERT_EQ(Press('N', true), L"NEWSTATION");
  AnswerEdit(L"NEWSTATION", 1188, L"12.5");
  ASSERT_EQ(Press('E', true), L"GETNEWLINE");
  AnswerEdit(L"GETNEWLINE", 1106, L"LINE9");
  std::vector<std::string> written = RecordsSince("KEYS1.T61", before);
  ASSERT_GE(written.size(), 8u);
  EXPECT_EQ(written[0].substr(0, 12), "CKEY TEST   ");
  char station[DATAFILE_MAX_RECORD];
  BuildStationRecord(station, 12.5, SYSTEMTIME{});
  EXPECT_EQ(written[1].substr(0, 12), std::string(station, 12));
  EXPECT_EQ(written[2][0], '*');
  EXPECT_EQ(written[3].substr(0, 6), "LLINE9");  // the new line's tail: L, B, A, Z, offsets, time
  EXPECT_EQ(written[4][0], 'B');
  EXPECT_EQ(written[5][0], 'A');
  EXPECT_EQ(written[6][0], 'Z');
  EXPECT_EQ(written.back()[0], '*');
  EXPECT_STREQ(gLineName, L"LINE9");
  EXPECT_EQ(gCurrentStation, gStartStation);

  // Review: the Stand By row gives way to the map's review buttons, and
  // only the review keys act until 'E' ends it.
  ASSERT_EQ(Press('I'), kNothing);
  EXPECT_EQ(gMapReviewMode, 1);
  EXPECT_FALSE(AutomationIsVisible(gStandByButtons[0]));
  EXPECT_TRUE(AutomationIsVisible(gMapButtons[8]));   // Exit Review
  EXPECT_FALSE(AutomationIsVisible(gMapButtons[7]));  // Enter Review
  CheckRows({{'A', kNothing}, {'M', kNothing}, {'G', kNothing}, {'C', kNothing}, {'Q', kNothing}, {'X', L"MESSAGEYESNO"}},
            LOG_STANDBY);
  ASSERT_EQ(Press('E'), kNothing);
  EXPECT_EQ(gMapReviewMode, 0);
  EXPECT_TRUE(AutomationIsVisible(gStandByButtons[0]));
  EXPECT_TRUE(AutomationIsVisible(gMapButtons[7]));
  EXPECT_FALSE(AutomationIsVisible(gMapButtons[8]));
}

TEST_F(KeysProgramTest, WhileLoggingKeysOnlyPauseAsThePauseKeySays) {
  ASSERT_NO_FATAL_FAILURE(StartMonitoring());
  // Tab highlights Exit; once the file is open the Stand By row shows Go
  // highlighted, and Enter presses Go, not the Exit of the row before.
  ASSERT_EQ(Press(VK_TAB), kNothing);
  ASSERT_EQ(Press(VK_TAB), kNothing);
  ASSERT_TRUE(AutomationKey('F'));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\DATA\\KEYS2.T61"));
  ASSERT_NE(SoftButton(L"&Go"), nullptr);
  size_t before = DataFile("KEYS2.T61").size();
  EXPECT_EQ(GetWindowLongW(gStandByButtons[0], GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
  EXPECT_EQ(GetWindowLongW(gStandByButtons[2], GWL_STYLE) & 0x0F, BS_PUSHBUTTON);
  gPauseKey = 0;
  ASSERT_EQ(Press(VK_RETURN), kNothing);
  ASSERT_EQ(State(), LOG_LOGGING);
  ASSERT_EQ(Press(VK_RETURN), kNothing);  // any key pauses
  ASSERT_EQ(State(), LOG_STANDBY);
  struct Row {
    int pauseKey;
    std::vector<UINT> ignored;  // keys that leave the line recording
    UINT pauses;
  };
  const Row rows[] = {
      {0, {}, 'A'},
      {1, {'G', 'X', VK_SPACE, 'P'}, VK_RETURN},
      {2, {VK_RETURN, 'G'}, VK_SPACE},
      {3, {VK_RETURN, VK_SPACE}, 'P'},
  };
  int pauses = 1;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pauseKey);
    gPauseKey = row.pauseKey;
    ASSERT_EQ(Press(row.pauseKey % 2 ? 'G' : VK_F2), kNothing);  // Go, by either key
    ASSERT_EQ(State(), LOG_LOGGING);
    for (UINT key : row.ignored) {
      EXPECT_EQ(Press(key), kNothing);
      EXPECT_EQ(State(), LOG_LOGGING);
    }
    EXPECT_EQ(Press(row.pauses), kNothing);
    EXPECT_EQ(State(), LOG_STANDBY);
    ++pauses;
  }
  // A held key repeats its key-down: the repeat of the key that paused must
  // not press Go again.
  gPauseKey = 1;
  ASSERT_EQ(Press('G'), kNothing);
  ASSERT_TRUE(AutomationKeyEvent(VK_RETURN, true));
  EXPECT_EQ(State(), LOG_STANDBY);
  ASSERT_TRUE(AutomationKeyEvent(VK_RETURN, true, true));
  ASSERT_TRUE(AutomationKeyEvent(VK_RETURN, true, true));
  ASSERT_TRUE(AutomationKeyEvent(VK_RETURN, false));
  EXPECT_EQ(State(), LOG_STANDBY);
  ++pauses;

  std::vector<std::string> markers = RecordsSince("KEYS2.T61", before);
  int started = 0, paused = 0;
  for (const std::string& r : markers) {
    if (r.compare(0, 12, MarkerText(L"$STARTED")) == 0) ++started;
    if (r.compare(0, 12, MarkerText(L"PAUSED")) == 0) ++paused;
  }
  EXPECT_EQ(started, pauses);
  EXPECT_EQ(paused, pauses);
}

// The keys as a display hands them over: X key events (xdotool) to the
// program's window on an X server, through SDL to the program.
class KeysOnRealDisplay : public KeysProgramTest {
 protected:
  void SetUp() override {
    KeysProgramTest::SetUp();
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    // The host window opens at the screen's first use in a process.
    if (::testing::UnitTest::GetInstance()->test_to_run_count() != 1)
      GTEST_SKIP() << "needs a process of its own: run it alone";
    const int display = StartXvfb(1280, 800);
    ASSERT_GE(display, 0) << "Xvfb did not start";
    setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
    setenv("ZOZOZ_HEADLESS", "0", 1);
  }
  // Runs xdotool's commands with the program's window holding the X
  // keyboard focus.
  bool XdoTool(const std::string& commands) {
    const std::string focus = "xdotool search --sync --name '^Zozoz$' windowfocus --sync";
    return std::system(focus.c_str()) == 0 && std::system(("xdotool " + commands).c_str()) == 0;
  }
  bool HasDataFile(const std::string& name) {
    for (const auto& entry : std::filesystem::directory_iterator(root_ + "/C/DATA"))
      if (entry.path().filename() == name) return true;
    return false;
  }
};

TEST_F(KeysOnRealDisplay, EveryKeyPressCountsOnceAndDoesOneThing) {
  ASSERT_NO_FATAL_FAILURE(StartWithDevices());
  ASSERT_TRUE(XdoTool("key l"));
  screen_ = AutomationWaitForWindow(L"ScreenLogWnd", nullptr);
  ASSERT_TRUE(screen_ && AutomationWaitUntil([&] { return AutomationIsVisible(screen_); }));

  // F pressed once, as soon as File can be pressed, opens the file box and
  // types nothing into it; the name typed straight after it, before the box
  // is up, goes into the box, every letter typed with Shift once. Typed at
  // full speed, Shift and its letter come in one batch of events.
  ASSERT_NE(SoftButton(L"&File"), nullptr);
  ASSERT_TRUE(XdoTool("key F type --delay 0 'C:\\DATA\\LiNE7NorthWEST.T61'"));
  HWND dialog = AutomationWaitForDialog(L"COMDLG_FILE");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(AutomationWaitUntil([&] { return AutomationFileDialogName(dialog) == L"C:\\DATA\\LiNE7NorthWEST.T61"; }))
      << "the name box holds " << testing::PrintToString(AutomationFileDialogName(dialog));
  ASSERT_TRUE(XdoTool("key Return"));
  EXPECT_TRUE(AutomationWaitDialogClosed(dialog));
  ASSERT_NE(SoftButton(L"&Go"), nullptr);
  EXPECT_TRUE(HasDataFile("LiNE7NorthWEST.T61"));

  // M held until it repeats opens the menu, and neither its character nor
  // its repeats choose "Re&move Background Files": 'k' pressed after it
  // still finds the menu open and chooses "Enter Bac&kground Files".
  ASSERT_TRUE(XdoTool("keydown m sleep 1 keyup m key k"));
  dialog = AutomationWaitForDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(AutomationDialogTemplate(dialog), L"BACKGROUNDFILELOADKV");
  ASSERT_TRUE(XdoTool("key Escape"));
  EXPECT_TRUE(AutomationWaitDialogClosed(dialog));
}

}  // namespace
