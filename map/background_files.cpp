// Background files: the loaded files' slots, choosing and opening a source
// file, and the temporary files the conversions write. Temporary files live
// in the user's own temporary folder; each conversion creates its file anew,
// under a name no loaded file is using, and unloading or the end of a run
// deletes it.
#include <cstring>
#include <cwchar>

#include "common/app_globals.h"
#include "background_internal.h"
#include "io/length_units.h"
#include "settings/settings.h"

// Keeps the slots of loaded background files, each holding a shown name and the temporary file
// name its conversion writes, and opens the source file the user picks. A chosen file goes into
// slot gBackgroundFileCount through TakeChosenFile, which does not advance the count. Conversions
// create the slot's temporary file under gTempFolder and write it through gBackgroundTempFile.
// DeleteAllBackgroundTempFiles closes that handle, deletes the file of each loaded slot, empties
// the slots and resets the count; slots 0 to gBackgroundFileCount - 1 are the loaded ones.
const int gMaxBackgroundFiles = MAX_BACKGROUND_FILES;
int gBackgroundFileCount = 0;
WCHAR gBackgroundFileNames[MAX_BACKGROUND_FILES][BACKGROUND_NAME_CHARS];
WCHAR gBackgroundTempNames[MAX_BACKGROUND_FILES][BACKGROUND_NAME_CHARS];
int gBackgroundFileStyles[MAX_BACKGROUND_FILES];
int gBackgroundFileKinds[MAX_BACKGROUND_FILES];
int gBackgroundRemoveFlags[MAX_BACKGROUND_FILES];
HANDLE gBackgroundTempFile = INVALID_HANDLE_VALUE;
HPEN gBackgroundLinePen = nullptr;
int gBackgroundPointSize = 1;
WCHAR gBgDataFilePath[MAX_PATH];

HANDLE gBackgroundSourceFile = INVALID_HANDLE_VALUE;
int gBgRecordCount = 0;
int gBgSkippedLines = 0;
// -1 means no layout is known; OpenDataBackgroundFile sets a detected layout only when it accepts
// the file.
int gBgDataFileLayout = -1;
int gBgDataRecordLength = 0;
int gBgOffsetsKnown = 0;
double gBgCrossOffset = 0.0;
double gBgInlineOffset = 0.0;
int gBgGPSType = 0;
BOOL (*gBackgroundChooserHook)(OPENFILENAMEW* request) = nullptr;

