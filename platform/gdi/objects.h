// GDI objects and device contexts as the drawing code sees them.
//
// Handles index a table; a handle value is never reused, so a stale handle
// from another thread finds nothing rather than someone else's object.
// Lookups return shared pointers: an object deleted on one thread stays
// alive until a drawing call of another thread that already holds it ends.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "gdi/region.h"
#include "internal/surface.h"
#include "internal/window_target.h"

namespace plat::gdi {

enum class ObjKind { Pen, Brush, Font, Bitmap, Region };

struct Obj {
  ObjKind kind;
  bool stock = false;
  // Its handle while it is in the table, 0 once deleted.
  std::atomic<uintptr_t> handle{0};
  // Number of device-context states (current or saved) that hold it.
  std::atomic<int> uses{0};
  // Pen and brush
  int style = 0;  // PS_* or BS_*
  int width = 1;
  COLORREF color = 0;
  // Font
  LOGFONTW logfont{};
  // Bitmap (surface shared with the DC it is selected into)
  std::shared_ptr<Surface> surface;
  bool dibSection = false;  // its pixels are the program's to reach (never resized)
  HDC selectedIn = nullptr;  // guarded by the table lock
  // Region
  Region region;

  explicit Obj(ObjKind k) : kind(k) {}
};
using ObjPtr = std::shared_ptr<Obj>;

// Surface: a DC the window system makes on a surface of its own (a caption,
// the composed screen), with its target fixed at creation.
enum class DcKind { Window, Paint, Memory, Info, Surface };

struct DcState {
  ObjPtr pen, brush, font, bitmap;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int polyFillMode = ALTERNATE;
  POINT pos{};
  POINT viewportOrg{};
  POINT windowOrg{};
  bool hasClip = false;
  Region clip;  // device coordinates
};

struct ComposedClip;  // canvas.h

struct Dc {
  DcKind kind;
  HWND hwnd = nullptr;
  WindowTarget fixedTarget;  // for DcKind::Surface
  // A paint DC draws only inside the update region it was made for (client
  // coordinates), whatever clip the program selects.
  bool hasPaintArea = false;
  Region paintArea;
  // One thread draws with a DC at a time; the lock makes a second one wait
  // instead of tearing its state.
  std::recursive_mutex lock;
  DcState state;
  std::vector<DcState> saved;
  // The clip the last drawing call worked out, reused while what it was
  // worked out from stays the same.
  std::shared_ptr<const ComposedClip> lastClip;
  explicit Dc(DcKind k) : kind(k) {}
};
using DcPtr = std::shared_ptr<Dc>;

HGDIOBJ AddObject(ObjPtr obj);
ObjPtr FindObject(HGDIOBJ h);
ObjPtr FindObject(HGDIOBJ h, ObjKind kind);
HGDIOBJ HandleOf(const Obj* obj);
ObjPtr StockObject(int index);

HDC AddDc(DcPtr dc);
DcPtr FindDc(HDC h);
bool RemoveDc(HDC h);

// Tries to make `dc` the one DC a bitmap is selected into.
bool ClaimBitmap(Obj& bitmap, HDC dc);
void ReleaseBitmap(Obj& bitmap, HDC dc);

// A new DC of the given kind with the default objects selected.
DcPtr NewDc(DcKind kind, HWND hwnd);
// Drops the references a DC's states hold (before the DC goes).
void ReleaseDcState(Dc& dc, HDC handle);

// Colour conversions between COLORREF (0x00BBGGRR) and pixels (0x00RRGGBB).
inline uint32_t ToPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
inline COLORREF ToColorRef(uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); }

// The brush FillRect and friends accept: a brush handle or a system colour
// index + 1. False for a null or unknown brush. `hollow` is set for a null
// brush.
bool BrushColour(HBRUSH hbr, COLORREF* colour, bool* hollow);

}  // namespace plat::gdi
