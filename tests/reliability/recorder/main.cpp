// zozoz_recorder: the real program, run in a process of its own and driven as
// the operator drives it: Logging, File (the named data file, continued when
// it exists), Go. It prints "recording" once Go took, then records until it
// is killed (the crash test) or for the given seconds, after which it pauses,
// exits the logging screen and the program, and prints its figures: resident
// memory, the data file and what it holds (the soak run and the headless demo
// of scripts/run). It is a tool: the product executables have no such hook.
//
//   zozoz_recorder PRODUCT FILE [--seconds S] [--interval S] [--tilt]
//                  [--short-normalization] [--numbered] [--screenshots DIR] [--progress]
//
// PRODUCT is an executable's name (Zozoz61DI2, Zar61DI2, ...); FILE a name in
// C:\DATA, or "-" for the name the File dialog offers, where it offers it.
// The devices must already play on the ports of the default settings
// (instrument COM4, GPS COM6, tilt meter COM7) under $ZOZOZ_ROOT.
// --interval and --tilt set the reading interval and switch the tilt meter on
// (at 20 lines a second) in the settings file when the program has none yet.
// --screenshots writes start.png (the start screen) and logging.png (the
// logging screen halfway through the recording) into DIR; --progress tells
// each step on standard error. --numbered looks in the file for the numbers
// of the frames devsim --numbered sent and reports the first, the last and
// any missing; it also takes the instrument's numbers at Go and once the
// PAUSED record is in the file (devsim keeps them beside its link; its line
// is held silent from just before PAUSE until then) and reports those of
// the frames sent in between that the file does not hold before that record.
// ZOZOZ_RECORDER_FAULT plants a fault in the program (planted_faults.cpp).
#include <windows.h>

#include <automation.h>
#include <automation_dialogs.h>
#include <automation_draw.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "app/frame.h"
#include "devsim.h"
#include "pty_link.h"
#include "common/product.h"
#include "datafile/datafile.h"
#include "datafile/record_format.h"
#include "instruments/ri61/ri61.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "tests/support/soft_buttons.h"
#include "file_summary.h"

int gProduct = PRODUCT_RI61DI2;
int gNavEdition = 0;

