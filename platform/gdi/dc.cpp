// Device contexts: creation and release, saved states, object selection,
// origins, modes and colours, and clip regions.
#include <algorithm>

#include "gdi/objects.h"
#include "gdi/window_lookup.h"

using namespace plat::gdi;

namespace {

// Runs f on the DC's state under its lock; `fail` when hdc is unknown.
template <typename R, typename F>
R WithDc(HDC hdc, R fail, F&& f) {
  // The DC is looked up before its lock is taken, and f runs with that lock held; its result is
  // passed back unchanged, and `fail` is returned without locking when the handle is unknown.
  DcPtr dc = FindDc(hdc);
  if (!dc) return fail;
  std::lock_guard<std::recursive_mutex> g(dc->lock);
  return f(*dc);
}

// Builds a DC of the given kind and registers it, returning the new handle.
HDC NewDcHandle(DcKind kind, HWND hwnd) { return AddDc(NewDc(kind, hwnd)); }

// The kind is checked first, so a caller can remove only the kinds it owns. Removal happens under
// the DC's lock, and the state is released only once RemoveDc has succeeded; when removal fails,
// nothing is released and the result is false.
bool Destroy(HDC hdc, bool (*allowed)(DcKind)) {
  DcPtr dc = FindDc(hdc);
  if (!dc || !allowed(dc->kind)) return false;
  std::lock_guard<std::recursive_mutex> g(dc->lock);
  if (!RemoveDc(hdc)) return false;
  ReleaseDcState(*dc, hdc);
  return true;
}

// Only the bitmap slots are compared: the current state and every saved state. A bitmap is given
// up by this DC only when none of them still holds it.
bool StateHolds(const Dc& dc, const Obj* o) {
  if (dc.state.bitmap.get() == o) return true;
  for (const DcState& s : dc.saved) {
    if (s.bitmap.get() == o) return true;
  }
  return false;
}

// next must not be null. Its count rises before the old one falls, so putting an object back into
// the slot that already holds it leaves its count unchanged.
void Swap(ObjPtr& slot, const ObjPtr& next) {
  ++next->uses;
  if (slot) --slot->uses;
  slot = next;
}

}  // namespace

namespace plat {

// The area, if given, is stored with the DC and limits drawing to it; Canvas::ComposeClip moves it
// by the window's origin, so it is given in client coordinates. A null area leaves the whole
// window drawable.
HDC CreatePaintDC(HWND hwnd, const gdi::Region* area) {
  if (!WindowIsDrawable(hwnd)) return nullptr;
  DcPtr dc = NewDc(DcKind::Paint, hwnd);
  if (area) {
    dc->hasPaintArea = true;
    dc->paintArea = *area;
  }
  return AddDc(std::move(dc));
}

// Only paint DCs are destroyed here; a handle of any other kind is left alone.
void ReleasePaintDC(HDC hdc) {
  Destroy(hdc, [](DcKind k) { return k == DcKind::Paint; });
}

// The target is fixed when the DC is made, so drawing goes to `surface` at `origin`, within
// `clip`, and no window is looked up.
HDC CreateSurfaceDC(Surface* surface, POINT origin, RECT clip) {
  if (!surface) return nullptr;
  DcPtr dc = NewDc(DcKind::Surface, nullptr);
  dc->fixedTarget = WindowTarget{surface, origin, clip};
  return AddDc(std::move(dc));
}

}  // namespace plat

// An Info DC has no surface, so a canvas opened on it fails and drawing on the screen DC does
// nothing.
HDC WINAPI GetDC(HWND hWnd) {
  if (!hWnd) return NewDcHandle(DcKind::Info, nullptr);  // the screen: measuring only
  if (!plat::WindowIsDrawable(hWnd)) return nullptr;
  return NewDcHandle(DcKind::Window, hWnd);
}

int WINAPI ReleaseDC(HWND hWnd, HDC hDC) {
  // The window handle is not checked: the DC alone says what to release.
  (void)hWnd;
  // Window and Info DCs only; 1 on success, 0 otherwise.
  return Destroy(hDC, [](DcKind k) { return k == DcKind::Window || k == DcKind::Info; }) ? 1 : 0;
}

// hdc is only checked to exist. The new memory DC has no bitmap, so drawing on it fails until a
// bitmap is selected into it.
HDC WINAPI CreateCompatibleDC(HDC hdc) {
  if (hdc && !FindDc(hdc)) return nullptr;
  return NewDcHandle(DcKind::Memory, nullptr);
}

// Paint and window DCs are refused here; they go through ReleasePaintDC and ReleaseDC.
BOOL WINAPI DeleteDC(HDC hdc) {
  return Destroy(hdc, [](DcKind k) { return k == DcKind::Memory || k == DcKind::Info || k == DcKind::Surface; })
             ? TRUE
             : FALSE;
}

