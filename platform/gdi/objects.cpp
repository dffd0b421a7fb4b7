// The handle table, stock objects and the object calls of the API.
#include "gdi/objects.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <unordered_map>


namespace plat::gdi {

namespace {

// One mutex guards both maps and the counter. Objects and DCs draw from the same counter, so no
// object handle ever equals a DC handle, which GetObjectType relies on.
struct Table {
  std::mutex lock;
  std::unordered_map<uintptr_t, ObjPtr> objects;
  std::unordered_map<uintptr_t, DcPtr> dcs;
  // Handles start far above the small integers FillRect takes as system
  // colours, and step by 16 so that a handle is never mistaken for another.
  uintptr_t next = 0x10000;
};

Table& TheTable() {
  static Table* table = new Table;  // lives until exit; drawing may run during exit
  return *table;
}

// Widths below 1 become 1. The colour is cut to its low 24 bits, so 0x01FF0000 is stored as
// 0xFF0000.
ObjPtr MakePen(int style, int width, COLORREF c) {
  auto o = std::make_shared<Obj>(ObjKind::Pen);
  o->style = style;
  o->width = width < 1 ? 1 : width;
  o->color = c & 0xFFFFFF;
  return o;
}

ObjPtr MakeBrush(int style, COLORREF c) {
  auto o = std::make_shared<Obj>(ObjKind::Brush);
  o->style = style;
  o->color = c & 0xFFFFFF;
  return o;
}

ObjPtr MakeFont(const LOGFONTW& lf) {
  auto o = std::make_shared<Obj>(ObjKind::Font);
  o->logfont = lf;
  // The last face-name character is forced to 0, so the name is always terminated, even if the
  // caller's array was full.
  o->logfont.lfFaceName[LF_FACESIZE - 1] = 0;
  return o;
}

// The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the name stays
// terminated.
LOGFONTW StockLogFont(int height, int weight, const wchar_t* face) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// Slots indexed by the stock-object constants, with unused slots left null. Also held: the 1×1
// bitmap every new memory DC starts with, and one brush per system colour index.
struct Stock {
  ObjPtr objects[20];
  ObjPtr defaultBitmap;
  ObjPtr sysBrushes[31];
};

Stock& TheStock();

}  // namespace

// Under the table lock: a new handle for `value` in `map`.
template <typename Map>
uintptr_t Insert(Table& t, Map& map, typename Map::mapped_type value) {
  // The caller must hold the table lock. The handle is taken and the counter moved on before the
  // entry is stored.
  uintptr_t h = t.next;
  t.next += 16;
  map[h] = std::move(value);
  return h;
}

// Takes the table lock itself, so callers must not hold it. The shared pointer returned keeps the
// object alive even if its handle is erased afterwards. An unknown handle gives nullptr.
template <typename Map>
typename Map::mapped_type Lookup(Map& map, const void* h) {
  std::lock_guard<std::mutex> g(TheTable().lock);
  auto it = map.find(reinterpret_cast<uintptr_t>(h));
  return it == map.end() ? nullptr : it->second;
}

HGDIOBJ AddObject(ObjPtr obj) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> g(t.lock);
  Obj* key = obj.get();
  uintptr_t h = Insert(t, t.objects, std::move(obj));
  // The handle is stored while the lock is still held. The release store pairs with the acquire
  // load in HandleOf, so another thread that reads the handle sees it set.
  key->handle.store(h, std::memory_order_release);
  return reinterpret_cast<HGDIOBJ>(h);
}

ObjPtr FindObject(HGDIOBJ h) { return Lookup(TheTable().objects, h); }

ObjPtr FindObject(HGDIOBJ h, ObjKind kind) {
  ObjPtr o = FindObject(h);
  return o && o->kind == kind ? o : nullptr;
}

// Yields null once DeleteObject has zeroed the stored handle.
HGDIOBJ HandleOf(const Obj* obj) {
  return obj ? reinterpret_cast<HGDIOBJ>(obj->handle.load(std::memory_order_acquire)) : nullptr;
}

HDC AddDc(DcPtr dc) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> g(t.lock);
  return reinterpret_cast<HDC>(Insert(t, t.dcs, std::move(dc)));
}

