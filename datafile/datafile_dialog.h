// The "Create Data File" save dialog, seen from the data-file code.
#pragma once

#include <windows.h>

struct DataFileDialogRequest {
  HWND owner;
  const WCHAR* title;             // "Create Data File"
  const WCHAR* initialFolder;     // gDataFolder
  const WCHAR* filter;            // title NUL pattern NUL NUL, or nullptr for all files
  const WCHAR* defaultExtension;  // without the dot
  WCHAR* file;                    // in: the proposed name; out: the chosen full path
  int fileCapacity;               // characters
};

// Shows the standard save dialog (no overwrite question). TRUE with the
// chosen path in request->file, FALSE when cancelled.
BOOL ShowDataFileSaveDialog(DataFileDialogRequest* request);

// Tests answer the dialog here.
extern BOOL (*gDataFileDialogHook)(DataFileDialogRequest* request);
