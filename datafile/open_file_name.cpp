// The file-dialog record the data-file dialogs share: filled once when the
// logging screen is created, its owner fixed then.
#include "datafile/open_file_name.h"

#include <cstring>

#include "common/app_globals.h"
#include "settings/settings.h"

OPENFILENAMEW gOpenFileName;
WCHAR gOpenFileNameFile[260];
WCHAR gOpenFileNameTitle[260];

void InitOpenFileName() {
  // Filter strings are pairs ending in an empty string.
  static const WCHAR kInstrumentFilter[] = L"Text Files (*.T61)\0*.T61\0";
  static const WCHAR kGpsOnlyFilter[] = L"Text Files (*.GXY)\0*.GXY\0";
  std::memset(&gOpenFileName, 0, sizeof gOpenFileName);
  gOpenFileNameFile[0] = 0;
  gOpenFileNameTitle[0] = 0;
  gOpenFileName.lStructSize = sizeof gOpenFileName;
  gOpenFileName.hwndOwner = gScreenLogWnd;
  gOpenFileName.lpstrFile = gOpenFileNameFile;
  gOpenFileName.nMaxFile = 260;
  gOpenFileName.lpstrFileTitle = gOpenFileNameTitle;
  gOpenFileName.nMaxFileTitle = 260;
  gOpenFileName.lpstrFilter = gInstrumentEnabled ? kInstrumentFilter : kGpsOnlyFilter;
  gOpenFileName.lpstrDefExt = L"t61";
}