namespace {

enum { PATH_CHARS = 261, NAME_STEM_CHARS = 40 };

// Points past the last '\\', '/' or ':', so "C:\\MAPS\\LINE7.ASC" gives "LINE7.ASC"; a path with
// none of them is returned whole.
const WCHAR* FileTitle(const WCHAR* path) {
  const WCHAR* title = path;
  for (const WCHAR* p = path; *p; ++p)
    if (*p == L'\\' || *p == L'/' || *p == L':') title = p + 1;
  return title;
}

bool SafeNameCharacter(WCHAR c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_' ||
         c == L'-';
}

// The file's name and extension run together ("LINE7.ASC" gives "LINE7ASC"),
// other characters than letters, digits, '_' and '-' made '_'.
void TempStem(const WCHAR* title, WCHAR* stem) {
  // Only the last dot is dropped, so "A.B.TXT" gives "A_BTXT"; titles longer than NAME_STEM_CHARS
  // characters are cut, so two long titles can share a stem.
  const WCHAR* dot = wcsrchr(title, L'.');
  int n = 0;
  for (const WCHAR* p = title; *p && n < NAME_STEM_CHARS; ++p) {
    if (p == dot) continue;
    stem[n++] = SafeNameCharacter(*p) ? *p : L'_';
  }
  stem[n] = 0;
}

// Only loaded slots other than the one being named are compared, and the comparison ignores case.
bool TempNameInUse(const WCHAR* name, int slot) {
  for (int i = 0; i < gBackgroundFileCount && i < MAX_BACKGROUND_FILES; ++i)
    if (i != slot && lstrcmpiW(gBackgroundTempNames[i], name) == 0) return true;
  return false;
}

// "<stem>.$NN", NN the slot unless a loaded file holds that name already.
void FormTempName(const WCHAR* title, int slot) {
  WCHAR stem[NAME_STEM_CHARS + 1];
  TempStem(title, stem);
  // Tries numbers from the slot upwards, wrapping past 99: if slot 1 already holds "LINE7ASC.$03",
  // slot 3 gets "LINE7ASC.$04". If all 100 numbers are taken, the last try, (slot + 99) % 100,
  // stays.
  for (int k = 0; k < 100; ++k) {
    swprintf(gBackgroundTempNames[slot], BACKGROUND_NAME_CHARS, L"%ls.$%02d", stem, (slot + k) % 100);
    if (!TempNameInUse(gBackgroundTempNames[slot], slot)) return;
  }
}

bool TempFilePath(const WCHAR* name, WCHAR* path) {
  const int written = swprintf(path, MAX_PATH, L"%ls%ls", gTempFolder, name);
  // An empty name, as in a cleared slot, gives false, so nothing is created, opened or deleted for
  // it; so does a path cut short at MAX_PATH.
  return name[0] != 0 && written > 0 && written < MAX_PATH;
}

// The names of a chosen file in the slot, and its folder as the next start.
void TakeChosenFile(const WCHAR* path) {
  // The slot at gBackgroundFileCount is filled here but not counted.
  const int slot = gBackgroundFileCount;
  const WCHAR* title = FileTitle(path);
  lstrcpynW(gBackgroundFileNames[slot], title, BACKGROUND_NAME_CHARS);
  FormTempName(title, slot);
  // The folder keeps its trailing separator; a bare title or a folder longer than
  // SETTINGS_FOLDER_CHARS leaves the start folder as it was.
  const size_t folderLength = static_cast<size_t>(title - path);
  if (folderLength > 0 && folderLength <= SETTINGS_FOLDER_CHARS) {
    wmemcpy(gBackgroundFolder, path, folderLength);
    gBackgroundFolder[folderLength] = 0;
  }
}

bool ChooseFile(HWND owner, const WCHAR* filter, WCHAR* path) {
  OPENFILENAMEW request;
  std::memset(&request, 0, sizeof request);
  path[0] = 0;
  request.lStructSize = sizeof request;
  request.hwndOwner = owner;
  request.lpstrFilter = filter;
  request.lpstrFile = path;
  request.nMaxFile = PATH_CHARS;
  request.lpstrInitialDir = gBackgroundFolder;
  // The tests' hook, when set, answers in place of the dialog; a cancelled or empty choice gives
  // false.
  const BOOL chosen = gBackgroundChooserHook ? gBackgroundChooserHook(&request) : GetOpenFileNameW(&request);
  return chosen && path[0] != 0;
}

HANDLE OpenSource(const WCHAR* path) {
  return CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

int OpenAsciiBackgroundFile(HWND owner) {
  static const WCHAR kFilter[] = L"ASCII Files (*.ASC,*.TXT,*.DAT,*.XYZ)\0*.TXT;*.ASC;*.DAT;*.XYZ\0";
  WCHAR path[PATH_CHARS];
  gBackgroundSourceFile = INVALID_HANDLE_VALUE;
  // -1 when nothing is chosen; otherwise 1 even if opening fails, in which case
  // gBackgroundSourceFile stays INVALID_HANDLE_VALUE while the names still go into the slot.
  if (!ChooseFile(owner, kFilter, path)) return -1;
  gBackgroundSourceFile = OpenSource(path);
  TakeChosenFile(path);
  return 1;
}

int OpenDataBackgroundFile(HWND owner) {
  static const WCHAR kFilter[] =
      L"Zozoz, Quillotrax, Vantu)\0"
      L"*.T61;*.RX2;*.TX2;*.T31;*.TM8;*.T38;*.P61;*.H31;*.382;*.FRX;*.601;*.823;*.38B;*.38D;*.H38;*.N61;*.R61;"
      L"*.R31;*.P38;*.Q38;*.R38;*.R34;*.N38;*.601;*.RGR;*.GXY\0";
  WCHAR path[PATH_CHARS];
  gBackgroundSourceFile = INVALID_HANDLE_VALUE;
  if (!ChooseFile(owner, kFilter, path)) return -1;
  // The full path is stored before detection and stays even when the file is refused.
  lstrcpynW(gBgDataFilePath, path, MAX_PATH);
  gBackgroundSourceFile = OpenSource(path);
  const int layout = gBackgroundSourceFile == INVALID_HANDLE_VALUE ? -1 : DetectDataFileLayout();
  // 0 when the file will not open or its layout is not recognised: the source is closed and the
  // slot is left untouched.
  if (layout < 0) {
    CloseBackgroundSource();
    return 0;
  }
  TakeChosenFile(path);
  gBgDataFileLayout = layout;
  return 1;
}

void CloseBackgroundSource() {
  if (gBackgroundSourceFile != INVALID_HANDLE_VALUE) CloseHandle(gBackgroundSourceFile);
  gBackgroundSourceFile = INVALID_HANDLE_VALUE;
}

double BackgroundMetresToMapUnits(double metres) { return MetresToMapUnits(metres, gMapUnits); }

void WidenDataExtent(double x, double y) {
  if (x < gDataExtent.minX) gDataExtent.minX = x;
  if (x > gDataExtent.maxX) gDataExtent.maxX = x;
  if (y < gDataExtent.minY) gDataExtent.minY = y;
  if (y > gDataExtent.maxY) gDataExtent.maxY = y;
}

int CreateBackgroundTempFile(int slot) {
  WCHAR path[MAX_PATH];
  if (slot < 0 || slot >= MAX_BACKGROUND_FILES || !TempFilePath(gBackgroundTempNames[slot], path)) return 0;
  // CREATE_ALWAYS empties any file left under the name, and share mode 0 keeps other opens out
  // while the conversion writes.
  gBackgroundTempFile =
      CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  return gBackgroundTempFile != INVALID_HANDLE_VALUE ? 1 : 0;
}

HANDLE OpenBackgroundTempFile(int slot) {
  WCHAR path[MAX_PATH];
  if (slot < 0 || slot >= MAX_BACKGROUND_FILES || !TempFilePath(gBackgroundTempNames[slot], path))
    return INVALID_HANDLE_VALUE;
  // The caller owns this read-only handle; it fails when the file does not exist yet.
  return CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

void CloseBackgroundTempFile() {
  if (gBackgroundTempFile != INVALID_HANDLE_VALUE) CloseHandle(gBackgroundTempFile);
  gBackgroundTempFile = INVALID_HANDLE_VALUE;
}

void DeleteBackgroundTempFile(int slot) {
  WCHAR path[MAX_PATH];
  if (slot >= 0 && slot < MAX_BACKGROUND_FILES && TempFilePath(gBackgroundTempNames[slot], path))
    DeleteFileW(path);
}

// There is no bounds check here, so slot must lie in 0 to MAX_BACKGROUND_FILES - 1.
void ClearBackgroundSlot(int slot) {
  gBackgroundFileNames[slot][0] = 0;
  gBackgroundTempNames[slot][0] = 0;
}

void DeleteAllBackgroundTempFiles() {
  // Closed first because the write handle shares nothing, so deleting its file while it is open
  // would fail.
  CloseBackgroundTempFile();
  for (int i = 0; i < gBackgroundFileCount && i < MAX_BACKGROUND_FILES; ++i) {
    DeleteBackgroundTempFile(i);
    ClearBackgroundSlot(i);
  }
  gBackgroundFileCount = 0;
}
