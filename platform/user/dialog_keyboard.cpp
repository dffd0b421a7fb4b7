// The dialog keyboard: Tab and Shift+Tab, the arrow keys within a group,
// Enter for the default button, Escape for Cancel, and mnemonics (the
// letter after '&' in a control's text, alone or with Alt).
#include <cwctype>

#include "user/control_common.h"
#include "user/dialog_internal.h"

namespace {

using plat::ctl::ClassIs;
using plat::ctl::StyleOf;

LRESULT DlgCode(HWND h, MSG* msg) {
  // A null window gives code 0, so callers pass null for the dialog itself. The key goes in
  // wParam, so a control can answer per key.
  return h ? SendMessageW(h, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)) : 0;
}

void FocusControl(HWND ctl) {
  if (!ctl) return;
  // An edit-like control has all its text selected when it is reached by keyboard.
  if (DlgCode(ctl, nullptr) & DLGC_HASSETSEL) SendMessageW(ctl, EM_SETSEL, 0, -1);
  SetFocus(ctl);
}

void Command(HWND dlg, int id) {
  HWND ctl = GetDlgItem(dlg, id);
  // A disabled control's command is dropped. A missing control still sends the command with a null
  // lParam, so Escape sends IDCANCEL even in a dialog without a Cancel button.
  if (ctl && !IsWindowEnabled(ctl)) return;
  SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(ctl));
}

void PressEnter(HWND dlg, HWND focus) {
  LRESULT code = DlgCode(focus, nullptr);
  // A focused push button answers Enter with its own id. Otherwise the dialog's default id is
  // used, or IDOK when none is set.
  if (focus && focus != dlg && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
    Command(dlg, GetDlgCtrlID(focus));
    return;
  }
  LRESULT def = SendMessageW(dlg, DM_GETDEFID, 0, 0);
  Command(dlg, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK);
}

// "&&" is a literal ampersand, and a trailing '&' is ignored. The letter comes back lower-cased,
// so "Save && &Quit" gives 'q'. Text without a mnemonic gives 0.
wchar_t Mnemonic(const std::wstring& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != L'&') continue;
    if (text[i + 1] == L'&') {
      ++i;
      continue;
    }
    return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(text[i + 1])));
  }
  return 0;
}

// The control after c that takes the focus (a label's field).
HWND NextFocusable(HWND dlg, HWND c) {
  for (HWND n = GetWindow(c, GW_HWNDNEXT); n; n = GetWindow(n, GW_HWNDNEXT)) {
    // Hidden, disabled and static controls are passed over, and null is returned when nothing
    // after c qualifies.
    if (!IsWindowVisible(n) || !IsWindowEnabled(n)) continue;
    LRESULT code = DlgCode(n, nullptr);
    if (code & DLGC_STATIC) continue;
    return n;
  }
  (void)dlg;
  return nullptr;
}

// The first visible match in z order wins, and a static with SS_NOPREFIX never matches. Any match
// consumes the key, even a disabled one that does nothing. A label sends the focus on to the next
// field. A check box or radio button is focused and then clicked. A push button is clicked without
// taking the focus.
bool RunMnemonic(HWND dlg, wchar_t ch) {
  ch = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(ch)));
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsWindowVisible(c)) continue;
    bool isStatic = ClassIs(c, L"Static");
    if (isStatic && (StyleOf(c) & SS_NOPREFIX)) continue;
    if (Mnemonic(plat::ctl::TextOf(c)) != ch) continue;
    LRESULT code = DlgCode(c, nullptr);
    if (isStatic || (code & DLGC_STATIC)) {
      if (HWND next = NextFocusable(dlg, c)) FocusControl(next);
      return true;
    }
    if (!IsWindowEnabled(c)) return true;
    if (code & DLGC_BUTTON) {
      if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) FocusControl(c);
      SendMessageW(c, BM_CLICK, 0, 0);
    } else {
      FocusControl(c);
    }
    return true;
  }
  return false;
}

// The arrows move within a group, past its labels and pictures.
void ArrowMove(HWND dlg, HWND focus, bool back) {
  HWND next = focus;
  // Statics are skipped until a focusable item or the starting control comes round again. The
  // guard caps the walk at 256 steps.
  for (int guard = 0; guard < 256; ++guard) {
    next = GetNextDlgGroupItem(dlg, next, back);
    if (!next || next == focus || !(DlgCode(next, nullptr) & DLGC_STATIC)) break;
  }
  if (!next || next == focus) return;
  FocusControl(next);
  LRESULT code = DlgCode(next, nullptr);
  // Only an auto radio button is clicked, so moving onto it also checks it.
  if ((code & DLGC_RADIOBUTTON) && (StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
    SendMessageW(next, BM_CLICK, 0, 0);
}

}  // namespace

BOOL WINAPI IsDialogMessageW(HWND dialog, LPMSG msg) {
  if (!msg || !dialog || !IsWindow(dialog)) return FALSE;
  // Messages for windows outside the dialog are left to the caller.
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  HWND focus = msg->hwnd;
  switch (msg->message) {
    case WM_KEYDOWN: {
      LRESULT code = DlgCode(focus == dialog ? nullptr : focus, msg);
      if (code & DLGC_WANTALLKEYS) break;
      switch (msg->wParam) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          // The high bit of GetKeyState is set while Shift is down, which makes the step go
          // backwards.
          FocusControl(GetNextDlgTabItem(dialog, focus == dialog ? nullptr : focus, (GetKeyState(VK_SHIFT) & 0x8000) != 0));
          return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
          // Arrows are not handled while the dialog itself has the focus, and fall through to
          // dispatch.
          if ((code & DLGC_WANTARROWS) || focus == dialog) break;
          ArrowMove(dialog, focus, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
          return TRUE;
        case VK_RETURN:
          PressEnter(dialog, focus);
          return TRUE;
        case VK_ESCAPE:
          Command(dialog, IDCANCEL);
          return TRUE;
      }
      break;
    }
    case WM_CHAR: {
      if (focus != dialog && (DlgCode(focus, msg) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS))) break;
      wchar_t ch = static_cast<wchar_t>(msg->wParam);
      // Only characters above space run mnemonics here, so space and control characters reach the
      // focused control. A control that wants characters keeps them.
      if (ch > L' ' && RunMnemonic(dialog, ch)) return TRUE;
      break;
    }
    case WM_SYSCHAR:
      if (RunMnemonic(dialog, static_cast<wchar_t>(msg->wParam))) return TRUE;
      break;
  }
  // Every message of the dialog not consumed above is translated and dispatched here, and TRUE is
  // returned, so the caller must not dispatch it again.
  TranslateMessage(msg);
  DispatchMessageW(msg);
  return TRUE;
}