DcPtr FindDc(HDC h) { return Lookup(TheTable().dcs, h); }

bool RemoveDc(HDC h) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> g(t.lock);
  // Returns whether the handle existed. The DC's selected objects are released separately by
  // ReleaseDcState.
  return t.dcs.erase(reinterpret_cast<uintptr_t>(h)) > 0;
}

// A bitmap can be selected into only one DC at a time; selecting it again into the same DC
// succeeds. Stock bitmaps are shared by every memory DC and are never claimed.
bool ClaimBitmap(Obj& bitmap, HDC dc) {
  if (bitmap.stock) return true;
  Table& t = TheTable();
  std::lock_guard<std::mutex> g(t.lock);
  if (bitmap.selectedIn && bitmap.selectedIn != dc) return false;
  bitmap.selectedIn = dc;
  return true;
}

void ReleaseBitmap(Obj& bitmap, HDC dc) {
  if (bitmap.stock) return;
  Table& t = TheTable();
  std::lock_guard<std::mutex> g(t.lock);
  // Only the DC that claimed the bitmap can release it; a release from any other DC is ignored.
  if (bitmap.selectedIn == dc) bitmap.selectedIn = nullptr;
}

namespace {

Stock& TheStock() {
  // Built once on first use. The default bitmap gets a handle first, then the filled stock slots
  // in index order, then the 31 system brushes. Each is marked stock so that DeleteObject refuses
  // it.
  static Stock* stock = [] {
    auto* s = new Stock;
    s->objects[WHITE_BRUSH] = MakeBrush(BS_SOLID, RGB(255, 255, 255));
    s->objects[LTGRAY_BRUSH] = MakeBrush(BS_SOLID, RGB(192, 192, 192));
    s->objects[GRAY_BRUSH] = MakeBrush(BS_SOLID, RGB(128, 128, 128));
    s->objects[DKGRAY_BRUSH] = MakeBrush(BS_SOLID, RGB(64, 64, 64));
    s->objects[BLACK_BRUSH] = MakeBrush(BS_SOLID, RGB(0, 0, 0));
    s->objects[NULL_BRUSH] = MakeBrush(BS_NULL, 0);
    s->objects[WHITE_PEN] = MakePen(PS_SOLID, 1, RGB(255, 255, 255));
    s->objects[BLACK_PEN] = MakePen(PS_SOLID, 1, RGB(0, 0, 0));
    s->objects[NULL_PEN] = MakePen(PS_NULL, 1, 0);
    s->objects[OEM_FIXED_FONT] = MakeFont(StockLogFont(16, FW_NORMAL, L"Terminal"));
    s->objects[ANSI_FIXED_FONT] = MakeFont(StockLogFont(16, FW_NORMAL, L"Courier"));
    s->objects[ANSI_VAR_FONT] = MakeFont(StockLogFont(13, FW_NORMAL, L"MS Sans Serif"));
    s->objects[SYSTEM_FONT] = MakeFont(StockLogFont(16, FW_BOLD, L"System"));
    s->objects[DEVICE_DEFAULT_FONT] = MakeFont(StockLogFont(16, FW_BOLD, L"System"));
    s->objects[SYSTEM_FIXED_FONT] = MakeFont(StockLogFont(16, FW_NORMAL, L"Fixedsys"));
    s->objects[DEFAULT_GUI_FONT] = MakeFont(StockLogFont(-11, FW_NORMAL, L"MS Shell Dlg"));
    s->objects[DC_BRUSH] = MakeBrush(BS_SOLID, RGB(255, 255, 255));
    s->objects[DC_PEN] = MakePen(PS_SOLID, 1, RGB(0, 0, 0));
    s->defaultBitmap = std::make_shared<Obj>(ObjKind::Bitmap);
    s->defaultBitmap->surface = std::make_shared<plat::Surface>();
    s->defaultBitmap->surface->Resize(1, 1, 0);
    s->defaultBitmap->stock = true;
    AddObject(s->defaultBitmap);
    for (ObjPtr& o : s->objects) {
      if (!o) continue;
      o->stock = true;
      AddObject(o);
    }
    for (int i = 0; i < 31; ++i) {
      // The system brushes take their colours from GetSysColor when the stock is built.
      s->sysBrushes[i] = MakeBrush(BS_SOLID, GetSysColor(i));
      s->sysBrushes[i]->stock = true;
      AddObject(s->sysBrushes[i]);
    }
    return s;
  }();
  return *stock;
}

}  // namespace

