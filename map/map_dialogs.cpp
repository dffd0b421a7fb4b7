// The map's dialogs. Until their layouts are built each closes at once as if
// cancelled, reporting no change, so a caller rebuilds nothing.
#include "map_services.h"

namespace {

INT_PTR CancelAtOnce(HWND dialog, UINT msg) {
  if (msg != WM_INITDIALOG) return FALSE;
  gMapChangeFlags = 0;
  EndDialog(dialog, 0);
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK DisplayOptionsDlgProc(HWND dialog, UINT msg, WPARAM, LPARAM) { return CancelAtOnce(dialog, msg); }
INT_PTR CALLBACK MapScaleDlgProc(HWND dialog, UINT msg, WPARAM, LPARAM) { return CancelAtOnce(dialog, msg); }
INT_PTR CALLBACK BackgroundFileLoadDlgProc(HWND dialog, UINT msg, WPARAM, LPARAM) {
  return CancelAtOnce(dialog, msg);
}
INT_PTR CALLBACK BackgroundFileRemoveDlgProc(HWND dialog, UINT msg, WPARAM, LPARAM) {
  return CancelAtOnce(dialog, msg);
}
