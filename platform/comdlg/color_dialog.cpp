// The colour chooser: ChooseColorW with 48 basic colours, the caller's 16
// custom colours, and red, green and blue fields for any colour.
#include <algorithm>
#include <string>

#include "comdlg/comdlg_internal.h"
#include "user/dialog_internal.h"

namespace plat::comdlg {

namespace {

// Six rows from light to dark of eight hues, the last column greys.
COLORREF BasicColor(int i) {
  // Columns 0 to 6 index this table. Column 7 never reaches it, because the grey branch returns
  // before any hue is looked up.
  static const COLORREF kHues[7] = {RGB(255, 0, 0),   RGB(255, 128, 0), RGB(255, 255, 0), RGB(0, 192, 0),
                                    RGB(0, 192, 192), RGB(0, 0, 255),   RGB(192, 0, 192)};
  // Swatch indexes run row by row, eight to a row: i = 19 gives row 2, column 3, which is the
  // plain green hue.
  int row = i / 8, col = i % 8;
  if (col == 7) {
    // The greys run from white in row 0 to black in row 5, one per row of the last column.
    static const int kGreys[6] = {255, 192, 160, 128, 64, 0};
    return RGB(kGreys[row], kGreys[row], kGreys[row]);
  }
  COLORREF c = kHues[col];
  // Rows 0-1 tint towards white, 2 is the hue, 3-5 shade towards black.
  static const int kMix[6] = {160, 80, 0, -64, -128, -176};
  // Row 0 gives a positive m, which mixes each channel towards 255. A negative m scales it towards
  // 0. Integer division truncates. Red in row 0 (m = 160) keeps 255 and lifts green and blue from
  // 0 to 255*160/255 = 160, giving RGB(255,160,160). Red in row 5 (m = -176) gives 255*79/255 =
  // 79, so RGB(79,0,0).
  int m = kMix[row];
  auto channel = [m](int v) { return m >= 0 ? v + (255 - v) * m / 255 : v * (255 + m) / 255; };
  return RGB(channel(GetRValue(c)), channel(GetGValue(c)), channel(GetBValue(c)));
}

// Holds the state of one running chooser. It lives in ChooseColorW's frame and ColorProc reaches
// it through DWLP_USER. custom is a working copy that goes back to the caller only on OK.
// nextCustom is the slot the next Add overwrites. updating is true while ShowColor writes the
// fields.
struct ColorDialog {
  CHOOSECOLORW* cc = nullptr;
  COLORREF color = 0;
  COLORREF custom[16] = {};
  int nextCustom = 0;
  bool updating = false;
};

// Maps a control id to the colour it paints: basic ids through BasicColor, custom ids from the
// working copy, and any other id (the preview) to the current colour.
COLORREF SwatchColor(const ColorDialog* d, int id) {
  if (id >= kBasicFirst && id < kBasicFirst + 48) return BasicColor(id - kBasicFirst);
  if (id >= kCustomFirst && id < kCustomFirst + 16) return d->custom[id - kCustomFirst];
  return d->color;
}

// Setting each field raises EN_CHANGE. With updating set, ColorProc skips ReadFields for those.
// Otherwise the first write would re-read a mix of new red and old green and blue, and overwrite
// the colour. The whole dialog is then repainted so the preview and the chosen frames follow.
void ShowColor(ColorDialog* d, HWND dlg) {
  d->updating = true;
  SetDlgItemInt(dlg, kRedEdit, GetRValue(d->color), FALSE);
  SetDlgItemInt(dlg, kGreenEdit, GetGValue(d->color), FALSE);
  SetDlgItemInt(dlg, kBlueEdit, GetBValue(d->color), FALSE);
  d->updating = false;
  InvalidateRect(dlg, nullptr, FALSE);
}

void ReadFields(ColorDialog* d, HWND dlg) {
  // Each field is clamped to 255, so an entry of 300 reads as 255. An empty field reads as 0.
  auto field = [dlg](int id) { return static_cast<int>(std::min<UINT>(GetDlgItemInt(dlg, id, nullptr, FALSE), 255)); };
  d->color = RGB(field(kRedEdit), field(kGreenEdit), field(kBlueEdit));
  InvalidateRect(GetDlgItem(dlg, kPreview), nullptr, FALSE);
  // Every swatch is repainted, because any swatch equal to the new colour gains the chosen frame
  // and the old one loses it.
  for (int i = 0; i < 48; ++i) InvalidateRect(GetDlgItem(dlg, kBasicFirst + i), nullptr, FALSE);
  for (int i = 0; i < 16; ++i) InvalidateRect(GetDlgItem(dlg, kCustomFirst + i), nullptr, FALSE);
}

// Fills the button face colour, then the colour inset by 2 pixels. It frames that inset in the
// shadow colour, or in black with a second outer frame when the swatch equals the current colour.
// Brushes are created and deleted on every draw.
void DrawSwatch(const ColorDialog* d, const DRAWITEMSTRUCT* dis) {
  COLORREF c = SwatchColor(d, static_cast<int>(dis->CtlID));
  RECT r = dis->rcItem;
  HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dis->hDC, &r, frame);
  DeleteObject(frame);
  // Several swatches can be framed at once when they share a colour, such as a custom copy of a
  // basic colour. The preview is never framed.
  bool chosen = dis->CtlID != static_cast<UINT>(kPreview) && c == d->color;
  RECT in{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  HBRUSH b = CreateSolidBrush(c);
  FillRect(dis->hDC, &in, b);
  DeleteObject(b);
  HBRUSH edge = CreateSolidBrush(chosen ? RGB(0, 0, 0) : GetSysColor(COLOR_BTNSHADOW));
  FrameRect(dis->hDC, &in, edge);
  if (chosen) {
    RECT outer{r.left, r.top, r.right, r.bottom};
    FrameRect(dis->hDC, &outer, edge);
  }
  DeleteObject(edge);
  if (dis->itemState & ODS_FOCUS) {
    RECT f{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    DrawFocusRect(dis->hDC, &f);
  }
}

INT_PTR CALLBACK ColorProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Messages that come before WM_INITDIALOG stores the pointer see d as null, which is why
  // WM_DRAWITEM and WM_COMMAND check it.
  auto* d = reinterpret_cast<ColorDialog*>(GetWindowLongPtrW(dlg, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      d = reinterpret_cast<ColorDialog*>(lParam);
      SetWindowLongPtrW(dlg, DWLP_USER, lParam);
      // Together with ES_NUMBER, this keeps each field to at most three digits, so at most 999,
      // which ReadFields clamps.
      for (int id : {kRedEdit, kGreenEdit, kBlueEdit}) SendDlgItemMessageW(dlg, id, EM_LIMITTEXT, 3, 0);
      ShowColor(d, dlg);
      return TRUE;
    case WM_DRAWITEM:
      if (d) DrawSwatch(d, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND: {
      if (!d) return FALSE;
      int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == IDOK) {
        // Only OK writes back: rgbResult, and the 16 custom colours when the caller gave an array.
        // Cancel leaves the caller's structure untouched.
        d->cc->rgbResult = d->color;
        if (d->cc->lpCustColors) std::copy(d->custom, d->custom + 16, d->cc->lpCustColors);
        EndDialog(dlg, 1);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
      } else if ((id >= kBasicFirst && id < kBasicFirst + 48) || (id >= kCustomFirst && id < kCustomFirst + 16)) {
        if (code == BN_CLICKED) {
          d->color = SwatchColor(d, id);
          ShowColor(d, dlg);
        }
      } else if ((id == kRedEdit || id == kGreenEdit || id == kBlueEdit) && code == EN_CHANGE && !d->updating) {
        ReadFields(d, dlg);
      } else if (id == kAddCustom && code == BN_CLICKED) {
        // Add fills the slots in turn and wraps after 16, whatever swatch is selected. The 17th
        // Add replaces slot 0.
        d->custom[d->nextCustom] = d->color;
        InvalidateRect(GetDlgItem(dlg, kCustomFirst + d->nextCustom), nullptr, FALSE);
        d->nextCustom = (d->nextCustom + 1) % 16;
      }
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

}  // namespace plat::comdlg

BOOL WINAPI ChooseColorW(LPCHOOSECOLORW cc) {
  using namespace plat::comdlg;
  SetChooserError(0);
  // The smallest size accepted is the structure without its last three members, so a structure
  // lacking those trailing fields still passes.
  if (!cc || cc->lStructSize < sizeof(CHOOSECOLORW) - sizeof(LPCWSTR) - sizeof(LPCCHOOKPROC) - sizeof(LPARAM)) {
    SetChooserError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  ColorDialog d;
  d.cc = cc;
  // With CC_RGBINIT the start colour is the caller's rgbResult with the top byte masked off.
  // Otherwise it is black.
  d.color = (cc->Flags & CC_RGBINIT) ? (cc->rgbResult & 0xFFFFFF) : RGB(0, 0, 0);
  // A custom array is read as exactly 16 colours. Without one, the custom swatches start as zero,
  // which is black.
  if (cc->lpCustColors) std::copy(cc->lpCustColors, cc->lpCustColors + 16, d.custom);
  BuiltTemplate t;
  BeginTemplate(&t, kColorTemplate, L"Color", 250, 176);
  AddControl(&t, L"STATIC", L"&Basic colors:", -1, 7, 7, 140, 8, SS_LEFT);
  // The swatches are laid out 8 columns of 17 units by 6 rows of 14, matching BasicColor's
  // row-by-row index. Only the first is a tab stop and starts a group.
  for (int i = 0; i < 48; ++i)
    AddControl(&t, L"BUTTON", L"", kBasicFirst + i, 7 + (i % 8) * 17, 17 + (i / 8) * 14, 16, 13,
               BS_OWNERDRAW | (i == 0 ? WS_TABSTOP | WS_GROUP : 0));
  AddControl(&t, L"STATIC", L"&Custom colors:", -1, 7, 104, 140, 8, SS_LEFT);
  for (int i = 0; i < 16; ++i)
    AddControl(&t, L"BUTTON", L"", kCustomFirst + i, 7 + (i % 8) * 17, 114 + (i / 8) * 14, 16, 13,
               BS_OWNERDRAW | (i == 0 ? WS_TABSTOP | WS_GROUP : 0));
  // The preview is a disabled owner-draw button: it paints but takes no clicks or focus.
  AddControl(&t, L"BUTTON", L"", kPreview, 154, 17, 89, 40, BS_OWNERDRAW | WS_DISABLED | WS_GROUP);
  AddControl(&t, L"STATIC", L"&Red:", -1, 154, 66, 30, 8, SS_LEFT);
  AddControl(&t, L"EDIT", L"", kRedEdit, 190, 64, 53, 12, ES_NUMBER | WS_BORDER | WS_TABSTOP | WS_GROUP);
  AddControl(&t, L"STATIC", L"&Green:", -1, 154, 82, 30, 8, SS_LEFT);
  AddControl(&t, L"EDIT", L"", kGreenEdit, 190, 80, 53, 12, ES_NUMBER | WS_BORDER | WS_TABSTOP);
  AddControl(&t, L"STATIC", L"Bl&ue:", -1, 154, 98, 30, 8, SS_LEFT);
  AddControl(&t, L"EDIT", L"", kBlueEdit, 190, 96, 53, 12, ES_NUMBER | WS_BORDER | WS_TABSTOP);
  AddControl(&t, L"BUTTON", L"&Add to Custom Colors", kAddCustom, 154, 114, 89, 14, BS_PUSHBUTTON | WS_TABSTOP);
  AddControl(&t, L"BUTTON", L"OK", IDOK, 136, 155, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP);
  AddControl(&t, L"BUTTON", L"Cancel", IDCANCEL, 193, 155, 50, 14, BS_PUSHBUTTON | WS_TABSTOP);
  INT_PTR r = plat::dlg::RunFromTemplate(Finish(&t), nullptr, cc->hwndOwner, ColorProc, reinterpret_cast<LPARAM>(&d));
  if (r < 0) SetChooserError(CDERR_DIALOGFAILURE);
  // EndDialog gives 1 from OK and 0 from Cancel. A negative result means the dialog could not run.
  return r == 1;
}