ObjPtr StockObject(int index) {
  // Out-of-range indices and slots the stock leaves empty both give null.
  if (index < 0 || index >= 20) return nullptr;
  return TheStock().objects[index];
}

// A new DC selects the black pen, white brush and system font. Memory DCs also select the shared
// default bitmap, while other DCs have none. Each selected object's `uses` count is raised, so
// DeleteObject refuses it while it is selected.
DcPtr NewDc(DcKind kind, HWND hwnd) {
  auto dc = std::make_shared<Dc>(kind);
  dc->hwnd = hwnd;
  DcState& s = dc->state;
  s.pen = StockObject(BLACK_PEN);
  s.brush = StockObject(WHITE_BRUSH);
  s.font = StockObject(SYSTEM_FONT);
  if (kind == DcKind::Memory) s.bitmap = TheStock().defaultBitmap;
  for (const ObjPtr& o : {s.pen, s.brush, s.font, s.bitmap}) {
    if (o) ++o->uses;
  }
  return dc;
}

// Use counts drop once per state that holds the object, current or saved, matching one increment
// per selection. Bitmap claims held by this handle are then released, and the saved states are
// discarded.
void ReleaseDcState(Dc& dc, HDC handle) {
  auto drop = [&](DcState& s) {
    for (ObjPtr* o : {&s.pen, &s.brush, &s.font, &s.bitmap}) {
      if (*o) --(*o)->uses;
    }
  };
  drop(dc.state);
  for (DcState& s : dc.saved) drop(s);
  if (dc.state.bitmap) ReleaseBitmap(*dc.state.bitmap, handle);
  for (DcState& s : dc.saved) {
    if (s.bitmap) ReleaseBitmap(*s.bitmap, handle);
  }
  dc.saved.clear();
}

bool BrushColour(HBRUSH hbr, COLORREF* colour, bool* hollow) {
  *hollow = false;
  uintptr_t v = reinterpret_cast<uintptr_t>(hbr);
  if (v >= 1 && v <= 31) {
    *colour = GetSysColor(static_cast<int>(v - 1));
    return true;
  }
  ObjPtr b = FindObject(hbr, ObjKind::Brush);
  if (!b) return false;
  *hollow = b->style == BS_NULL;
  *colour = b->color;
  return true;
}

}  // namespace plat::gdi

using namespace plat::gdi;

HGDIOBJ WINAPI GetStockObject(int i) {
  ObjPtr o = StockObject(i);
  return o ? HandleOf(o.get()) : nullptr;
}

DWORD WINAPI GetSysColor(int nIndex) {
  // The colours of a standard Windows desktop theme.
  static const COLORREF kColours[31] = {
      RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
      RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
      RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
      RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
      RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
      RGB(181, 181, 181), RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(51, 153, 255),
      RGB(240, 240, 240)};
  // An index outside 0..30 gives 0 (black).
  if (nIndex < 0 || nIndex >= 31) return 0;
  return kColours[nIndex];
}

HBRUSH WINAPI GetSysColorBrush(int nIndex) {
  if (nIndex < 0 || nIndex >= 31) return nullptr;
  // These are the stock system brushes, so DeleteObject refuses them.
  return static_cast<HBRUSH>(HandleOf(TheStock().sysBrushes[nIndex].get()));
}

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color) {
  // Only styles from PS_SOLID to PS_INSIDEFRAME are accepted; anything else gives a null handle.
  if (iStyle < PS_SOLID || iStyle > PS_INSIDEFRAME) return nullptr;
  // Styled pens are drawn solid: the program draws only solid lines.
  return static_cast<HPEN>(AddObject(MakePen(iStyle, cWidth, color)));
}

