// Background files shown under the track. Until they can be read, opening
// one counts as cancelled and nothing is loaded.
#include "map_services.h"

const int gMaxBackgroundFiles = MAX_BACKGROUND_FILES;
int gBackgroundFileCount = 0;
WCHAR gBackgroundFileNames[MAX_BACKGROUND_FILES][BACKGROUND_NAME_CHARS];
WCHAR gBackgroundTempNames[MAX_BACKGROUND_FILES][BACKGROUND_NAME_CHARS];
int gBackgroundFileStyles[MAX_BACKGROUND_FILES];
int gBackgroundFileKinds[MAX_BACKGROUND_FILES];
int gBackgroundRemoveFlags[MAX_BACKGROUND_FILES];
HANDLE gBackgroundTempFile = INVALID_HANDLE_VALUE;
HPEN gBackgroundLinePen = nullptr;

int OpenDataBackgroundFile(HWND) { return -1; }
int OpenAsciiBackgroundFile(HWND) { return -1; }
void ConvertDataBackgroundFile() {}
void ConvertAsciiBackgroundFile(int) {}
int LoadBackgroundPoints(HWND) { return 0; }
int LoadBackgroundLines(HWND) { return 0; }
void DrawBackgroundFiles() {}
