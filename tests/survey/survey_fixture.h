// A survey run without the screen, on the data-file tests' fresh root and
// save-dialog answers, with the boxes the operator would have seen (answered
// from a script).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "common/product.h"
#include "app/survey_neighbours.h"
#include "app/survey_run.h"
#include "datafile/datafile.h"
#include "datafile/record_builders.h"
#include "io/serial_ports.h"
#include "map/map_services.h"
#include "message_box_recorder.h"
#include "plat_testclock.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "tests/datafile/datafile_fixture.h"

// Every box the run showed, and the answers the next ones get (1 when none).
using Box = RecordedBox;
inline std::vector<RecordedBox>& gBoxes = gRecordedBoxes;
inline std::deque<int>& gBoxAnswers = gQueuedBoxAnswers;

class SurveyTest : public DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    gRecordLastIndex = 26;
    CreateSettingsFolder();
    gBoxes.clear();
    gBoxAnswers.clear();
    gRecordedBoxAnswer = 1;
    InstallMessageBoxRecorder();  // the run's boxes and its neighbours' (settings, ports) alike
    gInstrumentEnabled = 1;
    gGPSEnabled = 0;
    gTiltEnabled = 0;
    gSurveyMode = SURVEY_AUTO;
    gDisconnectAlarm = 1;
    gLoggingState = LOG_STOPPED;
    gMapTrackState = 0;  // the track fits the map, whatever a test before left
  }
  void TearDown() override {
    // The data file's sync thread waits on the clock: let it run before the close.
    PlatUseRealClock();
    StopLogging(1);
    DataFileTest::TearDown();
  }

  // As the frame does at start-up: commands that change a setting save it.
  static void CreateSettingsFolder() {
    CreateDirectoryW(L"C:\\ProgramData", nullptr);
    CreateDirectoryW(L"C:\\ProgramData\\Virada", nullptr);
    WCHAR folder[SETTINGS_PATH_CHARS + 1];
    GetSettingsFilePath(folder);
    if (WCHAR* last = wcsrchr(folder, L'\\')) *last = 0;
    CreateDirectoryW(folder, nullptr);
  }

  // The whole data file as written so far.
  std::string FileBytes(const std::string& name) { return ReadHostFile("DATA/" + name); }

  static std::string Comment(const WCHAR* text, DWORD tick) {
    char record[DATAFILE_MAX_RECORD];
    int n = BuildCommentRecord(record, text, 'X', tick);
    return std::string(record, n);
  }
};
