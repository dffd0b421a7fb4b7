/*
 * Picks the extension, dialog filter, default extension, foreign-file text and tag of data files
 * for the running product and edition from tables indexed by ProductOrdinal, so every table's rows
 * must follow the ORD_ order. GPS-only logging takes one row of names for every product. Paths are
 * split into title and folder, and default names are dated and counted until one names no existing
 * file in the data folder.
 */
#include "datafile/naming.h"

#include <cstring>
#include <cwchar>

#include "common/product.h"
#include "common/app_globals.h"
#include "datafile/datafile.h"
#include "datafile/datafile_clock.h"
#include "datafile/file_io.h"
#include "datafile/product_tables.h"
#include "datafile/record_format.h"
#include "settings/settings.h"

// Joins wide literals into one filter pair: FILTER(L"KVR31", L"*.T31") gives "KVR31 Files
// (*.T31)", a NUL, "*.T31" and a NUL, and the literal's own terminator adds the second NUL that
// ends the list.
#define FILTER(title, pattern) title L" Files (" pattern L")\0" pattern L"\0"

struct NameRow {
  const WCHAR* extension;         // of default names
  const WCHAR* filter;            // nullptr: every file listed
  const WCHAR* defaultExtension;  // added by the dialog to a bare name
};

// Per product: the mapping edition's names, then the navigation edition's.
// The RI61-RE2 takes its own extensions, so a name typed without one never
// looks like an RI61-DI2 file.
static const NameRow kNames[ORD_COUNT][2] = {
    {{L".RGR", FILTER(L"KVR601", L"*.RGR"), L"RGR"}, {L".601", FILTER(L"Zar601", L"*.601"), L"601"}},
    {{L".RX2", FILTER(L"KVR61RE2", L"*.RX2"), L"RX2"}, {L".TX2", FILTER(L"Zar61RE2", L"*.TX2"), L"TX2"}},
    {{L".T61", FILTER(L"KVR61DI2", L"*.T61"), L"T61"}, {L".P61", FILTER(L"Zar61DI2", L"*.P61"), L"P61"}},
    {{L".T31", FILTER(L"KVR31", L"*.T31"), L"T31"}, {L".H31", FILTER(L"Zar31", L"*.H31"), L"H31"}},
    {{L".T38", nullptr, L"T38"}, {L".H38", nullptr, L"H38"}},
    {{L".T34", FILTER(L"KVR34-3", L"*.T34"), L"T34"}, {L".H34", FILTER(L"Zar34-3", L"*.H34"), L"H34"}},
    {{L".TM8", FILTER(L"KVR38VI2", L"*.TM8"), L"TM8"}, {L".382", FILTER(L"Zar38VI2", L"*.382"), L"382"}},
    {{L".38A", FILTER(L"KVR38-4", L"*.38A"), L"38A"}, {L".38N", FILTER(L"Zar38-4", L"*.38N"), L"38N"}},
    {{L".R21", FILTER(L"KVRCS21", L"*.R21"), L"R21"}, {L".D21", FILTER(L"ZarCS21", L"*.D21"), L"D21"}},
};
// GPS-only logging, either edition.
static const NameRow kGpsOnlyNames = {L".gxy", FILTER(L"KVRGXY", L"*.GXY"), L"GXY"};

// With the instrument disabled the GPS-only row wins over product and edition; otherwise column 1
// is the navigation edition's.
static const NameRow& Names() {
  if (gInstrumentEnabled == 0) return kGpsOnlyNames;
  return kNames[ProductOrdinal()][gNavEdition ? 1 : 0];
}

const WCHAR* DataFileNameExtension() { return Names().extension; }
const WCHAR* DataFileDialogFilter() { return Names().filter; }
const WCHAR* DataFileDefaultExtension() { return Names().defaultExtension; }

const WCHAR* ForeignDataFileText() {
  static const WCHAR* const kTexts[ORD_COUNT] = {
      L"File not from Zozoz601 program",  L"File not from Zozoz61RE2 program", L"File not from Zozoz61DI2 program",
      L"File not from Zozoz31 program",   L"File not from Zozoz38 program",    L"File not from Zozoz34-3 program",
      L"File not from Zozoz38VI2 program", L"File not from Zozoz38-4 program", L"File not from ZozozCS-21 program"};
  return kTexts[ProductOrdinal()];
}

// Takes the larger of the table's count and the prefix length, so all of the prefix is compared:
// for CS-21 the table's 6 gives way to the seven characters of "KVRCS21".
int DataFileTagBytes() {
  static const int kBytes[ORD_COUNT] = {6, 6, 6, 5, 5, 7, 8, 6, 6};
  int bytes = kBytes[ProductOrdinal()];
  // The CS-21 prefix is seven characters long: look at all of it.
  int prefix = static_cast<int>(strlen(DataFileTagPrefix()));
  return bytes > prefix ? bytes : prefix;
}

const char* DataFileTagPrefix() {
  static const char* const kPrefixes[ORD_COUNT] = {"KVR601", "KVRRE",    "KVRDI2", "KVR31",  "KVR38",
                                                   "KVR343", "KVR38VI2", "KVR384", "KVRCS21"};
  return kPrefixes[ProductOrdinal()];
}

// Only backslashes separate folders, and the title stops at the first dot, so "a.b.T61" gives "a";
// at most capacity - 1 characters are copied, each through NarrowChar, and the title is always
// terminated.
void DataFileTitleFromPath(const WCHAR* path, char* title, int capacity) {
  const WCHAR* name = wcsrchr(path, L'\\');
  name = name ? name + 1 : path;
  int i = 0;
  for (; i < capacity - 1 && name[i] && name[i] != L'.'; ++i) title[i] = NarrowChar(name[i]);
  title[i] = '\0';
}

void DataFileFolderFromPath(const WCHAR* path, WCHAR* folder, int capacity) {
  const WCHAR* last = wcsrchr(path, L'\\');
  // A path without a backslash gives an empty folder.
  int length = last ? static_cast<int>(last - path) + 1 : 0;
  if (length > capacity - 1) length = capacity - 1;
  wmemcpy(folder, path, length);
  folder[length] = L'\0';
}

void FormatDefaultDataFileName(WCHAR* name, int year, int month, int day, int counter) {
  // The modulo keeps each field within its digits, so a four-digit year keeps its last two and
  // counter 42 becomes 042: ten characters in all.
  swprintf(name, 16, L"%02d%02d%02d_%03d", year % 100, month % 100, day % 100, counter % 1000);
}

void MakeDefaultDataFileName(HWND owner, WCHAR* name) {
  FileEnterFolder(gDataFolder);
  SYSTEMTIME today;
  DataFileLocalTime(&today);
  // When all thousand names of the day exist, name is left as it was.
  for (int counter = 0; counter < 1000; ++counter) {
    WCHAR candidate[16];
    FormatDefaultDataFileName(candidate, today.wYear, today.wMonth, today.wDay, counter);
    WCHAR path[MAX_PATH];
    size_t folder = wcsnlen(gDataFolder, MAX_PATH);
    bool separator = folder > 0 && gDataFolder[folder - 1] != L'\\';
    swprintf(path, MAX_PATH, L"%ls%ls%ls%ls", gDataFolder, separator ? L"\\" : L"", candidate,
             DataFileNameExtension());
    if (!FileExists(path)) {
      // Only the bare candidate, without folder or extension, goes to name, which needs room for
      // eleven characters with the NUL.
      wcscpy(name, candidate);
      return;
    }
  }
}