namespace {

struct Options {
  std::string product;
  std::wstring file;
  double seconds = -1.0;  // until killed
  double interval = -1.0;
  bool tilt = false;
  bool shortNormalization = false;
  bool numbered = false;
  std::string screenshots;
  bool progress = false;
};

struct ProductName {
  const char* suffix;
  int product;
};

const ProductName kProductNames[] = {{"601", PRODUCT_MG601},  {"61RE2", PRODUCT_RI61RE2}, {"61DI2", PRODUCT_RI61DI2},
                                     {"31", PRODUCT_RA31},     {"38", PRODUCT_RI38},       {"34-3", PRODUCT_DI34},
                                     {"38VI2", PRODUCT_RI38VI2}, {"38-4", PRODUCT_RI384},   {"CS-21", PRODUCT_CS21}};

bool SelectProduct(const std::string& name) {
  std::string suffix;
  if (name.rfind("Zozoz", 0) == 0) {
    gNavEdition = 0;
    suffix = name.substr(5);
  } else if (name.rfind("Zar", 0) == 0) {
    gNavEdition = 1;
    suffix = name.substr(3);
  } else {
    return false;
  }
  for (const ProductName& p : kProductNames) {
    if (suffix == p.suffix) {
      gProduct = p.product;
      return true;
    }
  }
  return false;
}

bool ParseOptions(int argc, char** argv, Options* o) {
  if (argc < 3 || !SelectProduct(argv[1])) return false;
  o->product = argv[1];
  for (const char* c = argv[2]; *c; ++c) o->file += static_cast<wchar_t>(*c);
  for (int i = 3; i < argc; ++i) {
    std::string option = argv[i];
    if (option == "--tilt") {
      o->tilt = true;
    } else if (option == "--short-normalization") {
      o->shortNormalization = true;
    } else if (option == "--numbered") {
      o->numbered = true;
    } else if (option == "--progress") {
      o->progress = true;
    } else if (option == "--screenshots" && i + 1 < argc) {
      o->screenshots = argv[++i];
    } else if ((option == "--seconds" || option == "--interval") && i + 1 < argc) {
      (option == "--seconds" ? o->seconds : o->interval) = std::atof(argv[++i]);
    } else {
      return false;
    }
  }
  return true;
}

bool gProgress = false;

void Progress(const char* what) {
  if (!gProgress) return;
  std::fprintf(stderr, "zozoz_recorder: %s\n", what);
  std::fflush(stderr);
}

void Screenshot(const Options& o, const char* name) {
  if (o.screenshots.empty()) return;
  std::string path = o.screenshots + "/" + name;
  if (!plat::SaveScreenPng(path.c_str())) std::fprintf(stderr, "zozoz_recorder: could not write %s\n", path.c_str());
}

// The data file's bytes, read through the program's own file layer.
std::string ReadDataFile(const WCHAR* path) {
  std::string bytes;
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char chunk[65536];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
  CloseHandle(file);
  return bytes;
}

// The static texts of a box or dialog, one line each on standard error.
void PrintDialogTexts(HWND dialog, const char* what) {
  for (const AutomationControl& c : AutomationReadDialog(dialog)) {
    if (c.className != L"Static" || c.text.empty()) continue;
    std::wstring text = c.text;
    for (wchar_t& ch : text)
      if (ch == L'\r' || ch == L'\n') ch = L' ';
    std::fprintf(stderr, "zozoz_recorder: %s \"%ls\"\n", what, text.c_str());
  }
}

int Fail(const char* what) {
  std::fprintf(stderr, "zozoz_recorder: %s\n", what);
  // A box left open tells why the step did not come.
  if (AutomationProgramRunning())
    if (HWND dialog = AutomationWaitForDialog(nullptr, 0)) PrintDialogTexts(dialog, "open dialog");
  std::fflush(stderr);
  if (AutomationProgramRunning()) AutomationStopProgram();
  return 1;
}

// The settings the run asks for, written before the program's first start
// as the setup dialogs would have saved them.
void PrepareSettings(const Options& o) {
  WCHAR path[SETTINGS_PATH_CHARS + 1];
  GetSettingsFilePath(path);
  if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) return;
  if (o.interval <= 0.0 && !o.tilt) return;
  WCHAR folder[SETTINGS_PATH_CHARS + 1];
  wcscpy(folder, path);
  for (WCHAR* c = folder + 3; *c; ++c) {
    if (*c != L'\\') continue;
    *c = 0;
    CreateDirectoryW(folder, nullptr);
    *c = L'\\';
  }
  ApplyProductDefaults();
  if (o.interval > 0.0) gReadingInterval = o.interval;
  if (o.tilt) {
    gTiltEnabled = 1;
    gTiltRateIndex = 4;
  }
  LoadSaveSettings(SETTINGS_SAVE);
}

const int kInstrumentPort = 4;

