// The one way to show the shared message box.
#include "common/message_box.h"

#include "app/frame.h"

int (*gMessageBoxHook)(HWND owner, const WCHAR* templateName, const WCHAR* title, const WCHAR* text) = nullptr;

namespace {

struct MessageBoxTexts {
  const WCHAR* title;
  const WCHAR* text;
};

CRITICAL_SECTION* MessageGlobalsLock() {
  static CRITICAL_SECTION lock;
  static bool ready = [] {
    InitializeCriticalSection(&lock);
    return true;
  }();
  (void)ready;
  return &lock;
}

void CopyBounded(WCHAR* dest, int capacity, const WCHAR* source) {
  int n = 0;
  if (source) {
    for (; n < capacity - 1 && source[n]; n++) dest[n] = source[n];
  }
  dest[n] = 0;
}

// The globals are written and read into the box's controls in one step, so
// two threads showing a box at once each see their own texts.
INT_PTR CALLBACK SharedMessageDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_INITDIALOG) return MessageDlgProc(dialog, msg, wParam, lParam);
  const auto* texts = reinterpret_cast<const MessageBoxTexts*>(lParam);
  EnterCriticalSection(MessageGlobalsLock());
  CopyBounded(gMessageTitle, MESSAGE_TITLE_CHARS, texts->title);
  CopyBounded(gMessageText, MESSAGE_TEXT_CHARS, texts->text);
  INT_PTR result = MessageDlgProc(dialog, msg, wParam, 0);
  LeaveCriticalSection(MessageGlobalsLock());
  return result;
}

}  // namespace

int ShowMessageBox(HWND owner, const WCHAR* templateName, const WCHAR* title, const WCHAR* text) {
  if (gMessageBoxHook) return gMessageBoxHook(owner, templateName, title, text);
  MessageBoxTexts texts = {title, text};
  INT_PTR result = DialogBoxParamW(gInstance, templateName, owner ? owner : gFrameWnd, SharedMessageDlgProc,
                                   reinterpret_cast<LPARAM>(&texts));
  return result == 1 ? 1 : 0;
}
