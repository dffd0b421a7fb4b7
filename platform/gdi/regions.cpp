// Region objects of the API.
#include <algorithm>

#include "gdi/objects.h"
#include "gdi/raster.h"

using namespace plat::gdi;

static HRGN NewRegion(Region&& r) {
  auto o = std::make_shared<Obj>(ObjKind::Region);
  o->region = std::move(r);
  return static_cast<HRGN>(AddObject(std::move(o)));
}

// Curved regions are built row by row; rows further out than any surface
// can be placed are left out, so a huge ellipse costs no more than a screen.
static Region RoundRegion(int x1, int y1, int x2, int y2, double rx, double ry) {
  Region::Builder b;
  const RECT reach{-(1 << 15), -(1 << 15), 1 << 15, 1 << 15};
  RoundBoxSpans(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), rx, ry, reach,
                [&](int y, int a, int c) { b.Add(y, a, c); });
  return b.Finish();
}

HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2) {
  // Corners are normalised, so swapped arguments give the same region: (10, 5, 2, 1) becomes left
  // 2, top 1, right 10, bottom 5.
  return NewRegion(Region::FromRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)));
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* lprect) {
  if (!lprect) return nullptr;
  return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

HRGN WINAPI CreateEllipticRgn(int x1, int y1, int x2, int y2) {
  // The radii are half the box's width and height, worked in double so the difference of two
  // extreme ints cannot overflow; a box from x 0 to 9 gives rx 4.5.
  return NewRegion(RoundRegion(x1, y1, x2, y2, std::abs(static_cast<double>(x2) - x1) / 2,
                               std::abs(static_cast<double>(y2) - y1) / 2));
}

HRGN WINAPI CreateEllipticRgnIndirect(const RECT* lprect) {
  if (!lprect) return nullptr;
  return CreateEllipticRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

HRGN WINAPI CreateRoundRectRgn(int x1, int y1, int x2, int y2, int w, int h) {
  // w and h are the full width and height of the corner ellipse, so they are halved into radii
  // here.
  return NewRegion(RoundRegion(x1, y1, x2, y2, std::abs(static_cast<double>(w)) / 2,
                               std::abs(static_cast<double>(h)) / 2));
}

BOOL WINAPI SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom) {
  ObjPtr r = FindObject(hrgn, ObjKind::Region);
  if (!r) return FALSE;
  r->region = Region::FromRect(std::min(left, right), std::min(top, bottom), std::max(left, right),
                               std::max(top, bottom));
  return TRUE;
}

int WINAPI CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode) {
  ObjPtr d = FindObject(hrgnDst, ObjKind::Region);
  ObjPtr a = FindObject(hrgnSrc1, ObjKind::Region);
  // RGN_COPY is the highest mode accepted; a mode outside RGN_AND..RGN_COPY fails before the
  // second source is looked up.
  if (!d || !a || iMode < RGN_AND || iMode > RGN_COPY) return ERROR;
  // A copy needs only the first source, so hrgnSrc2 may be any handle, even an invalid one.
  if (iMode == RGN_COPY) {
    d->region = a->region;
    return d->region.Complexity();
  }
  ObjPtr b = FindObject(hrgnSrc2, ObjKind::Region);
  if (!b) return ERROR;
  // Combine builds its result in full before the destination's region is replaced, so hrgnDst may
  // be the same handle as either source.
  d->region = Region::Combine(a->region, b->region, iMode);
  return d->region.Complexity();
}

int WINAPI OffsetRgn(HRGN hrgn, int x, int y) {
  ObjPtr r = FindObject(hrgn, ObjKind::Region);
  if (!r) return ERROR;
  r->region.Offset(x, y);
  return r->region.Complexity();
}

int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc) {
  ObjPtr r = FindObject(hrgn, ObjKind::Region);
  // A null output pointer fails without touching the region.
  if (!r || !lprc) return ERROR;
  *lprc = r->region.Box();
  return r->region.Complexity();
}

BOOL WINAPI PtInRegion(HRGN hrgn, int x, int y) {
  ObjPtr r = FindObject(hrgn, ObjKind::Region);
  // An unknown handle reads as FALSE, just like a point outside the region.
  return r && r->region.Contains(x, y) ? TRUE : FALSE;
}

BOOL WINAPI EqualRgn(HRGN hrgn1, HRGN hrgn2) {
  ObjPtr a = FindObject(hrgn1, ObjKind::Region);
  ObjPtr b = FindObject(hrgn2, ObjKind::Region);
  if (!a || !b) return ERROR;
  return a->region == b->region ? TRUE : FALSE;
}