// The data file as it is now, read beside the program (which holds it
// without sharing while it records).
std::string ReadDataFileNow(const std::wstring& path) {
  std::string host = devsim::ZozozRoot() + "/C";
  for (size_t i = 2; i < path.size(); ++i) host += path[i] == L'\\' ? '/' : static_cast<char>(path[i]);
  std::ifstream in(host, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

FileSummary SummarizeNow(const std::wstring& path, size_t before) {
  return SummarizeDataFile(ReadDataFileNow(path), before, RecordLength(), RecordNumberOf(gProduct));
}

// Which frames were sent before PAUSE is told by the order of events, not by
// clocks: devsim's clock and the program's tick count differ, and a frame
// still in the pseudo-terminal when PAUSE is pressed may rightly be missing,
// so a rule "sent at least a margin before the PAUSED tick" would have to
// excuse the newest reading, the one a faulty PAUSE loses. Instead the
// instrument's line is held silent just before PAUSE (right after a whole
// frame, the last one sent); the program is given kRecordedWithinMs to
// record that frame, then PAUSE is pressed however far it got; once "PAUSED"
// is in the file the number sent is taken again (the held frame's, as
// nothing was sent since) and only then is the line let go. Every frame up
// to it must be in the file before the PAUSED record: none was in flight,
// and the newest of them is the one a faulty PAUSE drops.
//
// A second is many times what a reading takes from the line to the file,
// also for the sanitizer build on two loaded cores (the crash test holds the
// program to half of it at a kill), and less than a writer that holds
// readings back 1.5 s would need, so such a writer loses them at PAUSE and
// fails. In a clean run the line is silent little longer than a reading
// takes to be recorded; should the program's watchdog mark a break
// meanwhile on a very busy machine, that record costs no reading.
const DWORD kRecordedWithinMs = 1000;

// Holds the instrument's line; false when devsim never held it.
bool HoldInstrument(long* last) {
  devsim::HoldLine(kInstrumentPort);
  return AutomationWaitUntil([&] { return devsim::ReadNumberHeld(kInstrumentPort, last); });
}

// Lets the line go whichever way the recorder leaves the step.
struct InstrumentHold {
  bool held = false;
  ~InstrumentHold() {
    if (held) devsim::ReleaseLine(kInstrumentPort);
  }
};

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// After the file dialog: the boxes the checks of a continued file show
// (the number of positions found) are read and confirmed; Go follows.
bool ConfirmUntilGo() {
  for (int waited = 0; waited < 40; ++waited) {
    if (HWND box = AutomationWaitForDialog(L"MESSAGEOK", 250)) {
      PrintDialogTexts(box, "box");
      AutomationPressButton(box, IDOK);
      AutomationWaitDialogClosed(box);
      continue;
    }
    if (AutomationFindWindow(L"#32770", nullptr)) return false;  // a question: not expected
    HWND screen = AutomationFindWindow(L"ScreenLogWnd", nullptr);
    for (HWND b : AutomationListWindows(screen))
      if (AutomationWindowText(b) == L"&Go" && AutomationIsVisible(b) && AutomationIsEnabled(b)) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, &o)) {
    std::fprintf(stderr,
                 "usage: zozoz_recorder PRODUCT FILE|- [--seconds S] [--interval S] [--tilt] [--short-normalization]\n"
                 "                      [--numbered] [--screenshots DIR] [--progress]\n");
    return 2;
  }
  gProgress = o.progress;
  setenv("ZOZOZ_HEADLESS", "1", 1);
  // A named file lives in C:\DATA; "-" takes the folder the dialog offers.
  if (o.file != L"-") CreateDirectoryW(L"C:\\DATA", nullptr);
  PrepareSettings(o);
  // What a continued file held before this run, so that the figures are
  // this run's.
  size_t before = o.file == L"-" ? 0 : ReadDataFile((L"C:\\DATA\\" + o.file).c_str()).size();
  Progress("starting the program");
  if (!AutomationStartProgram()) return Fail("the program showed no window");
  // A short normalization, as the survey tests use: what is tested here is
  // the recording, not the instrument's warm-up.
  if (o.shortNormalization) gRI61NormSamples = 3;

  HWND logging = AutomationWaitForWindow(L"Button", L"&Logging", 420);
  if (!logging) return Fail("no Logging button");
  Screenshot(o, "start.png");
  Progress("Logging: waiting for the instrument and the GPS");
  if (!AutomationClick(logging)) return Fail("no Logging button");
  HWND screen = AutomationWaitForWindow(L"ScreenLogWnd", nullptr);
  if (!screen || !AutomationWaitUntil([&] { return AutomationIsVisible(screen); }, 20000))
    return Fail("the logging screen did not show (are the devices playing?)");
  // File shows once the instrument and the GPS answer and the instrument is
  // normalized: seconds, more on a busy machine.
  HWND file = nullptr;
  for (int tries = 0; tries < 6 && !file; ++tries) file = FindSoftButton(L"&File");
  if (!file || !AutomationClick(file)) return Fail("File never became available");
  Progress("File: naming the data file");
  // "-": the name the dialog offers, in the folder it opens at.
  std::wstring path = o.file == L"-" ? L"" : L"C:\\DATA\\" + o.file;
  if (path.empty()) {
    HWND dialog = AutomationWaitForDialog(nullptr, 10000);
    if (!dialog || !AutomationPressButton(dialog, IDOK)) return Fail("no save dialog");
  } else if (!AutomationAnswerFileDialog(path.c_str(), 10000)) {
    return Fail("no save dialog");
  }
  if (!ConfirmUntilGo()) return Fail("the file was not accepted");
  if (!PressSoftButton(L"&Go") || !FindSoftButton(L"P A U S E")) return Fail("Go did not start the recording");
  std::wstring dataFile = gDataFilePath;
  // Every frame sent from now on is recorded.
  const long sentAtGo = o.numbered ? devsim::ReadNumberSent(kInstrumentPort) : -1;
  long rssStart = ResidentKilobytes();
  std::printf("recording\n");
  std::fflush(stdout);

  if (o.seconds < 0.0) {
    for (;;) Sleep(1000);  // until killed
  }
  DWORD total = static_cast<DWORD>(o.seconds * 1000.0);
  char step[96];
  std::snprintf(step, sizeof step, "Go: recording for %.0f s", o.seconds);
  Progress(step);
  Sleep(total / 2);
  Screenshot(o, "logging.png");
  Sleep(total - total / 2);
  long rssEnd = ResidentKilobytes();
  InstrumentHold hold;
  if (o.numbered) {
    long last = -1;
    hold.held = true;
    if (!HoldInstrument(&last)) return Fail("devsim did not hold the instrument's line before PAUSE");
    AutomationWaitUntil([&] { return SummarizeNow(dataFile, before).lastFrame >= last; }, kRecordedWithinMs);
  }
  Progress("PAUSE, then Exit");
  if (!PressSoftButton(L"P A U S E") || !FindSoftButton(L"&Go")) return Fail("PAUSE did not stop the recording");
  long sentBeforePause = -1;
  if (o.numbered) {
    if (!AutomationWaitUntil([&] { return SummarizeNow(dataFile, before).framesBeforePaused >= 0; }))
      return Fail("PAUSE wrote no PAUSED record");
    sentBeforePause = devsim::ReadNumberSent(kInstrumentPort);
    devsim::ReleaseLine(kInstrumentPort);
    hold.held = false;
  }
  HWND exit = FindSoftButton(L"E&xit");
  if (!exit) return Fail("no Exit button");
  AutomationClick(exit, 200);
  if (!AutomationAnswerDialog(L"MESSAGEYESNO", IDOK /* Yes */, 10000)) return Fail("Exit asked nothing");
  if (!AutomationWaitUntil([&] { return !AutomationIsVisible(screen); }, 10000)) return Fail("the logging screen stayed");
  int code = AutomationStopProgram();
  std::string bytes = ReadDataFile(dataFile.c_str());
  FileSummary summary = SummarizeDataFile(bytes, before, RecordLength(), o.numbered ? RecordNumberOf(gProduct) : nullptr);
  if (sentAtGo >= 0 && sentBeforePause >= 0) CompareWithSent(&summary, sentAtGo + 1, sentBeforePause);
  std::printf("rss-kb start %ld end %ld\nfile %ls (%zu bytes, %zu of them this run)\n%s", rssStart, rssEnd,
              dataFile.c_str(), bytes.size(), bytes.size() - std::min(before, bytes.size()), DescribeSummary(summary).c_str());
  std::printf("exit %d\n", code);
  return code;
}
