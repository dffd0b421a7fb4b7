// The one way to show the shared message box.
#include "app/message_box.h"

#include <cwchar>

#include "app/frame.h"

namespace {

void CopyBounded(WCHAR* dest, int capacity, const WCHAR* source) {
  int n = 0;
  if (source) {
    for (; n < capacity - 1 && source[n]; n++) dest[n] = source[n];
  }
  dest[n] = 0;
}

}  // namespace

int ShowMessageBox(HWND owner, const WCHAR* templateName, const WCHAR* title, const WCHAR* text) {
  CopyBounded(gMessageTitle, MESSAGE_TITLE_CHARS, title);
  CopyBounded(gMessageText, MESSAGE_TEXT_CHARS, text);
  INT_PTR result = DialogBoxParamW(gInstance, templateName, owner ? owner : gFrameWnd, MessageDlgProc, 0);
  return result == 1 ? 1 : 0;
}
