// The setup dialogs of the main menu and the logging screen, as far as they
// are built: OK saves the settings file as every setup dialog does and ends
// with 1, Cancel leaves everything as it was and ends with 0. The dialogs'
// own fields come with the setup-dialog work.
#include "settings/setup_dialogs.h"

#include "settings/settings.h"

namespace {

INT_PTR LeastSetupDialog(HWND dialog, UINT msg, WPARAM wParam) {
  switch (msg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        LoadSaveSettings(SETTINGS_SAVE);
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

#define ZOZOZ_SETUP_DIALOG(name)                                             \
  INT_PTR CALLBACK name(HWND dialog, UINT msg, WPARAM wParam, LPARAM) { \
    return LeastSetupDialog(dialog, msg, wParam);                       \
  }

ZOZOZ_SETUP_DIALOG(SurveySetupDlgProc)
ZOZOZ_SETUP_DIALOG(SystemDlgProc)
ZOZOZ_SETUP_DIALOG(ArrayGeometryDlgProc)
ZOZOZ_SETUP_DIALOG(AlarmRE2DlgProc)
ZOZOZ_SETUP_DIALOG(GPSInputDlgProc)
ZOZOZ_SETUP_DIALOG(DisplaySetupDlgProc)
ZOZOZ_SETUP_DIALOG(ReadingScaleDlgProc)
ZOZOZ_SETUP_DIALOG(SpeedScaleDlgProc)
ZOZOZ_SETUP_DIALOG(GPSMaskDlgProc)
ZOZOZ_SETUP_DIALOG(AudioFunctionsDlgProc)
ZOZOZ_SETUP_DIALOG(CoordinatesUnitsDlgProc)
ZOZOZ_SETUP_DIALOG(DriftReminderDlgProc)
