// The save dialog that names a line's data file: the common file chooser,
// offered to the data-file code, which asks through its dialog hook.
#include "app/survey_run.h"
#include "datafile/datafile_dialog.h"

namespace {

BOOL ChooseDataFileToSave(DataFileDialogRequest* request) {
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = request->owner;
  ofn.lpstrFilter = request->filter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = request->file;
  ofn.nMaxFile = static_cast<DWORD>(request->fileCapacity);
  ofn.lpstrInitialDir = request->initialFolder;
  ofn.lpstrTitle = request->title;
  ofn.lpstrDefExt = request->defaultExtension;
  ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  return GetSaveFileNameW(&ofn);
}

}  // namespace

void UseCommonDialogForDataFiles() {
  if (!gDataFileDialogHook) gDataFileDialogHook = ChooseDataFileToSave;
}
