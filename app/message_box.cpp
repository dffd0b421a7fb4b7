// The shared message box and the one way to show it.
#include "app/message_box.h"

#include <cwchar>

#include "app/frame.h"

namespace {

enum { MESSAGE_TEXT_CONTROL = 550, MESSAGE_AFFIRMATIVE = 1, MESSAGE_NEGATIVE = 2 };

void CopyBounded(WCHAR* dest, int capacity, const WCHAR* source) {
  int n = 0;
  if (source) {
    for (; n < capacity - 1 && source[n]; n++) dest[n] = source[n];
  }
  dest[n] = 0;
}

}  // namespace

INT_PTR CALLBACK MessageDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      SetDlgItemTextW(dialog, MESSAGE_TEXT_CONTROL, gMessageText);
      SetWindowTextW(dialog, gMessageTitle);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case MESSAGE_AFFIRMATIVE:
          EndDialog(dialog, 1);
          return TRUE;
        case MESSAGE_NEGATIVE:  // Cancel or No, Escape, the close box
          EndDialog(dialog, 0);
          return FALSE;
        default:
          return TRUE;
      }
    default:
      return FALSE;
  }
}

int ShowMessageBox(HWND owner, const WCHAR* templateName, const WCHAR* title, const WCHAR* text) {
  CopyBounded(gMessageTitle, MESSAGE_TITLE_CHARS, title);
  CopyBounded(gMessageText, MESSAGE_TEXT_CHARS, text);
  INT_PTR result = DialogBoxParamW(gInstance, templateName, owner ? owner : gFrameWnd, MessageDlgProc, 0);
  return result == 1 ? 1 : 0;
}
