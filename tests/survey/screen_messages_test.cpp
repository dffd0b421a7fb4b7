// Every message a thread of the program hands to the logging screen, sent or
// posted as that thread does it to the real ScreenLogWnd of the running
// program, with the effect the operator must see. A message the screen's
// table lacks a row for shows nothing, and fails here; a message a thread
// starts to send without a row here fails the source check below.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
// The sanitizer build's optimizer sees the library's regex states as maybe
// uninitialized; they are not.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include <set>
#include <sstream>

#include "automation_dialogs.h"
#include "datafile/datafile.h"
#include "instruments/ra31/ra31_family.h"
#include "instruments/ra31/ra31_panel.h"
#include "io/gps_panel.h"
#include "io/gps_reader.h"
#include "io/gps_sentence_routing.h"
#include "io/tilt_meter.h"
#include "program_with_devices.h"

namespace {

struct ScreenMessage {
  const char* name;
  UINT message;
  bool posted;                             // as the thread does: posted, else sent
  WPARAM wParam;
  std::function<void()> handOver;          // what the thread puts in place first
  std::function<bool(HWND screen)> shows;  // the effect, waited for
  const char* pending = nullptr;           // the work that will give it a handler
};

bool IsRed(HWND screen, const RECT& field) {
  return plat::ProbeWindowPixel(screen, (field.left + field.right) / 2, (field.top + field.bottom) / 2) ==
         RGB(255, 0, 0);
}

bool Shows(HWND window, const wchar_t* text) { return plat::FindWindowText(window, text, nullptr); }

// A serial-port box naming the GPS port, answered.
bool PortErrorBoxShown(HWND) {
  HWND box = AutomationWaitForDialog(L"MESSAGEOK");
  if (!box) return false;
  bool named = false;
  for (const AutomationControl& c : AutomationReadDialog(box))
    if (c.text.find(L"COM6") != std::wstring::npos) named = true;
  return AutomationPressButton(box, IDOK) && named;
}

// The disk's refusal: the box first, then a screen that says nothing is
// being recorded and offers File again.
bool RefusalShown(HWND screen) {
  HWND box = AutomationWaitForDialog(L"MESSAGEOK");
  if (!box || !AutomationPressButton(box, IDOK)) return false;
  return Shows(screen, L"NOT RECORDING") && FindSoftButton(L"&File") != nullptr;
}

void HandOverRI61Frame(uint8_t status = 100) {
  // Status byte 100 shows a battery of 15.0 V; the emulator sends 80 (12.0 V).
  devsim::RI61Frame frame = devsim::MakeRI61Frame('T', 0, 100, 80, -40, 20, 1500, status);
  std::copy(frame.begin(), frame.end(), gRecordBuf);
  gRecordBuf[13] = 0x7F;
  gRecordBuf[14] = 0;
}

// An RA31-family record with the marker bit (or an RI38-VI2 frame with a
// marker status), after the marker field was cleared: its handler shows
// "Marker" again.
void HandOverMarkedRecord(bool binary) {
  AutomationRunOnUiThread([] { DrawMarkerField(false); });
  const char line[14] = "Tj-123400400";
  const unsigned char frame[14] = {'T', 3, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0, 0, 0, 0};
  std::memcpy(gRecordBuf, binary ? static_cast<const void*>(frame) : line, 14);
  gRecordBufLen = binary ? 14 : 12;
}

bool ShowsMarker(HWND screen) { return Shows(screen, L"Marker"); }

void HandOverSentence(const char* sentence) { std::snprintf(gGPSSentence, sizeof gGPSSentence, "%s", sentence); }

std::vector<ScreenMessage> Table() {
  return {
      {"WM_RI61_READING", WM_RI61_READING, false, 0, [] { HandOverRI61Frame(); },
       [](HWND screen) { return Shows(screen, L"15.0 V"); }},
      {"WM_GPS_POSITION", WM_GPS_POSITION, false, 0,
       [] { HandOverSentence("$GPGGA,120000.00,4512.0000,N,07936.6403,W,1,08,1.0,100.0,M,0.0,M,,"); },
       [](HWND screen) { return Shows(screen, L"N45"); }},
      {"WM_GPS_GSA", WM_GPS_GSA, false, 0,
       [] { HandOverSentence("$GPGSA,A,3,01,07,08,11,13,17,27,28,30,,,,7.7,2.0,3.0"); },
       [](HWND screen) { return Shows(screen, L"7.7"); }},
      {"WM_TILT_READING", WM_TILT_READING, false, 0,
       [] { std::snprintf(gTiltSentence, sizeof gTiltSentence, "$TILT,1,2,0,12.34,-5.67,0*00"); },
       [](HWND screen) { return Shows(screen, L"+12.34"); }},
      {"WM_TILT_STALE", WM_TILT_STALE, true, 0, [] {},
       [](HWND screen) { return IsRed(screen, gTiltValueRects[0]) && IsRed(screen, gTiltValueRects[1]); }},
      {"WM_GPS_LINK_LOST", WM_GPS_LINK_LOST, true, 0, [] {},
       [](HWND screen) { return IsRed(screen, gGPSFieldRects[GPS_RECT_LATITUDE]); }},
      {"WM_GPS_PORT_ERROR", WM_GPS_PORT_ERROR, true, ERROR_FILE_NOT_FOUND, [] {}, PortErrorBoxShown},
      {"WM_RI61RE2_READING", WM_RI61RE2_READING, false, 0, [] { HandOverRI61Frame(90); },
       [](HWND screen) { return Shows(screen, L"13.5 V"); }},
      {"WM_RI61RE2_DUAL_READING", WM_RI61RE2_DUAL_READING, false, 0, [] { HandOverRI61Frame(93); },
       [](HWND screen) { return Shows(screen, L"13.9 V"); }},
      {"WM_RA31_READING", WM_RA31_READING, true, 0, [] { HandOverMarkedRecord(false); }, ShowsMarker},
      {"WM_RI38_READING", WM_RI38_READING, true, 0, [] { HandOverMarkedRecord(false); }, ShowsMarker},
      {"WM_DI34_READING", WM_DI34_READING, true, 0, [] { HandOverMarkedRecord(false); }, ShowsMarker},
      {"WM_RI38VI2_READING", WM_RI38VI2_READING, false, 0, [] { HandOverMarkedRecord(true); }, ShowsMarker},
      {"WM_DATAFILE_REFUSED", WM_DATAFILE_REFUSED, true, 0, [] {}, RefusalShown},  // ends Logging: last
      // An RI38-4 frame means nothing to this product's screen; the RI38-4
      // survey tests send it through their own program.
      {"WM_RI384_READING", WM_RI384_READING, false, 0, {}, {}, "a run of the RI38-4 program"},
      {"WM_MG601_READING", WM_MG601_READING, false, 0, {}, {}, "a run of the MG601 program"},
      {"WM_CS21_READING", WM_CS21_READING, false, 0, {}, {}, "a run of the CS-21 program"},
  };
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The messages the program's sources send or post to the logging screen by
// name.
std::set<std::string> MessagesInSources() {
  std::set<std::string> found;
  const std::regex call(R"((SendMessageW|PostMessageW)\(\s*gScreenLogWnd\s*,([^;]*);)");
  const std::regex name(R"(WM_[A-Z0-9_]+)");
  for (const char* folder : {"app", "io", "instruments", "datafile", "displays", "map", "settings"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(ZOZOZ_TEST_SOURCE_DIR) + "/" +
                                                                           folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string text = ReadText(entry.path());
      for (std::sregex_iterator c(text.begin(), text.end(), call), end; c != end; ++c) {
        const std::string arguments = (*c)[2].str();
        for (std::sregex_iterator n(arguments.begin(), arguments.end(), name); n != end; ++n) found.insert(n->str());
      }
    }
  }
  return found;
}

// The readers stay where they are, so that only the test talks to the screen;
// timer 1 is off, so no watchdog notice paints over what is checked.
void HoldTheReaders(std::vector<HANDLE>* held) {
  AutomationRunOnUiThread([] { KillTimer(gScreenLogWnd, 1); });
  for (HANDLE thread : {gInstrumentThread, gGPSThread, gTiltThread}) {
    if (thread == nullptr || thread == INVALID_HANDLE_VALUE) continue;
    SuspendThread(thread);
    held->push_back(thread);
  }
}

class ScreenMessagesTest : public SurveyProgramTest {
 protected:
  void TearDown() override {
    for (HANDLE thread : held_) ResumeThread(thread);
    SurveyProgramTest::TearDown();
  }
  std::vector<HANDLE> held_;
};

TEST_F(ScreenMessagesTest, EveryMessageToTheLoggingScreenHasItsEffect) {
  const std::vector<ScreenMessage> table = Table();
  std::set<std::string> listed;
  for (const ScreenMessage& row : table) listed.insert(row.name);
  for (const std::string& message : MessagesInSources())
    EXPECT_TRUE(listed.count(message)) << message << " reaches the logging screen but has no row here";

  ASSERT_NO_FATAL_FAILURE(StartWithDevices(true));
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(RecordInto(L"C:\\DATA\\MSGS.T61"));
  HoldTheReaders(&held_);

  for (const ScreenMessage& row : table) {
    if (row.pending) {
      std::printf("%s: no handler until %s\n", row.name, row.pending);
      continue;
    }
    row.handOver();
    if (row.posted)
      ASSERT_TRUE(PostMessageW(screen_, row.message, row.wParam, 0)) << row.name;
    else
      SendMessageW(screen_, row.message, row.wParam, 0);
    EXPECT_TRUE(AutomationWaitUntil([&] { return row.shows(screen_); })) << row.name << " showed nothing";
  }
}

}  // namespace
