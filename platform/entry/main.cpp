// Process entry: answers --help and --version, refuses to start without a
// display unless asked to run headless, then hands control to the program's
// wWinMain, as Windows would.
#include <windows.h>

#include <automation_draw.h>
#include <program_description.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/paths.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);

namespace {

std::string BaseName(const char* path) {
  // Only '/' separates. A path without one is returned whole.
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// Where a Windows path of the program lives on this machine.
std::string HostPath(const std::wstring& windowsPath) {
  std::string host;
  // When the path cannot be mapped, it is shown as the Windows path in UTF-8.
  if (!plat::MapPath(windowsPath.c_str(), &host)) return plat::ToUtf8(windowsPath);
  return host;
}

bool Set(const char* name) {
  // Unset and empty both count as not set.
  const char* value = std::getenv(name);
  return value && *value;
}

// Headless for any non-empty value except "0": "1" or "yes" turns it on, "0" does not.
bool HeadlessAsked() { return Set("ZOZOZ_HEADLESS") && std::strcmp(std::getenv("ZOZOZ_HEADLESS"), "0") != 0; }

void PrintVersion(const std::string& name, const ProgramDescription& d) {
  std::printf("%s %s (%s)\n", name.c_str(), plat::ToUtf8(d.version).c_str(), plat::ToUtf8(d.title).c_str());
}

void PrintHelp(const std::string& name, const ProgramDescription& d) {
  PrintVersion(name, d);
  std::printf(
      "Real-time acquisition, logging and mapping for ground geophysical surveys: the instrument,\n"
      "a GPS receiver and optionally a tilt meter on serial ports; one data file per survey line.\n"
      "\n"
      "usage: %s [--help | --version]\n"
      "\n"
      "Environment:\n"
      "  ZOZOZ_ROOT=DIR       where drive C: and the serial-port links live\n"
      "                       (default ~/.local/share/zozoz; now %s)\n"
      "  ZOZOZ_SCREEN=WxH     the virtual screen, e.g. 1280x800 (default: the display's usable size)\n"
      "  ZOZOZ_HEADLESS=1     run without a window and without sound (for automation); without it\n"
      "                       the program needs a display (DISPLAY or WAYLAND_DISPLAY)\n"
      "  ZOZOZ_DEVICES=real   for scripts/run: use the serial ports as they are, no device emulators\n"
      "\n"
      "Files:\n"
      "  settings     %s\n"
      "  data files   one per survey line, where the File dialog saves it (at first %s)\n"
      "  serial port  COMn opens %s/dev/COMn, a link to the adapter (e.g. /dev/ttyUSB0),\n"
      "               else /dev/ttyS<n-1>; the user needs to be in the dialout group\n",
      name.c_str(), plat::RootDir().c_str(), HostPath(d.settingsFile).c_str(), HostPath(d.dataFolder).c_str(),
      plat::RootDir().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // Messages use the base name of argv[0], or a fixed name when argv is empty.
  std::string name = BaseName(argc > 0 ? argv[0] : "zozoz");
  // Only the first argument decides. --help or -h and --version print and exit 0, anything else
  // exits 2, and no arguments go on to start.
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      PrintHelp(name, DescribeProgram());
      return 0;
    }
    if (!std::strcmp(argv[i], "--version")) {
      PrintVersion(name, DescribeProgram());
      return 0;
    }
    std::fprintf(stderr, "%s: unknown option '%s' (try --help)\n", name.c_str(), argv[i]);
    return 2;
  }
  // Without a display and without the headless request, it exits 3 before any window is tried.
  if (!HeadlessAsked() && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    std::fprintf(stderr,
                 "%s: no display found (DISPLAY and WAYLAND_DISPLAY are not set).\n"
                 "Run it on a desktop, or without a window with ZOZOZ_HEADLESS=1 (it is then driven only\n"
                 "through automation; scripts/run records a demo line that way).\n",
                 name.c_str());
    return 3;
  }
  // Nothing in this process reads back what was drawn: keeping that record
  // would cost every fill and text of a day's logging.
  plat::RecordTexts(false);
  // Static so the pointer handed to wWinMain stays valid for the whole run. wWinMain gets null
  // instances and an empty command line.
  static wchar_t emptyCommandLine[1] = {0};
  return wWinMain(nullptr, nullptr, emptyCommandLine, 10 /* SW_SHOWDEFAULT */);
}
