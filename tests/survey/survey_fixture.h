// A survey run without the screen, on the data-file tests' fresh root and
// save-dialog answers, with the boxes the operator would have seen (answered
// from a script).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/product.h"
#include "app/survey_pending.h"
#include "app/survey_run.h"
#include "datafile/datafile.h"
#include "datafile/record_builders.h"
#include "io/serial_ports.h"
#include "message_box_recorder.h"
#include "plat_testclock.h"
#include "settings/settings.h"
#include "tests/datafile/datafile_fixture.h"

struct Box {
  std::wstring templateName;
  std::wstring caption;
  std::wstring text;
};

// Every box the run showed, and the answers the next ones get (1 when none).
inline std::vector<Box> gBoxes;
inline std::deque<int> gBoxAnswers;

inline int CaptureBox(const WCHAR* templateName, const WCHAR* caption, const WCHAR* text) {
  gBoxes.push_back({templateName, caption, text});
  if (gBoxAnswers.empty()) return 1;
  int answer = gBoxAnswers.front();
  gBoxAnswers.pop_front();
  return answer;
}

class SurveyTest : public DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    gRecordLastIndex = 26;
    gBoxes.clear();
    gBoxAnswers.clear();
    gSurveyMessageHook = CaptureBox;
    InstallMessageBoxRecorder();  // boxes of the neighbours (settings, ports) are answered too
    gInstrumentEnabled = 1;
    gGPSEnabled = 0;
    gTiltEnabled = 0;
    gSurveyMode = SURVEY_AUTO;
    gDisconnectAlarm = 1;
    gLoggingState = LOG_STOPPED;
  }
  void TearDown() override {
    // The data file's sync thread waits on the clock: let it run before the close.
    PlatUseRealClock();
    StopLogging(1);
    DataFileTest::TearDown();
  }

  // The whole data file as written so far.
  std::string FileBytes(const std::string& name) { return ReadHostFile("DATA/" + name); }

  static std::string Comment(const WCHAR* text, DWORD tick) {
    char record[DATAFILE_MAX_RECORD];
    int n = BuildCommentRecord(record, text, 'X', tick);
    return std::string(record, n);
  }
};
