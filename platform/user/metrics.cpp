// The virtual screen, its work area and system metrics.
#include "user/state.h"

namespace plat::user {

// The work area spans the full width and the screen height less kTaskbarHeight, and a screen no
// taller than the taskbar keeps its whole height. For instance, a screen 768 high with a taskbar
// of 30 would give a bottom of 738.
RECT WorkArea() {
  SIZE s = ScreenSize();
  return RECT{0, 0, s.cx, s.cy > kTaskbarHeight ? s.cy - kTaskbarHeight : s.cy};
}

}  // namespace plat::user

// Describes a single monitor whose virtual screen is the screen itself. Any index not listed
// returns 0.
int WINAPI GetSystemMetrics(int index) {
  SIZE s = plat::user::ScreenSize();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED:
    case SM_CXVIRTUALSCREEN:
      return s.cx;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
      return s.cy;
    case SM_CYMAXIMIZED:
      return plat::user::WorkArea().bottom;
    // The full-screen client height is the work area's height less one caption.
    case SM_CYFULLSCREEN:
      return plat::user::WorkArea().bottom - plat::user::kCaptionHeight;
    case SM_CYCAPTION:
      return plat::user::kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return plat::user::kDialogFrame;  // dialogs' and message boxes' frame
    case SM_CXFRAME:
    case SM_CYFRAME:
      return plat::user::kSizingFrame;  // no window of the program has one
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return 17;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CYMENU:
      return 20;
    case SM_CXSIZE:
    case SM_CYSIZE:
      return 27;
    case SM_CXMIN:
      return 120;
    case SM_CYMIN:
      return plat::user::kCaptionHeight;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
    case SM_CMONITORS:
      return 1;
  }
  return 0;
}

BOOL WINAPI SystemParametersInfoW(UINT action, UINT, LPVOID param, UINT) {
  // Only SPI_GETWORKAREA is answered; any other action, or a null param, returns FALSE without
  // writing anything.
  if (action != SPI_GETWORKAREA || !param) return FALSE;
  *static_cast<RECT*>(param) = plat::user::WorkArea();
  return TRUE;
}
