// File on the logging screen: the save dialog, then a new file with its
// header, or an existing file of this product opened for continuation.
#include <cstring>
#include <cwchar>

#include "common/product.h"
#include "common/app_globals.h"
#include "datafile/append_checks.h"
#include "datafile/datafile.h"
#include "datafile/datafile_dialog.h"
#include "datafile/datafile_report.h"
#include "datafile/file_io.h"
#include "datafile/naming.h"
#include "settings/settings.h"

enum { FILE_EMPTY, FILE_OURS, FILE_FOREIGN, FILE_UNREADABLE };

// What the file at path is, judged by its first bytes through a read-only
// handle: nothing is written before it is known to be this product's file.
// *error tells why an unreadable file would not open.
static int ClassifyExistingFile(const WCHAR* path, DWORD* error) {
  HANDLE file = FileOpenForReading(path);
  if (file == INVALID_HANDLE_VALUE) {
    *error = GetLastError();
    return FILE_UNREADABLE;
  }
  char head[16] = {0};
  int wanted = DataFileTagBytes();
  DWORD got = FileReadUpTo(file, head, static_cast<DWORD>(wanted));
  FileClose(file);
  if (got == 0) return FILE_EMPTY;
  if (got < static_cast<DWORD>(wanted)) return FILE_FOREIGN;
  head[wanted] = '\0';
  if (memchr(head, '\0', wanted)) return FILE_FOREIGN;
  return strstr(head, DataFileTagPrefix()) ? FILE_OURS : FILE_FOREIGN;
}

// The operator chose a file that is there but would not open: why, and that
// another name is wanted. Which file it was the operator chose a moment ago.
static void ReportUnreadableChoice(HWND owner, DWORD error) {
  WCHAR reason[MESSAGE_TEXT_CHARS], text[MESSAGE_TEXT_CHARS];
  FormatSystemReason(error, reason, MESSAGE_TEXT_CHARS);
  swprintf(text, MESSAGE_TEXT_CHARS, L"The file cannot be opened.\r\nPlease choose another name.\r\n%ls", reason);
  DataFileReport(owner, L"FILE ERROR", text);
}

// Asks for a name until the operator gives one to use or cancels; result 0
// for a new file, 1 for a file to continue, -1 when cancelled. *existed
// tells whether a file was there already. An empty file is one to continue
// where the product checks the header (which refuses it at record 1 and
// writes nothing); the products without that check make it a new file, so
// that it begins with a first header block, as every data file does.
static int ChooseDataFile(HWND owner, WCHAR* path, bool* existed) {
  for (;;) {
    *existed = false;
    path[0] = L'\0';
    MakeDefaultDataFileName(owner, path);
    DataFileDialogRequest request = {owner,
                                     L"Create Data File",
                                     gDataFolder,
                                     DataFileDialogFilter(),
                                     DataFileDefaultExtension(),
                                     path,
                                     MAX_PATH};
    if (!ShowDataFileSaveDialog(&request)) return -1;
    path[MAX_PATH - 1] = L'\0';
    if (!FileExists(path)) return 0;
    *existed = true;
    if (gNavEdition) {
      DataFileReport(gFrameWnd, L"WARNING", L"The file already exisits. Please enter another name");
      continue;
    }
    DWORD error = ERROR_SUCCESS;
    switch (ClassifyExistingFile(path, &error)) {
      case FILE_EMPTY: return AppendCheckReadsHeader() ? 1 : 0;
      case FILE_OURS: return 1;
      case FILE_FOREIGN:
        // Never write into a file that is not this product's data file.
        DataFileReport(owner, L"INFORMATION", ForeignDataFileText());
        continue;
      default:
        ReportUnreadableChoice(owner, error);
        continue;
    }
  }
}

int CreateDataFile(HWND owner) {
  WCHAR path[MAX_PATH];
  bool existed = false;
  int result = ChooseDataFile(owner, path, &existed);
  if (result < 0) return -1;

  DataFileTitleFromPath(path, gDataFileTitle, sizeof gDataFileTitle);
  wcscpy(gDataFilePath, path);
  // A file to continue is left as it is until its append checks pass.
  BOOL opened = result == 1 ? DataFileOpenForAppendChecks(gDataFilePath) : DataFileOpen(gDataFilePath);
  if (!opened) {
    WCHAR text[MESSAGE_TEXT_CHARS];
    FormatDataFileOpenFailure(path, GetLastError(), text, MESSAGE_TEXT_CHARS);
    DataFileReport(owner, L"FILE ERROR", text);
    return -1;
  }
  DataFileFolderFromPath(path, gDataFolder, MAX_PATH);
  if (result == 1) return 1;

  WriteDataFileHeader(0);
  WriteDataFileHeaderTail();
  WriteTimeRecord();
  // A header the disk refused (already reported) leaves no file to record
  // into, and no file of ours under the chosen name: a file this call made
  // goes, an empty one the operator chose is left empty.
  if (DataFileWriteFailed()) {
    if (existed) DataFileTruncate();
    DataFileClose();
    if (!existed) FileDelete(path);
    return -1;
  }
  DataFileSync();
  LoadSaveSettings(1);
  gLoggingState = LOG_STANDBY;
  return 0;
}
