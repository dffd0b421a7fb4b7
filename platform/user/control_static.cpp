// STATIC: text (left, centred, right, with or without wrapping), pictures
// (SS_BITMAP with STM_SETIMAGE, SS_ICON), filled and framed rectangles; and
// the loading of the program's bitmaps for them.
#include <vector>

#include "internal/resources.h"
#include "win/resources.h"
#include "user/control_common.h"

namespace plat::ctl {

namespace {

// image holds a bitmap or an icon handle, depending on the style. ownsImage is set only for a
// bitmap loaded from the template. Handles passed in with STM_SETIMAGE or STM_SETICON stay the
// caller's.
struct Static : ControlBase {
  HANDLE image = nullptr;  // HBITMAP or HICON, by the style
  bool ownsImage = false;  // loaded from the template's name
  ~Static() override {
    if (ownsImage && image) DeleteObject(image);
  }
};

DWORD Kind(HWND h) { return StyleOf(h) & SS_TYPEMASK; }

HBITMAP BitmapFromImage(const plat::Image& img) {
  // A 32-bit, single-plane bitmap is built from the decoded pixels.
  return CreateBitmap(img.width, img.height, 1, 32, img.pixels.data());
}

void DrawBitmap(HDC dc, HBITMAP bmp, const RECT& rc, bool centre) {
  BITMAP bm{};
  if (!bmp || !GetObjectW(bmp, sizeof bm, &bm)) return;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bmp);
  int x = rc.left, y = rc.top;
  // The bitmap is drawn at its own size, never scaled. Centring in a 100-pixel-wide rectangle
  // moves a 60-pixel bitmap right by 20, and a bitmap larger than the rectangle gets a negative
  // offset.
  if (centre) {
    x += (rc.right - rc.left - bm.bmWidth) / 2;
    y += (rc.bottom - rc.top - bm.bmHeight) / 2;
  }
  BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
}

void DrawIconImage(HDC dc, HICON icon, const RECT& rc) {
  const plat::Image* img = plat::IconImage(icon);
  if (!img) return;
  int x0 = rc.left + (rc.right - rc.left - img->width) / 2;
  int y0 = rc.top + (rc.bottom - rc.top - img->height) / 2;
  for (int y = 0; y < img->height; ++y)
    for (int x = 0; x < img->width; ++x) {
      size_t i = static_cast<size_t>(y) * img->width + x;
      // Pixels are drawn one by one, always centred. Alpha below 128 leaves a pixel out, and an
      // image with no alpha is drawn whole.
      if (!img->alpha.empty() && img->alpha[i] < 128) continue;
      uint32_t p = img->pixels[i];
      // Each pixel is read as 0x00RRGGBB.
      SetPixel(dc, x0 + x, y0 + y, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    }
}

UINT TextFormat(DWORD style) {
  UINT f = 0;
  DWORD kind = style & SS_TYPEMASK;
  // Only SS_LEFT, SS_CENTER and SS_RIGHT wrap. The other text kinds draw a single left-aligned
  // line.
  if (kind == SS_CENTER) f |= DT_CENTER | DT_WORDBREAK;
  else if (kind == SS_RIGHT) f |= DT_RIGHT | DT_WORDBREAK;
  else if (kind == SS_LEFT) f |= DT_LEFT | DT_WORDBREAK;
  else f |= DT_LEFT | DT_SINGLELINE;  // SS_SIMPLE, SS_LEFTNOWORDWRAP
  // SS_CENTERIMAGE turns wrapping off and centres the line vertically, so SS_CENTER with it gives
  // DT_CENTER, DT_SINGLELINE and DT_VCENTER.
  if (style & SS_CENTERIMAGE) f = (f & ~static_cast<UINT>(DT_WORDBREAK)) | DT_SINGLELINE | DT_VCENTER;
  if (style & SS_NOPREFIX) f |= DT_NOPREFIX;
  if (style & SS_ENDELLIPSIS) f |= DT_END_ELLIPSIS;
  return f;
}

void Draw(HWND h, HDC dc, const RECT& rc) {
  auto* s = State<Static>(h);
  DWORD style = StyleOf(h);
  DWORD kind = style & SS_TYPEMASK;
  // The colour message is sent for every kind, but only the text and picture kinds use the brush
  // it returns.
  HBRUSH bg = ControlColors(h, dc, WM_CTLCOLORSTATIC);
  switch (kind) {
    case SS_BLACKRECT:
      FillSolid(dc, rc, GetSysColor(COLOR_3DDKSHADOW));
      break;
    case SS_GRAYRECT:
      FillSolid(dc, rc, GetSysColor(COLOR_BTNSHADOW));
      break;
    case SS_WHITERECT:
      FillSolid(dc, rc, GetSysColor(COLOR_WINDOW));
      break;
    case SS_BLACKFRAME:
      FrameSolid(dc, rc, GetSysColor(COLOR_3DDKSHADOW));
      break;
    case SS_GRAYFRAME:
      FrameSolid(dc, rc, GetSysColor(COLOR_BTNSHADOW));
      break;
    case SS_WHITEFRAME:
      FrameSolid(dc, rc, GetSysColor(COLOR_WINDOW));
      break;
    case SS_ETCHEDHORZ:
      // An etched line is a 2-pixel strip along the top or left edge, shadow over highlight.
      FrameEdges(dc, RECT{rc.left, rc.top, rc.right, rc.top + 2}, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
      break;
    case SS_ETCHEDVERT:
      FrameEdges(dc, RECT{rc.left, rc.top, rc.left + 2, rc.bottom}, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
      break;
    case SS_ETCHEDFRAME: {
      FrameSolid(dc, rc, GetSysColor(COLOR_BTNSHADOW));
      RECT in = rc;
      InflateRectBy(&in, -1);
      FrameEdges(dc, in, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNHIGHLIGHT));
      break;
    }
    case SS_BITMAP:
      if (bg) FillRect(dc, &rc, bg);
      if (s) DrawBitmap(dc, static_cast<HBITMAP>(s->image), rc, style & SS_CENTERIMAGE);
      break;
    case SS_ICON:
      if (bg) FillRect(dc, &rc, bg);
      if (s) DrawIconImage(dc, static_cast<HICON>(s->image), rc);
      break;
    case SS_OWNERDRAW: {
      // The parent paints the whole control from this DRAWITEMSTRUCT.
      DRAWITEMSTRUCT dis{ODT_STATIC, static_cast<UINT>(GetDlgCtrlID(h)), 0, ODA_DRAWENTIRE, 0, h, dc, rc, 0};
      SendMessageW(GetParent(h), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
      break;
    }
    default: {
      if (bg) FillRect(dc, &rc, bg);
      RECT text = rc;
      // A sunken text label keeps its text 2 pixels clear of the edge, which is drawn last over
      // every kind.
      if (style & SS_SUNKEN) InflateRectBy(&text, -2);
      if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      SetBkMode(dc, TRANSPARENT);
      std::wstring t = TextOf(h);
      if (!t.empty()) DrawTextW(dc, t.c_str(), -1, &text, TextFormat(style));
    }
  }
  if (style & SS_SUNKEN) FrameEdges(dc, rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

HANDLE SetImage(HWND h, Static* s, HANDLE image) {
  HANDLE old = s->image;
  // When the old image is an owned bitmap, it is deleted here and null is returned. An image the
  // caller passed in is handed back for the caller to free. The new image is never owned.
  if (s->ownsImage && old) {
    if (Kind(h) == SS_BITMAP) DeleteObject(old);
    old = nullptr;
  }
  s->image = image;
  s->ownsImage = false;
  InvalidateRect(h, nullptr, TRUE);
  return old;
}

// A picture named in the template: a bitmap or icon of the resources.
void LoadTemplateImage(HWND h, Static* s, const CREATESTRUCTW* cs) {
  DWORD kind = static_cast<DWORD>(cs->style) & SS_TYPEMASK;
  if (!cs->lpszName || (kind != SS_BITMAP && kind != SS_ICON)) return;
  // An empty name string loads nothing; a resource number is passed through as it is.
  if (!IS_INTRESOURCE(cs->lpszName) && !cs->lpszName[0]) return;
  if (kind == SS_BITMAP) {
    s->image = LoadBitmapW(cs->hInstance, cs->lpszName);
    s->ownsImage = s->image != nullptr;
  } else {
    // A loaded icon is not marked as owned.
    s->image = LoadIconW(cs->hInstance, cs->lpszName);
  }
  (void)h;
}

}  // namespace

LRESULT CALLBACK StaticProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT common;
  if (HandleCommon(h, msg, wParam, lParam, Draw, &common)) return common;
  auto* s = State<Static>(h);
  switch (msg) {
    case WM_NCCREATE: {
      auto* st = Attach<Static>(h);
      auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      DWORD kind = static_cast<DWORD>(cs->style) & SS_TYPEMASK;
      if (kind == SS_BITMAP || kind == SS_ICON) {
        LoadTemplateImage(h, st, cs);
        // Returning without DefWindowProcW keeps the picture's name from being stored as window
        // text. Other kinds let the default procedure store their text.
        return TRUE;  // the name is an image's, not a text
      }
      return DefWindowProcW(h, msg, wParam, lParam);
    }
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_NCHITTEST:
      // Without SS_NOTIFY, clicks pass through to the window underneath.
      return (StyleOf(h) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_SETTEXT:
    case WM_ENABLE: {
      // The default procedure stores the text or state, and the repaint, with the background
      // erased, then shows it.
      LRESULT r = DefWindowProcW(h, msg, wParam, lParam);
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    case WM_LBUTTONDOWN:
      if (StyleOf(h) & SS_NOTIFY) NotifyParent(h, 0 /* STN_CLICKED */);
      return 0;
    case STM_SETIMAGE:
      if (!s) return 0;
      // An image whose type does not match the control's kind is refused with 0, and the current
      // image stays.
      if ((wParam == IMAGE_BITMAP && Kind(h) == SS_BITMAP) || (wParam == IMAGE_ICON && Kind(h) == SS_ICON))
        return reinterpret_cast<LRESULT>(SetImage(h, s, reinterpret_cast<HANDLE>(lParam)));
      return 0;
    case STM_GETIMAGE:
      return s ? reinterpret_cast<LRESULT>(s->image) : 0;
    case STM_SETICON:
      // STM_SETICON takes the icon from wParam, unlike STM_SETIMAGE.
      return s && Kind(h) == SS_ICON ? reinterpret_cast<LRESULT>(SetImage(h, s, reinterpret_cast<HANDLE>(wParam))) : 0;
    case STM_GETICON:
      return s && Kind(h) == SS_ICON ? reinterpret_cast<LRESULT>(s->image) : 0;
  }
  return DefWindowProcW(h, msg, wParam, lParam);
}

}  // namespace plat::ctl

// The instance is ignored. The bitmap is looked up among the program's RT_BITMAP resources and
// decoded, and any failure gives nullptr.
HBITMAP WINAPI LoadBitmapW(HINSTANCE, LPCWSTR name) {
  if (!name) return nullptr;
  const plat::BinaryResource* res = plat::FindBinaryResource(RT_BITMAP, name);
  if (!res) return nullptr;
  plat::Image img;
  if (!plat::DecodeImage(res->data, res->size, &img)) return nullptr;
  return plat::ctl::BitmapFromImage(img);
}

// Size and flag arguments are ignored, and types other than bitmap and icon give nullptr.
HANDLE WINAPI LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int, int, UINT) {
  if (type == IMAGE_BITMAP) return LoadBitmapW(instance, name);
  if (type == IMAGE_ICON) return LoadIconW(instance, name);
  return nullptr;
}
