// What the standard controls share: their window classes, per-window state,
// notifications to the parent, colours and a few drawing helpers.
#pragma once

#include <windows.h>

#include <string>

namespace plat::ctl {

// Registers BUTTON, STATIC, EDIT, LISTBOX, COMBOBOX and the layer's own
// dialog, popup-list and popup-menu classes once; CreateWindowExW calls it
// before it looks a class up.
void RegisterSystemClasses();

// Controls the mouse passes through to what lies beneath (group boxes,
// static texts and pictures without SS_NOTIFY), as their hit test says on
// Windows. Takes no lock: the input path asks it under the window lock.
bool ClickThrough(const wchar_t* className, DWORD style);

// Every control keeps a pointer to its state in its first extra bytes.
struct ControlBase {
  HFONT font = nullptr;
  virtual ~ControlBase() = default;
};

template <class T>
T* State(HWND h) {
  return static_cast<T*>(reinterpret_cast<ControlBase*>(GetWindowLongPtrW(h, 0)));
}

template <class T>
T* Attach(HWND h) {
  T* s = new T();
  SetWindowLongPtrW(h, 0, reinterpret_cast<LONG_PTR>(static_cast<ControlBase*>(s)));
  return s;
}

void Detach(HWND h);  // frees the state (WM_NCDESTROY)

// What every control does alike: WM_SETFONT and WM_GETFONT, WM_PAINT with
// draw, no separate erase, and its state freed at WM_NCDESTROY. True when
// msg was one of them.
bool HandleCommon(HWND h, UINT msg, WPARAM wParam, LPARAM lParam, void (*draw)(HWND h, HDC dc, const RECT& rc),
                  LRESULT* result);
HFONT FontOf(HWND h);  // the control's font, or the default GUI font

// WM_COMMAND with the control's id and code to its parent.
void NotifyParent(HWND h, UINT code);

// WM_PAINT of a control: draw gets the paint DC, with the control's font
// selected, and the client rectangle.
void PaintControl(HWND h, void (*draw)(HWND h, HDC dc, const RECT& rc));

// Asks the parent for the colours of a control (WM_CTLCOLORSTATIC, ...):
// text and background colours are set on dc, the brush is returned.
HBRUSH ControlColors(HWND h, HDC dc, UINT msg);

DWORD StyleOf(HWND h);
std::wstring TextOf(HWND h);

// Drawing helpers on a DC in client coordinates.
void FillSolid(HDC dc, const RECT& r, COLORREF c);
void FrameSolid(HDC dc, const RECT& r, COLORREF c);
void FrameEdges(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight);
int LineHeight(HDC dc);  // the selected font's cell height
int TextWidth(HDC dc, const std::wstring& text, size_t count);
inline void InflateRectBy(RECT* r, int d) {
  r->left -= d;
  r->top -= d;
  r->right += d;
  r->bottom += d;
}
inline void OffsetRectBy(RECT* r, int dx, int dy) {
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
}
// The window's class, compared without regard to case.
bool ClassIs(HWND h, const wchar_t* name);

// Window procedures of the classes (one file each).
LRESULT CALLBACK ButtonProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ListBoxProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ComboBoxProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ComboListProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DialogClassProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK PopupMenuProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);

// Class names the layer uses internally.
inline constexpr const wchar_t* kDialogClass = L"#32770";
inline constexpr const wchar_t* kMenuClass = L"#32768";
inline constexpr const wchar_t* kComboListClass = L"ComboLBox";

// A list box's own painting and hit-testing, shared with the combo box's
// drop-down list.
struct ListItem {
  std::wstring text;
  LPARAM data = 0;
  bool selected = false;
};

}  // namespace plat::ctl