// The saved copy holds each selected object too, so each count rises by one. The result is the new
// depth (1 after the first save), or 0 for an unknown DC.
int WINAPI SaveDC(HDC hdc) {
  return WithDc(hdc, 0, [](Dc& dc) {
    DcState& s = dc.state;
    for (const ObjPtr& o : {s.pen, s.brush, s.font, s.bitmap}) {
      if (o) ++o->uses;
    }
    dc.saved.push_back(s);
    return static_cast<int>(dc.saved.size());
  });
}

BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC) {
  return WithDc(hdc, FALSE, [&](Dc& dc) -> BOOL {
    int n = static_cast<int>(dc.saved.size());
    // A negative level counts back from the newest save: with three saved, -1 gives 3 and -3 gives
    // 1, while -4 and 0 give levels out of range and fail.
    int level = nSavedDC < 0 ? n + 1 + nSavedDC : nSavedDC;
    if (level < 1 || level > n) return FALSE;
    // The states above `level` and the current one go; the state saved at
    // `level` becomes current (its references were counted when saved).
    std::vector<DcState> gone(std::make_move_iterator(dc.saved.begin() + level),
                              std::make_move_iterator(dc.saved.end()));
    // The current state goes with the discarded ones, so its references are dropped as well.
    gone.push_back(std::move(dc.state));
    dc.state = std::move(dc.saved[level - 1]);
    // Drops the moved-from entries from `level` up, so the restored state is no longer also on the
    // stack.
    dc.saved.resize(level - 1);
    HDC self = hdc;
    for (DcState& s : gone) {
      for (ObjPtr* o : {&s.pen, &s.brush, &s.font, &s.bitmap}) {
        if (*o) --(*o)->uses;
      }
      // StateHolds runs after the restored state is in place, so a bitmap that is still selected
      // in it or in a remaining save keeps its claim.
      if (s.bitmap && !StateHolds(dc, s.bitmap.get())) ReleaseBitmap(*s.bitmap, self);
    }
    return TRUE;
  });
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
  ObjPtr o = FindObject(h);
  if (!o) return nullptr;
  // A region is a clip, not a selection: the region's complexity comes back cast to a handle, or
  // HGDI_ERROR.
  if (o->kind == ObjKind::Region) {
    int r = SelectClipRgn(hdc, static_cast<HRGN>(h));
    return r == ERROR ? HGDI_ERROR : reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(r));
  }
  return WithDc(hdc, static_cast<HGDIOBJ>(nullptr), [&](Dc& dc) -> HGDIOBJ {
    DcState& s = dc.state;
    ObjPtr* slot = nullptr;
    switch (o->kind) {
      case ObjKind::Pen: slot = &s.pen; break;
      case ObjKind::Brush: slot = &s.brush; break;
      case ObjKind::Font: slot = &s.font; break;
      case ObjKind::Bitmap:
        // A bitmap goes only into a memory DC, and into one DC at a time.
        if (dc.kind != DcKind::Memory || !ClaimBitmap(*o, hdc)) return nullptr;
        slot = &s.bitmap;
        break;
      case ObjKind::Region: return nullptr;
    }
    // The old object is kept to return its handle. Its bitmap claim is dropped only when it
    // differs from the new one and no saved state holds it, so reselecting the same bitmap keeps
    // the claim.
    ObjPtr old = *slot;
    Swap(*slot, o);
    if (o->kind == ObjKind::Bitmap && old && old != o && !StateHolds(dc, old.get())) ReleaseBitmap(*old, hdc);
    return old ? HandleOf(old.get()) : nullptr;
  });
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type) {
  return WithDc(hdc, static_cast<HGDIOBJ>(nullptr), [&](Dc& dc) -> HGDIOBJ {
    switch (type) {
      case OBJ_PEN: return HandleOf(dc.state.pen.get());
      case OBJ_BRUSH: return HandleOf(dc.state.brush.get());
      case OBJ_FONT: return HandleOf(dc.state.font.get());
      case OBJ_BITMAP: return HandleOf(dc.state.bitmap.get());
      // Unknown object types give null.
      default: return nullptr;
    }
  });
}

// old receives the value from before the change. With offset set, the pair is added: viewport
// origin (10, 5) moved by (3, -2) becomes (13, 3).
static BOOL SetPoint(HDC hdc, POINT DcState::*field, int x, int y, LPPOINT old, bool offset) {
  return WithDc(hdc, FALSE, [&](Dc& dc) {
    POINT& p = dc.state.*field;
    if (old) *old = p;
    p = offset ? POINT{p.x + x, p.y + y} : POINT{x, y};
    return TRUE;
  });
}

static BOOL GetPoint(HDC hdc, POINT DcState::*field, LPPOINT out) {
  return WithDc(hdc, FALSE, [&](Dc& dc) {
    if (out) *out = dc.state.*field;
    return TRUE;
  });
}

BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return SetPoint(hdc, &DcState::viewportOrg, x, y, lppt, false);
}
BOOL WINAPI OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return SetPoint(hdc, &DcState::viewportOrg, x, y, lppt, true);
}
BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT lppt) { return GetPoint(hdc, &DcState::viewportOrg, lppt); }
BOOL WINAPI SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return SetPoint(hdc, &DcState::windowOrg, x, y, lppt, false);
}
BOOL WINAPI GetWindowOrgEx(HDC hdc, LPPOINT lppt) { return GetPoint(hdc, &DcState::windowOrg, lppt); }
BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return SetPoint(hdc, &DcState::pos, x, y, lppt, false);
}
BOOL WINAPI GetCurrentPositionEx(HDC hdc, LPPOINT lppt) { return GetPoint(hdc, &DcState::pos, lppt); }

