/*
 * Fills the standard save dialog from a request, or lets a set test hook answer instead; the
 * chosen full path comes back in request->file.
 */
#include "datafile/datafile_dialog.h"

BOOL (*gDataFileDialogHook)(DataFileDialogRequest* request) = nullptr;

BOOL ShowDataFileSaveDialog(DataFileDialogRequest* request) {
  if (gDataFileDialogHook) return gDataFileDialogHook(request);
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = request->owner;
  dialog.lpstrFilter = request->filter;
  dialog.nFilterIndex = request->filter ? 1 : 0;
  dialog.lpstrFile = request->file;
  dialog.nMaxFile = static_cast<DWORD>(request->fileCapacity);
  dialog.lpstrInitialDir = request->initialFolder;
  dialog.lpstrTitle = request->title;
  dialog.lpstrDefExt = request->defaultExtension;
  // With no overwrite question, an existing file comes back like any other name, for the caller to
  // judge.
  dialog.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  return GetSaveFileNameW(&dialog);
}
