// A background file as the operator loads it: the whole file converted into
// the temporary records as a column file (points, or points with labels, in
// every delimiter and kind of coordinates) and, when its first record is one
// of a data file, as the track of a data file; each temporary file then
// drawn onto the map's tiles as the loader draws it. Every temporary file
// must hold exactly the records the conversion counted, each one the loader
// can read back with finite coordinates.
#include <cmath>
#include <string>

#include "common/app_globals.h"
#include "common/message_box.h"
#include "fuzz_support.h"
#include "io/utm.h"
#include "map/background_internal.h"
#include "map/map_services.h"
#include "settings/settings.h"
#include "tests/map/windowless_map.h"

namespace {

const WCHAR kSourcePath[] = L"C:\\BACKGROUND.ASC";
const WCHAR kTempName[] = L"BACKGROUNDASC.$00";

int Answer(HWND, const WCHAR*, const WCHAR*, const WCHAR*) { return 1; }

bool OpenSource() {
  gBackgroundSourceFile =
      CreateFileW(kSourcePath, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (gBackgroundSourceFile == INVALID_HANDLE_VALUE) return false;
  lstrcpynW(gBackgroundTempNames[0], kTempName, BACKGROUND_NAME_CHARS);
  if (CreateBackgroundTempFile(0)) return true;
  CloseBackgroundSource();
  return false;
}

// The temporary file as the loader reads it, then drawn as it draws it.
void CheckAndDraw(int fileType) {
  FUZZ_EXPECT(gBackgroundSourceFile == INVALID_HANDLE_VALUE);  // the conversion closed it
  DWORD high = 0;
  const DWORD size = GetFileSize(gBackgroundTempFile, &high);
  FUZZ_EXPECT(high == 0 && size == static_cast<DWORD>(gBgRecordCount) * BACKGROUND_RECORD_LENGTH);
  SetFilePointer(gBackgroundTempFile, 0, nullptr, FILE_BEGIN);
  BackgroundReader* reader = new BackgroundReader;
  StartBackgroundReader(reader, gBackgroundTempFile);
  char record[BACKGROUND_RECORD_LENGTH];
  for (int i = 0; i < gBgRecordCount; ++i) {
    FUZZ_EXPECT(ReadBackgroundBytes(reader, record, BACKGROUND_RECORD_LENGTH) == BACKGROUND_RECORD_LENGTH);
    double x = 0.0, y = 0.0;
    int labelLength = 0;
    char label[BACKGROUND_LABEL_CHARS + 1];
    FUZZ_EXPECT(ParseBackgroundRecord(record, &x, &y, &labelLength, label));
    FUZZ_EXPECT(std::isfinite(x) && std::isfinite(y));
    FUZZ_EXPECT(labelLength >= 0 && labelLength <= BACKGROUND_LABEL_CHARS);
  }
  delete reader;
  gBgFileType = fileType;
  if (BackgroundStyleDrawsLines(gBgDisplayStyle))
    LoadBackgroundLines(nullptr);
  else
    LoadBackgroundPoints(nullptr);
  CloseBackgroundTempFile();
  DeleteBackgroundTempFile(0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PrivateDriveC();
  gMessageBoxHook = Answer;
  lstrcpynW(gTempFolder, L"C:\\", MAX_PATH);
  InitUTMConstants();
  SetUpWindowlessMap();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteDriveFile("BACKGROUND.ASC", data, size);
  // The operator's choices vary with the input's length, so the seeds stay
  // real files.
  gNavEdition = static_cast<int>(size % 2);
  gBgDelimiter = static_cast<int>(size / 2 % 4);
  gBgCoordType = static_cast<int>(size / 8 % 4);
  gMapUnits = static_cast<int>(size / 32 % 3);
  gBgDisplayStyle = static_cast<int>(size / 96 % 12);
  gBgEastingColumn = 0;
  gBgNorthingColumn = 1;
  gBgLabelColumn = 2;
  gBackgroundFileCount = 0;
  gDataExtent = {-1e30, 1e30, -1e30, 1e30};  // max Y, min Y, max X, min X: empty

  const int asciiKind = 1 + static_cast<int>(size / 3 % 2);
  if (OpenSource()) {
    ConvertAsciiBackgroundFile(asciiKind);
    CheckAndDraw(asciiKind);
  }
  if (OpenSource()) {
    gBgDataFileLayout = DetectDataFileLayout();
    if (gBgDataFileLayout >= 0) {
      ConvertDataBackgroundFile();
      CheckAndDraw(0);
    } else {
      CloseBackgroundSource();
      CloseBackgroundTempFile();
    }
  }
  DeleteMapTiles();
  return 0;
}