int WINAPI SetMapMode(HDC hdc, int mode) {
  // Only the text mapping mode (one logical unit per pixel) is provided.
  return WithDc(hdc, 0, [&](Dc&) { return mode == MM_TEXT ? MM_TEXT : 0; });
}

// Returns the previous value; the new one is converted to the field's type.
template <typename T, typename V>
static T SetField(HDC hdc, T DcState::*field, V value, T fail) {
  return WithDc(hdc, fail, [&](Dc& dc) {
    T old = dc.state.*field;
    dc.state.*field = static_cast<T>(value);
    return old;
  });
}

template <typename T>
static T GetField(HDC hdc, T DcState::*field, T fail) {
  return WithDc(hdc, fail, [&](Dc& dc) { return dc.state.*field; });
}

int WINAPI SetPolyFillMode(HDC hdc, int mode) {
  // Any other mode gives 0 and leaves the DC untouched.
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return SetField(hdc, &DcState::polyFillMode, mode, 0);
}
int WINAPI GetPolyFillMode(HDC hdc) { return GetField(hdc, &DcState::polyFillMode, 0); }
COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
  // Only the low 24 bits are kept: 0x01FF0000 is stored as 0xFF0000.
  return SetField(hdc, &DcState::textColor, color & 0xFFFFFF, CLR_INVALID);
}
COLORREF WINAPI GetTextColor(HDC hdc) { return GetField(hdc, &DcState::textColor, CLR_INVALID); }
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
  return SetField(hdc, &DcState::bkColor, color & 0xFFFFFF, CLR_INVALID);
}
COLORREF WINAPI GetBkColor(HDC hdc) { return GetField(hdc, &DcState::bkColor, CLR_INVALID); }
int WINAPI SetBkMode(HDC hdc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return SetField(hdc, &DcState::bkMode, mode, 0);
}
int WINAPI GetBkMode(HDC hdc) { return GetField(hdc, &DcState::bkMode, 0); }
// The alignment flags are stored without being checked.
UINT WINAPI SetTextAlign(HDC hdc, UINT align) { return SetField(hdc, &DcState::textAlign, align, GDI_ERROR); }
UINT WINAPI GetTextAlign(HDC hdc) { return GetField(hdc, &DcState::textAlign, GDI_ERROR); }

// ---------------------------------------------------------------------------
// Clipping. The clip region is kept in device coordinates, as given.

static int ClipResult(const Dc& dc) { return dc.state.hasClip ? dc.state.clip.Complexity() : SIMPLEREGION; }

// A null hrgn removes the clip, and the result is SIMPLEREGION. A handle that is not a region
// fails before the DC is touched. The region is taken in device coordinates; the origins are not
// applied.
int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn) {
  ObjPtr r;
  if (hrgn) {
    r = FindObject(hrgn, ObjKind::Region);
    if (!r) return ERROR;
  }
  return WithDc(hdc, ERROR, [&](Dc& dc) {
    dc.state.hasClip = r != nullptr;
    dc.state.clip = r ? r->region : Region();
    return ClipResult(dc);
  });
}

// The DC's current clip in device coordinates, unbounded when none is set.
static Region CurrentClip(const Dc& dc) {
  if (dc.state.hasClip) return dc.state.clip;
  // This stands for no clip, so IntersectClipRect yields just the rectangle and ExcludeClipRect
  // yields everything but it.
  return Region::FromRect(-(1 << 30), -(1 << 30), 1 << 30, 1 << 30);
}

static int ClipWithRect(HDC hdc, int left, int top, int right, int bottom, int mode) {
  return WithDc(hdc, ERROR, [&](Dc& dc) {
    const DcState& s = dc.state;
    auto shift = [](long long a, long long b) {
      return static_cast<int>(std::clamp<long long>(a - b, -(1LL << 30), 1LL << 30));
    };
    Region r = Region::FromRect(left, top, right, bottom);
    // The rectangle is logical; moving it by viewport origin less window origin puts it in device
    // coordinates. With the window origin at (100, 0), the box (100, 0, 200, 50) becomes (0, 0,
    // 100, 50). The shift is clamped to ±2^30.
    r.Offset(shift(s.viewportOrg.x, s.windowOrg.x), shift(s.viewportOrg.y, s.windowOrg.y));
    dc.state.clip = Region::Combine(CurrentClip(dc), r, mode);
    // After either call the DC has a clip of its own, even when the combination left it empty.
    dc.state.hasClip = true;
    return ClipResult(dc);
  });
}

int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return ClipWithRect(hdc, left, top, right, bottom, RGN_AND);
}

int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return ClipWithRect(hdc, left, top, right, bottom, RGN_DIFF);
}
