// The dialog manager: dialogs made from templates, their modal loop, the
// default dialog procedure and dialog units measured from the dialog font.
#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>

#include "internal/modal.h"
#include "internal/window_target.h"
#include "user/control_common.h"
#include "user/dialog_internal.h"
#include "user/state.h"

namespace plat::dlg {

namespace {

constexpr int kStateOffset = 24;  // after DWLP_MSGRESULT, DWLP_DLGPROC, DWLP_USER

// Allocated per dialog in CreateFromTemplate, with its pointer held at kStateOffset in the
// window's extra bytes, and deleted at WM_NCDESTROY. Only the dialog's own thread touches it.
struct Dialog {
  DLGPROC proc = nullptr;
  bool ended = false;
  bool modal = false;
  INT_PTR result = 0;
  int defId = 0;  // 0: none set with DM_SETDEFID
  HFONT font = nullptr;
  bool ownsFont = false;
  // These defaults stand until the font is measured.
  int baseX = 6, baseY = 13;
  std::wstring name;
  HWND savedFocus = nullptr;
  // Both point at locals of RunFromTemplate and are set only while its loop runs. EndDialog and
  // WM_NCDESTROY write through them.
  bool* loopDone = nullptr;      // the running modal loop's flag
  INT_PTR* loopResult = nullptr;  // and where its result goes
};

// Counts each modal run and is never decremented.
std::atomic<unsigned> gModalCount{0};

// What automation may ask of any dialog from any thread, kept apart from
// the dialog's own state, which only its thread touches.
struct Info {
  std::wstring name;
  bool modalRunning = false;
};

std::mutex& InfoLock() {
  // The lock and the map are created with new and never destroyed, so calls made late in process
  // exit still find them.
  static auto* m = new std::mutex();
  return *m;
}

std::unordered_map<HWND, Info>& Infos() {
  static auto* infos = new std::unordered_map<HWND, Info>();
  return *infos;
}

// Creates the entry if it is missing. A null name keeps the stored name, while modalRunning is
// always overwritten.
void SetInfo(HWND h, const std::wstring* name, bool modalRunning) {
  std::lock_guard<std::mutex> g(InfoLock());
  Info& info = Infos()[h];
  if (name) info.name = *name;
  info.modalRunning = modalRunning;
}

void ForgetInfo(HWND h) {
  std::lock_guard<std::mutex> g(InfoLock());
  Infos().erase(h);
}

Dialog* StateOf(HWND h) {
  // The class is checked first, so another window's extra bytes are never read as a Dialog.
  if (!IsDialog(h)) return nullptr;
  return reinterpret_cast<Dialog*>(GetWindowLongPtrW(h, kStateOffset));
}

bool ReturnsDirectly(UINT msg) {
  // For these messages the procedure's return value is itself the result; for all others the
  // result is read from DWLP_MSGRESULT.
  return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_INITDIALOG;
}

HWND FirstTabItem(HWND dlg) { return GetNextDlgTabItem(dlg, nullptr, FALSE); }

bool FocusInside(HWND dlg) {
  HWND f = GetFocus();
  return f && (f == dlg || IsChild(dlg, f));
}

void FocusControl(HWND ctl) {
  if (!ctl) return;
  if (SendMessageW(ctl, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(ctl, EM_SETSEL, 0, -1);
  SetFocus(ctl);
}

LRESULT Erase(HWND h, HDC dc) {
  auto* s = StateOf(h);
  HBRUSH brush = nullptr;
  // The procedure may supply the background brush through WM_CTLCOLORDLG, with the button face
  // used otherwise.
  if (s && s->proc) brush = reinterpret_cast<HBRUSH>(s->proc(h, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)));
  if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
  RECT r;
  GetClientRect(h, &r);
  FillRect(dc, &r, brush);
  plat::ForgetWindowTexts(h);
  return 1;
}

int DefaultId(HWND h, Dialog* s) {
  // A DM_SETDEFID value wins. Otherwise the first child that reports itself as the default push
  // button gives the id, and 0 means there is none.
  if (s && s->defId) return s->defId;
  for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (SendMessageW(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return GetDlgCtrlID(c);
  return 0;
}

void SetDefault(HWND h, Dialog* s, int id) {
  int old = DefaultId(h, s);
  // The old default button is demoted unless it is the new one. The new id is recorded even when
  // no control has it, and a control is promoted only while it is a plain push button.
  if (HWND b = GetDlgItem(h, old); b && old != id && (SendMessageW(b, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
    SendMessageW(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  if (HWND b = GetDlgItem(h, id); b && (SendMessageW(b, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
    SendMessageW(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  if (s) s->defId = id;
}

// The first tab stop, except that a dialog of buttons alone starts on its
// default button, so that Enter answers a question box with its default.
HWND InitialFocus(HWND h) {
  HWND first = FirstTabItem(h);
  // When the first tab stop is not a push button, it is the answer.
  if (!first || !(SendMessageW(first, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)) return first;
  HWND def = GetDlgItem(h, DefaultId(h, StateOf(h)));
  DWORD style = def ? static_cast<DWORD>(GetWindowLongW(def, GWL_STYLE)) : 0;
  // The default button is used only if it is itself a visible, enabled tab stop.
  if (def && def != first && (style & WS_VISIBLE) && !(style & WS_DISABLED) && (style & WS_TABSTOP))
    return def;
  return first;
}

// What a dialog does with a message its procedure left alone.
LRESULT DefaultHandling(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* s = StateOf(h);
  switch (msg) {
    case WM_ERASEBKGND:
      return Erase(h, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE: {
      // The close box and Alt+F4 count as Cancel, also without a Cancel button.
      HWND cancel = GetDlgItem(h, IDCANCEL);
      // A disabled Cancel button makes the close request do nothing.
      if (cancel && !IsWindowEnabled(cancel)) return 0;
      SendMessageW(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case DM_GETDEFID: {
      int id = DefaultId(h, s);
      // The high word DC_HASDEFID marks that an id is present, and 0 means no default.
      return id ? MAKELONG(id, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
      SetDefault(h, s, static_cast<int>(wParam));
      return TRUE;
    case WM_NEXTDLGCTL: {
      // A nonzero low word of lParam makes wParam the target window. Otherwise a nonzero wParam
      // steps backwards from the focus.
      HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                   : GetNextDlgTabItem(h, GetFocus(), wParam != 0);
      FocusControl(target);
      return 0;
    }
    case WM_SETFOCUS: {
      // The focus saved at deactivation comes back only while that window still exists and belongs
      // to the dialog; otherwise the first tab stop takes it.
      HWND target = s && s->savedFocus && IsWindow(s->savedFocus) && IsChild(h, s->savedFocus) ? s->savedFocus
                                                                                              : FirstTabItem(h);
      if (target) FocusControl(target);
      return 0;
    }
    case WM_ACTIVATE:
      // Deactivation remembers the focused child. Reactivation without the focus inside restores
      // it through WM_SETFOCUS.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND f = GetFocus();
        if (s && f && IsChild(h, f)) s->savedFocus = f;
      } else if (!FocusInside(h)) {
        SendMessageW(h, WM_SETFOCUS, 0, 0);
      }
      return 0;
    case WM_GETFONT:
      return s ? reinterpret_cast<LRESULT>(s->font) : 0;
    case WM_NCDESTROY:
      ForgetInfo(h);
      // Ends any running modal loop, frees a font the dialog made, deletes the state and clears
      // the slot, so later messages find no state.
      if (s) {
        // A dialog destroyed while its modal loop runs ends the loop.
        if (s->loopDone) *s->loopDone = true;
        if (s->ownsFont && s->font) DeleteObject(s->font);
        delete s;
        SetWindowLongPtrW(h, kStateOffset, 0);
      }
      return 0;
  }
  return DefWindowProcW(h, msg, wParam, lParam);
}

HFONT MakeFont(const DialogTemplate* tpl, bool* owns) {
  *owns = false;
  // A template without a face gets the stock system font, which is not owned and so never deleted.
  if (!tpl->fontFace || !tpl->fontFace[0]) return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  if (dpi <= 0) dpi = 96;
  // Points become a negative character height in pixels, rounded: 8 pt at 96 dpi gives (768 + 36)
  // / 72 = 11, so -11. A failed creation also falls back to the stock font.
  int height = -((tpl->fontPointSize * dpi + 36) / 72);
  HFONT f = CreateFontW(height, 0, 0, 0, tpl->fontWeight ? tpl->fontWeight : FW_NORMAL, tpl->fontItalic, 0, 0,
                        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, tpl->fontFace);
  if (!f) return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  *owns = true;
  return f;
}

// Base units as Windows measures them: the average width of the 52 letters
// and the cell height of the dialog's font.
void MeasureBaseUnits(HFONT font, int* baseX, int* baseY) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  static const wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE sz{};
  GetTextExtentPoint32W(dc, kLetters, 52, &sz);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  DeleteDC(dc);
  *baseX = sz.cx > 0 ? static_cast<int>((sz.cx / 26 + 1) / 2) : 6;
  *baseY = tm.tmHeight > 0 ? tm.tmHeight : 13;
}

int MulDivRound(int v, int mul, int div) {
  long long p = static_cast<long long>(v) * mul;
  // Rounds half away from zero: 7 * 6 / 4 is 10.5 and becomes (42 + 2) / 4 = 11, while -42 / 4
  // becomes (-42 - 2) / 4 = -11.
  return static_cast<int>(p >= 0 ? (p + div / 2) / div : (p - div / 2) / div);
}

LPCWSTR ControlText(const ResourceKey& key) {
  if (key.name) return key.name;
  // An ordinal becomes an integer resource name, and a key with neither a name nor an ordinal
  // becomes empty text.
  if (key.ordinal >= 0) return MAKEINTRESOURCEW(key.ordinal);
  return L"";
}

}  // namespace

bool IsDialog(HWND h) { return h && plat::ctl::ClassIs(h, plat::ctl::kDialogClass); }

std::wstring TemplateName(HWND h) {
  std::lock_guard<std::mutex> g(InfoLock());
  auto it = Infos().find(h);
  return it == Infos().end() ? std::wstring() : it->second.name;
}

unsigned ModalCount() { return gModalCount.load(); }

bool IsModalRunning(HWND h) {
  std::lock_guard<std::mutex> g(InfoLock());
  auto it = Infos().find(h);
  return it != Infos().end() && it->second.modalRunning;
}

RECT DialogUnitsToPixels(HWND dialog, RECT du) {
  auto* s = StateOf(dialog);
  int bx = s ? s->baseX : 6, by = s ? s->baseY : 13;
  // Horizontal units are quarters of baseX and vertical units eighths of baseY. With 6 and 13, 100
  // by 50 units gives 150 by MulDivRound(50, 13, 8) = 81 pixels.
  return RECT{MulDivRound(du.left, bx, 4), MulDivRound(du.top, by, 8), MulDivRound(du.right, bx, 4),
              MulDivRound(du.bottom, by, 8)};
}

HWND CreateFromTemplate(const DialogTemplate* tpl, HINSTANCE instance, HWND owner, DLGPROC proc, LPARAM param,
                        bool modal) {
  if (!tpl) return nullptr;
  plat::ctl::RegisterSystemClasses();
  auto* s = new Dialog();
  s->proc = proc;
  s->modal = modal;
  if (tpl->key.name) s->name = tpl->key.name;
  else if (tpl->key.ordinal >= 0) s->name = L"#" + std::to_wstring(tpl->key.ordinal);
  s->font = MakeFont(tpl, &s->ownsFont);
  MeasureBaseUnits(s->font, &s->baseX, &s->baseY);

  // WS_VISIBLE is withheld, so the window is not shown while its controls are built.
  DWORD style = tpl->style & ~static_cast<DWORD>(WS_VISIBLE);
  // A modal frame is an extended style of the window, as Windows makes it.
  DWORD exStyle = tpl->exStyle | ((style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
  // The template gives the client area; the frame and caption go around it.
  RECT outer{0, 0, MulDivRound(tpl->cx, s->baseX, 4), MulDivRound(tpl->cy, s->baseY, 8)};
  AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  int width = outer.right - outer.left;
  int height = outer.bottom - outer.top;
  // A centred dialog is centred in the work area, and a top-level one is
  // kept inside it, clear of the taskbar; one larger than the work area
  // keeps its caption at the work area's top left.
  const RECT work = plat::user::WorkArea();
  int x, y;
  if ((style & DS_CENTER) || (style & DS_CENTERMOUSE)) {
    // With a work area of 0 to 1920 and a width of 400, x is 760.
    x = work.left + (work.right - work.left - width) / 2;
    y = work.top + (work.bottom - work.top - height) / 2;
  } else {
    POINT o{0, 0};
    // Without DS_ABSALIGN, the template's place is measured from the owner's client origin.
    if (owner && !(style & DS_ABSALIGN)) ClientToScreen(owner, &o);
    x = o.x + MulDivRound(tpl->x, s->baseX, 4);
    y = o.y + MulDivRound(tpl->y, s->baseY, 8);
  }
  if (!(style & WS_CHILD)) {
    // A window wider than the work area gets work.right - width below work.left from min, and max
    // then puts it at work.left.
    x = std::max<int>(work.left, std::min<int>(x, work.right - width));
    y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
  }
  HWND h = CreateWindowExW(exStyle, plat::ctl::kDialogClass, tpl->caption ? tpl->caption : L"", style, x, y,
                           width, height, owner, nullptr, instance, nullptr);
  if (!h) {
    if (s->ownsFont) DeleteObject(s->font);
    delete s;
    return nullptr;
  }
  // The state is stored before the controls are created, because DialogUnitsToPixels reads the
  // base units through StateOf.
  SetWindowLongPtrW(h, kStateOffset, reinterpret_cast<LONG_PTR>(s));
  SetInfo(h, &s->name, modal);
  SetWindowLongPtrW(h, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  if (proc) proc(h, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), FALSE);

  for (int i = 0; i < tpl->controlCount; ++i) {
    const DialogControl& c = tpl->controls[i];
    RECT r = DialogUnitsToPixels(h, RECT{c.x, c.y, c.x + c.cx, c.y + c.cy});
    // Controls of a template tell their dialog nothing of their creation.
    HWND ctl = CreateWindowExW(c.exStyle | WS_EX_NOPARENTNOTIFY, c.className, ControlText(c.text), c.style | WS_CHILD, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, h,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(c.id)), instance, nullptr);
    if (ctl) SendMessageW(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), FALSE);
  }

  HWND first = InitialFocus(h);
  LRESULT init = SendMessageW(h, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  // A dialog destroyed during WM_INITDIALOG returns null; its state was already deleted at
  // WM_NCDESTROY.
  if (!IsWindow(h)) return nullptr;
  // A nonzero WM_INITDIALOG result hands the focus to the suggested control, unless EndDialog ran
  // during initialisation.
  if (init && first && !s->ended) FocusControl(first);
  if ((tpl->style & WS_VISIBLE) || (modal && !s->ended)) {
    ShowWindow(h, SW_SHOW);
    UpdateWindow(h);
  }
  return h;
}

INT_PTR RunFromTemplate(const DialogTemplate* tpl, HINSTANCE instance, HWND owner, DLGPROC proc, LPARAM param) {
  // An owner that no longer exists is dropped.
  if (owner && !IsWindow(owner)) owner = nullptr;
  HWND h = CreateFromTemplate(tpl, instance, owner, proc, param, true);
  if (!h) return -1;
  Dialog* s = StateOf(h);
  // An EndDialog run during WM_INITDIALOG has already set ended and result, so the flag and result
  // start from them.
  bool done = s->ended;
  INT_PTR result = s->result;
  s->loopDone = &done;
  s->loopResult = &result;
  ++gModalCount;
  plat::RunModalLoop(owner, &done, [h](MSG* m) { return IsWindow(h) && IsDialogMessageW(h, m); });
  // If the window is gone, s has been deleted and is left alone. Otherwise the pointers are
  // cleared, so the destruction below writes nothing back.
  if (IsWindow(h)) {
    s->loopDone = nullptr;
    s->loopResult = nullptr;
    DestroyWindow(h);
  }
  return result;
}

}  // namespace plat::dlg

namespace plat::ctl {

LRESULT CALLBACK DialogClassProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* s = reinterpret_cast<plat::dlg::Dialog*>(GetWindowLongPtrW(h, plat::dlg::kStateOffset));
  // DWLP_MSGRESULT is reset before each call. A nonzero return marks the message handled, and
  // every zero return falls through to the default handling.
  if (s && s->proc && msg != WM_NCDESTROY) {
    SetWindowLongPtrW(h, DWLP_MSGRESULT, 0);
    INT_PTR r = s->proc(h, msg, wParam, lParam);
    if (r) return plat::dlg::ReturnsDirectly(msg) ? r : GetWindowLongPtrW(h, DWLP_MSGRESULT);
  } else if (s && s->proc && msg == WM_NCDESTROY) {
    // At WM_NCDESTROY the procedure is told, but default handling always follows, so the state is
    // freed whatever the procedure returns.
    s->proc(h, msg, wParam, lParam);
  }
  return plat::dlg::DefaultHandling(h, msg, wParam, lParam);
}

}  // namespace plat::ctl

INT_PTR WINAPI DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
  const plat::DialogTemplate* tpl = plat::FindDialogTemplate(templateName);
  if (!tpl) return -1;
  return plat::dlg::RunFromTemplate(tpl, instance, owner, proc, param);
}

HWND WINAPI CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
  return plat::dlg::CreateFromTemplate(plat::FindDialogTemplate(templateName), instance, owner, proc, param, false);
}

// Records the result and ends a running loop. The dialog no longer reports as modal, and a
// modeless dialog is hidden rather than destroyed.
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
  auto* s = plat::dlg::StateOf(dialog);
  if (!s) return FALSE;
  s->result = result;
  s->ended = true;
  if (s->loopDone) *s->loopDone = true;
  if (s->loopResult) *s->loopResult = result;
  plat::dlg::SetInfo(dialog, nullptr, false);
  if (!s->modal) ShowWindow(dialog, SW_HIDE);
  // Wakes the modal loop also when EndDialog ran inside a sent message.
  PostMessageW(dialog, WM_NULL, 0, 0);
  return TRUE;
}

LRESULT WINAPI DefDlgProcW(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return plat::dlg::DefaultHandling(dialog, msg, wParam, lParam);
}

LONG WINAPI GetDialogBaseUnits(void) {
  int bx, by;
  // Measures the system font each time it is called.
  plat::dlg::MeasureBaseUnits(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), &bx, &by);
  return MAKELONG(bx, by);
}

BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect) {
  // Fails for a null rectangle or a window that is not a dialog.
  if (!rect || !plat::dlg::IsDialog(dialog)) return FALSE;
  *rect = plat::dlg::DialogUnitsToPixels(dialog, *rect);
  return TRUE;
}
