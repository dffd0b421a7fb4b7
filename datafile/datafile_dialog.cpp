#include "datafile/datafile_dialog.h"

BOOL (*gDataFileDialogHook)(DataFileDialogRequest* request) = nullptr;

BOOL ShowDataFileSaveDialog(DataFileDialogRequest* request) {
  if (gDataFileDialogHook) return gDataFileDialogHook(request);
  return FALSE;
}
