// The settings file: its name, its text, and how a file's text is taken back
// into the settings. The text functions work on memory buffers; the file
// operations themselves are in settings_file.cpp.
#pragma once

#include <windows.h>

enum {
  SETTINGS_PATH_CHARS = 260,
  SETTINGS_VERSION_LINE_CHARS = 9,   // longer first lines are another version
  SETTINGS_VALUE_LINE_CHARS = 260,   // longer value lines are damaged
  SETTINGS_FILE_MAX_BYTES = 65536,   // far above the longest legal file
  SETTINGS_COPY_NAMES = 10,          // ".OLD", ".OL1" ... ".OL9"
};

// "C:\ProgramData\Virada\<edition><model>\<edition><model>_<digits>.INI"
void GetSettingsFilePath(WCHAR* path);   // SETTINGS_PATH_CHARS + 1
void GetSettingsTempPath(WCHAR* path);   // the same name, extension ".TMP"
void GetSettingsBackupPath(WCHAR* path); // ".OLD": the first copy of a file the loader replaced
void GetSettingsVersionLine(char* line); // SETTINGS_VERSION_LINE_CHARS + 1

// Non-zero once the operator was told the file could not be read or saved:
// a run tells it once.
extern int gLoadProblemReported;

// Writes the whole file text (version line and the product's body, CR LF
// line ends) from the current settings. In the navigation edition the
// colour-map view is set to 0 first. Returns the length, or -1 when the
// buffer is too small.
int FormatSettingsText(char* out, int capacity);

enum { SETTINGS_BAD_LINES_KEPT = 5 };  // the damaged lines a report names

struct SettingsReadResult {
  int versionMatches;  // 0: the first line is not this version's line
  int versionLine;     // the first line is a version line, of this version or another
  int badLines;        // body lines that were missing, overlong or out of range
  // File line numbers of the first of them, in file order (0 past badLines).
  int badLineNumbers[SETTINGS_BAD_LINES_KEPT];
};

// Takes the file text back into the settings. With a matching version line
// every body line that holds a legal value sets its setting; a missing,
// overlong or illegal line leaves the setting as it was (its default at
// start). Nothing is set when the version line does not match. Lines may end
// in CR LF, LF or CR alone (transfer tools leave any of them), and the
// body's last line needs no line end; a file that ends without one before
// the body does was cut inside that line, which is then damaged.
SettingsReadResult ReadSettingsText(const char* text, int length);

// Working values that follow from the loaded settings (station in use, scale
// factors, swath edges, ...), per product.
void DeriveSettingsWorkingValues();
