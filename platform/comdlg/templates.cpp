// Dialog templates built in code for the common dialogs, the last error
// they report, and their own message box.
#include <algorithm>

#include "comdlg/comdlg_internal.h"
#include "user/dialog_internal.h"

namespace plat::comdlg {

namespace {

// One error per thread, so CommDlgExtendedError reports the chooser that ran on the calling
// thread.
thread_local DWORD tLastError = 0;

INT_PTR CALLBACK MessageProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDYES || LOWORD(wParam) == IDNO ||
                            LOWORD(wParam) == IDCANCEL)) {
    // The close box and Escape send IDCANCEL, which becomes IDNO, so callers only ever see IDOK,
    // IDYES or IDNO.
    EndDialog(dlg, LOWORD(wParam) == IDCANCEL ? IDNO : LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

void SetChooserError(DWORD code) { tLastError = code; }

void BeginTemplate(BuiltTemplate* t, const wchar_t* name, const wchar_t* caption, int cx, int cy) {
  // The name and caption are texts[0] and texts[1], and each control adds one more. Reserving room
  // for 256 keeps every stored c_str pointer in place while there are no more than 256 strings.
  t->texts.reserve(256);
  t->texts.push_back(name);
  t->texts.push_back(caption);
  t->tpl = DialogTemplate{};
  t->tpl.key = ResourceKey{t->texts[0].c_str(), -1};
  t->tpl.caption = t->texts[1].c_str();
  t->tpl.style = DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t->tpl.cx = cx;
  t->tpl.cy = cy;
  t->tpl.fontFace = L"Microsoft Sans Serif";
  t->tpl.fontPointSize = 8;
  t->tpl.fontWeight = FW_NORMAL;
}

void AddControl(BuiltTemplate* t, const wchar_t* cls, const std::wstring& text, int id, int x, int y, int cx, int cy,
                DWORD style) {
  t->texts.push_back(text);  // capacity reserved: earlier pointers stay valid
  DialogControl c{};
  c.className = cls;
  c.text = ResourceKey{t->texts.back().c_str(), -1};
  c.id = id;
  c.x = x;
  c.y = y;
  c.cx = cx;
  c.cy = cy;
  // Every control is a visible child, whatever style the caller passes.
  c.style = WS_CHILD | WS_VISIBLE | style;
  t->controls.push_back(c);
}

// Call this once after the last AddControl, because controls.data() can move while the vector
// grows.
const DialogTemplate* Finish(BuiltTemplate* t) {
  t->tpl.controls = t->controls.data();
  t->tpl.controlCount = static_cast<int>(t->controls.size());
  return &t->tpl;
}

int MessageBox(HWND owner, const wchar_t* caption, const std::wstring& text, bool yesNo) {
  BuiltTemplate t;
  BeginTemplate(&t, kMessageTemplate, caption, 220, 74);
  AddControl(&t, L"STATIC", text, kMessageText, 7, 9, 206, 36, SS_CENTER | SS_NOPREFIX);
  if (yesNo) {
    AddControl(&t, L"BUTTON", L"&Yes", IDYES, 54, 52, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP);
    AddControl(&t, L"BUTTON", L"&No", IDNO, 116, 52, 50, 14, BS_PUSHBUTTON | WS_TABSTOP);
  } else {
    AddControl(&t, L"BUTTON", L"OK", IDOK, 85, 52, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP);
  }
  INT_PTR r = plat::dlg::RunFromTemplate(Finish(&t), nullptr, owner, MessageProc, 0);
  // A dialog that failed to run is reported as No.
  return r < 0 ? IDNO : static_cast<int>(r);
}

}  // namespace plat::comdlg

DWORD WINAPI CommDlgExtendedError(void) { return plat::comdlg::tLastError; }
