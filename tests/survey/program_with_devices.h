// The default product run as the operator runs it, with its devices played
// by the emulators on the ports of the default settings: the RI61-DI2 on
// COM4, the GPS receiver on COM6 and, when asked for, the tilt meter on COM7.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/app_globals.h"
#include "common/build_switches.h"
#include "devsim.h"
#include "instruments/ri61/ri61.h"
#include "settings/settings.h"
#include "tests/e2e/program_fixture.h"
#include "tests/support/soft_buttons.h"
#include "tools/devsim/ri61.h"

// A 10 Hz receiver on COM6 walking 12 m lines 3 m apart at 2 m/s: a small
// survey whose track covers a few map tiles.
inline devsim::GPSOptions ZigZagGPS() {
  devsim::GPSOptions gps;
  gps.port = 6;
  gps.rateHz = 10.0;
  gps.route = "zigzag";
  gps.speed = 2.0;
  gps.lineLength = 12.0;
  gps.lineSpacing = 3.0;
  return gps;
}

// The screen as the operator sees it, kept under the build folder's
// survey_png for a person to look at (nowhere when the build is not named).
inline void SaveSurveyScreen(const char* name) {
  const char* build = getenv("ZOZOZ_BUILD_DIR");
  if (!build) return;
  std::string folder = std::string(build) + "/survey_png";
  std::filesystem::create_directories(folder);
  plat::SaveScreenPng((folder + "/" + name).c_str());
}

// A silence the program may count as a lost instrument connection only
// when it is this long, in tests that do not play one.
constexpr int kLoadedMachineTimeoutMs = 3000;

class SurveyProgramTest : public ProgramTest {
 protected:
  void TearDown() override {
    // The program first, then its devices, then their folder: a device still
    // playing writes the files beside its link while the folder is removed.
    AutomationStopProgram();
    for (devsim::Device* device : {instrument_, gps_, tilt_})
      if (device) devsim::Stop(device);
    ProgramTest::TearDown();
  }
  // The program with its devices on a screen of this size; the tilt meter
  // only when withTilt.
  void StartWithDevices(bool withTilt = false, const devsim::RI61Options& ri61 = {}, int product = PRODUCT_RI61DI2,
                        int navEdition = 0, const char* screen = "1280x800") {
    ASSERT_NO_FATAL_FAILURE(Start(screen, product, navEdition));
    std::filesystem::create_directories(root_ + "/C/DATA");
    std::string error;
    ASSERT_TRUE(StartInstrument(&error, ri61)) << error;
    devsim::GPSOptions gps;
    gps.port = 6;
    gps.rateHz = 5.0;
    gps_ = devsim::StartGPS(gps, &error);
    ASSERT_NE(gps_, nullptr) << error;
    if (withTilt) {
      devsim::TiltOptions tilt;
      tilt.port = gTiltComPort + 1;
      tilt_ = devsim::StartTilt(tilt, &error);
      ASSERT_NE(tilt_, nullptr) << error;
      gTiltEnabled = 1;
    }
    gRI61NormSamples = 3;  // a short normalization
    // The RI61-DI2 counts 200 ms without data as a lost connection: a loaded
    // machine may stall that long and record breaks no instrument made.
    if (product == PRODUCT_RI61DI2) gConnTimeoutMs = kLoadedMachineTimeoutMs;
  }
  // The RI61-RE2 with one coil or two, streaming one frame again and again
  // (the right coil's words 0 with one coil), on a screen of this size.
  void StartRE2Streaming(int coils, int16_t leftEarly, int16_t leftLate, int16_t rightEarly, int16_t rightLate,
                         int16_t reference, int navEdition, const char* screen) {
    devsim::RI61Options re2;
    re2.product = "re2";
    re2.mode = "stream";
    re2.coils = coils;
    re2.frames = {devsim::MakeRI61Frame('T', 0xFF, leftEarly, leftLate, coils == 2 ? rightEarly : 0,
                                        coils == 2 ? rightLate : 0, reference, 71)};
    ASSERT_NO_FATAL_FAILURE(StartWithDevices(false, re2, PRODUCT_RI61RE2, navEdition, screen));
    ASSERT_TRUE(AutomationRunOnUiThread([coils] { gSensorCount = coils == 2 ? 1 : 0; }));
  }
  // A fresh RI61 on COM4: one that still waits for its handshake.
  bool StartInstrument(std::string* error, devsim::RI61Options ri61 = {}) {
    ri61.port = 4;
    instrument_ = devsim::StartRI61(ri61, error);
    return instrument_ != nullptr;
  }
  // Logging on the start screen; true once the logging screen shows.
  bool StartLogging() {
    // After a run ends the menu comes back only once the run is wound up
    // (threads joined, file closed): a click before that is lost.
    HWND logging = nullptr;
    if (!AutomationWaitUntil(
            [&] {
              logging = AutomationFindWindow(L"Button", L"&Logging", 420, frame_);
              return logging && AutomationIsVisible(logging) && IsWindowEnabled(logging);
            },
            10000))
      return false;
    if (!AutomationClick(logging)) return false;
    screen_ = AutomationWaitForWindow(L"ScreenLogWnd", nullptr);
    return screen_ && AutomationWaitUntil([&] { return AutomationIsVisible(screen_); });
  }
  // File, named in the save dialog, then Go.
  bool RecordInto(const wchar_t* name) {
    return Press(L"&File") && AutomationAnswerFileDialog(name) && Press(L"&Go") && SoftButton(L"P A U S E");
  }
  // The shown and enabled soft button with this text (the rows share ids).
  HWND SoftButton(const wchar_t* text) { return FindSoftButton(text); }
  bool Press(const wchar_t* text) { return PressSoftButton(text); }
  std::string DataFile(const char* name) {
    std::ifstream in(root_ + "/C/DATA/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  devsim::Device* instrument_ = nullptr;
  devsim::Device* gps_ = nullptr;
  devsim::Device* tilt_ = nullptr;
  HWND screen_ = nullptr;
};