HPEN WINAPI CreatePenIndirect(const LOGPEN* plpen) {
  if (!plpen) return nullptr;
  // Only the x part of the pen width is used.
  return CreatePen(static_cast<int>(plpen->lopnStyle), plpen->lopnWidth.x, plpen->lopnColor);
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  return static_cast<HBRUSH>(AddObject(MakeBrush(BS_SOLID, color)));
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* plbrush) {
  if (!plbrush) return nullptr;
  // Every style other than BS_NULL is stored as a solid brush of `lbColor`; hatch data is dropped.
  int style = plbrush->lbStyle == BS_NULL ? BS_NULL : BS_SOLID;
  return static_cast<HBRUSH>(AddObject(MakeBrush(style, plbrush->lbColor)));
}

HFONT WINAPI CreateFontIndirectW(const LOGFONTW* lplf) {
  if (!lplf) return nullptr;
  return static_cast<HFONT>(AddObject(MakeFont(*lplf)));
}

HFONT WINAPI CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                         DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision,
                         DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily, LPCWSTR pszFaceName) {
  LOGFONTW lf{};
  lf.lfHeight = cHeight;
  lf.lfWidth = cWidth;
  lf.lfEscapement = cEscapement;
  lf.lfOrientation = cOrientation;
  lf.lfWeight = cWeight;
  lf.lfItalic = bItalic ? 1 : 0;
  lf.lfUnderline = bUnderline ? 1 : 0;
  lf.lfStrikeOut = bStrikeOut ? 1 : 0;
  lf.lfCharSet = static_cast<BYTE>(iCharSet);
  lf.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
  lf.lfQuality = static_cast<BYTE>(iQuality);
  lf.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
  // At most LF_FACESIZE - 1 characters are copied. A null name leaves the face name empty.
  if (pszFaceName) std::wcsncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}

static HBITMAP NewBitmap(int w, int h) {
  // Guard against absurd sizes: a bitmap larger than 16384 on a side or
  // 64 M pixels is refused, as the real system refuses what it cannot hold.
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384 || static_cast<long long>(w) * h > (1LL << 26)) return nullptr;
  auto o = std::make_shared<Obj>(ObjKind::Bitmap);
  o->surface = std::make_shared<plat::Surface>();
  o->surface->Resize(w, h, 0);
  return static_cast<HBITMAP>(AddObject(std::move(o)));
}

HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection,
                                DWORD) {
  if (ppvBits) *ppvBits = nullptr;
  if (!pbmi || usage != DIB_RGB_COLORS || hSection) return nullptr;
  const BITMAPINFOHEADER& h = pbmi->bmiHeader;
  // Bottom-up rows would need the surface turned over: only the top-down
  // 32-bit layout, which is the surface's own, is made.
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biBitCount != 32 || h.biPlanes != 1 || h.biCompression != BI_RGB ||
      h.biHeight >= 0 || h.biHeight == INT32_MIN)
    return nullptr;
  // A null DC is allowed; a DC handle that is not in the table fails the call.
  if (hdc && !FindDc(hdc)) return nullptr;
  HBITMAP bitmap = NewBitmap(h.biWidth, -h.biHeight);
  if (!bitmap) return nullptr;
  ObjPtr o = FindObject(bitmap, ObjKind::Bitmap);
  o->dibSection = true;
  // The caller gets a pointer into the surface's own pixels, so its writes show directly in the
  // bitmap.
  if (ppvBits) *ppvBits = o->surface->pixels.data();
  return bitmap;
}

BOOL WINAPI GdiFlush() { return TRUE; }

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  // A known DC or none gives the same kind of surface: only the size matters.
  if (hdc && !FindDc(hdc)) return nullptr;  // no DC means the screen's format
  return NewBitmap(cx, cy);
}

HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits) {
  HBITMAP h = NewBitmap(nWidth, nHeight);
  // Without bits the bitmap stays as NewBitmap made it.
  if (!h || !lpBits) return h;
  ObjPtr o = FindObject(h, ObjKind::Bitmap);
  plat::Surface& s = *o->surface;
  const BYTE* bits = static_cast<const BYTE*>(lpBits);
  if (nPlanes == 1 && nBitCount == 32) {
    // 32-bit rows are copied whole and the top byte of each pixel is cleared.
    std::memcpy(s.pixels.data(), bits, s.pixels.size() * 4);
    for (uint32_t& p : s.pixels) p &= 0xFFFFFF;
  } else if (nPlanes == 1 && nBitCount == 1) {
    // Monochrome rows are padded to 16 bits; a set bit is white.
    int stride = ((nWidth + 15) / 16) * 2;
    for (int y = 0; y < nHeight; ++y) {
      for (int x = 0; x < nWidth; ++x) {
        bool set = bits[y * stride + x / 8] & (0x80 >> (x % 8));
        s.pixels[static_cast<size_t>(y) * nWidth + x] = set ? 0xFFFFFF : 0;
      }
    }
  }
  return h;
}

BOOL WINAPI DeleteObject(HGDIOBJ ho) {
  ObjPtr o = FindObject(ho);
  // Refused for unknown handles, stock objects, objects still selected into a DC, and bitmaps
  // claimed by a DC.
  if (!o || o->stock) return FALSE;
  if (o->uses.load() > 0) return FALSE;  // still selected into a device context
  Table& t = TheTable();
  std::lock_guard<std::mutex> g(t.lock);
  if (o->kind == ObjKind::Bitmap && o->selectedIn) return FALSE;
  // Erasing the handle does not free the object while other shared pointers hold it; its stored
  // handle is zeroed so HandleOf reports null.
  t.objects.erase(reinterpret_cast<uintptr_t>(ho));
  o->handle.store(0, std::memory_order_release);
  return TRUE;
}

DWORD WINAPI GetObjectType(HGDIOBJ h) {
  // DC handles are checked first, which is possible because objects and DCs never share a handle
  // value.
  if (FindDc(static_cast<HDC>(h))) {
    DcPtr dc = FindDc(static_cast<HDC>(h));
    return dc->kind == DcKind::Memory ? OBJ_MEMDC : OBJ_DC;
  }
  ObjPtr o = FindObject(h);
  if (!o) return 0;
  switch (o->kind) {
    case ObjKind::Pen: return OBJ_PEN;
    case ObjKind::Brush: return OBJ_BRUSH;
    case ObjKind::Font: return OBJ_FONT;
    case ObjKind::Bitmap: return OBJ_BITMAP;
    case ObjKind::Region: return OBJ_REGION;
  }
  return 0;
}

template <typename T>
static int CopyOut(const T& v, int c, LPVOID pv) {
  // A null buffer asks for the size needed, and a non-positive size copies nothing. A smaller
  // buffer gets a truncated copy: 8 bytes of a 16-byte LOGPEN.
  if (!pv) return static_cast<int>(sizeof(T));
  if (c <= 0) return 0;
  size_t n = std::min(static_cast<size_t>(c), sizeof(T));
  std::memcpy(pv, &v, n);
  return static_cast<int>(n);
}

int WINAPI GetObjectW(HANDLE h, int c, LPVOID pv) {
  ObjPtr o = FindObject(h);
  if (!o) return 0;
  switch (o->kind) {
    case ObjKind::Pen: {
      // The pen width is reported in the x part of the point.
      LOGPEN lp{static_cast<UINT>(o->style), POINT{o->width, 0}, o->color};
      return CopyOut(lp, c, pv);
    }
    case ObjKind::Brush: {
      LOGBRUSH lb{static_cast<UINT>(o->style), o->color, 0};
      return CopyOut(lb, c, pv);
    }
    case ObjKind::Font: return CopyOut(o->logfont, c, pv);
    case ObjKind::Bitmap: {
      // The bitmap is reported as 32-bit with 4 bytes per pixel. Only DIB sections expose their
      // pixel pointer, and regions report 0.
      std::lock_guard<std::recursive_mutex> g(o->surface->lock);
      BITMAP bm{0, o->surface->width, o->surface->height, o->surface->width * 4, 1, 32,
                o->dibSection ? o->surface->pixels.data() : nullptr};
      return CopyOut(bm, c, pv);
    }
    case ObjKind::Region: return 0;
  }
  return 0;
}
