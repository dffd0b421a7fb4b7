// Update regions: what each window must paint again. Invalidating a window
// reaches the children it covers unless it clips them; an area a child
// leaves is repainted by whatever lies under it; validating takes away just
// the area named.
#include <algorithm>

#include "gdi/objects.h"
#include "user/state.h"

namespace plat::user {

using gdi::Region;

namespace {

Region ClientArea(const Wnd* w) {
  RECT c = ClientRectLocal(w);
  return Region::FromRect(0, 0, c.right - c.left, c.bottom - c.top);
}

bool HasFrame(const Wnd* w) {
  return HasCaption(w) || (w->parent && ((w->style & WS_BORDER) || (w->exStyle & WS_EX_CLIENTEDGE)));
}

void WantsPaint(Wnd* w) {
  w->queue->paintHint = true;
  WakeQueue(w->queue.get());
}

// `area` is in w's client coordinates: each visible child gets the part over
// its own rectangle, in its client coordinates.
void MarkChildren(Wnd* w, const Region& area, bool erase, bool children) {
  for (HWND h : w->children) {
    Wnd* c = Find(h);
    if (!c || !(c->style & WS_VISIBLE)) continue;
    Region part = Region::Combine(area, Region::FromRect(c->rect), RGN_AND);
    if (part.Empty()) continue;
    if (HasFrame(c)) {
      c->ncPending = true;
      WantsPaint(c);
    }
    RECT cc = ClientRectLocal(c);
    part.Offset(-(c->rect.left + cc.left), -(c->rect.top + cc.top));
    MarkInvalid(c, part, erase, children);
  }
}

Region RegionOf(HRGN h) {
  gdi::ObjPtr r = gdi::FindObject(h, gdi::ObjKind::Region);
  return r ? r->region : Region();
}

}  // namespace

void MarkInvalid(Wnd* w, const Region& area, bool erase, bool children) {
  Region part = Region::Combine(area, ClientArea(w), RGN_AND);
  if (part.Empty()) return;
  w->update = Region::Combine(w->update, part, RGN_OR);
  // An erase asked for any part of the region erases all of it.
  if (erase) w->erasePending = true;
  WantsPaint(w);
  if (children || !(w->style & WS_CLIPCHILDREN)) MarkChildren(w, part, erase, children);
}

void MarkInvalidWhole(Wnd* w, bool erase, bool children) { MarkInvalid(w, ClientArea(w), erase, children); }

void ExposeInParent(Wnd* parent, const Region& area) {
  // Whatever lies under the area shows again, grandchildren of a sibling
  // that clips its children included.
  MarkInvalid(parent, area, true, true);
}

bool NeedsPaint(const Wnd* w) { return !w->update.Empty() || w->ncPending; }

namespace {

BOOL Invalidate(HWND hwnd, const Region* area, bool erase) {
  Lock lk(Mutex());
  if (!hwnd) {
    for (HWND t : TopLevels()) MarkInvalidWhole(Find(t), erase);
    return TRUE;
  }
  Wnd* w = Find(hwnd);
  if (!w) return FALSE;
  if (erase && !area) w->ncPending = true;
  MarkInvalid(w, area ? *area : ClientArea(w), erase);
  return TRUE;
}

BOOL Validate(HWND hwnd, const Region* area) {
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  if (!w) return FALSE;
  w->update = area ? Region::Combine(w->update, *area, RGN_DIFF) : Region();
  if (w->update.Empty()) w->erasePending = false;
  return TRUE;
}

}  // namespace

}  // namespace plat::user

using namespace plat::user;

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!rect) return Invalidate(hwnd, nullptr, erase != FALSE);
  Region area = Region::FromRect(*rect);
  return Invalidate(hwnd, &area, erase != FALSE);
}

BOOL WINAPI InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  if (!region) return Invalidate(hwnd, nullptr, erase != FALSE);
  Region area = RegionOf(region);
  return Invalidate(hwnd, &area, erase != FALSE);
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect) {
  if (!rect) return Validate(hwnd, nullptr);
  Region area = Region::FromRect(*rect);
  return Validate(hwnd, &area);
}

BOOL WINAPI ValidateRgn(HWND hwnd, HRGN region) {
  if (!region) return Validate(hwnd, nullptr);
  Region area = RegionOf(region);
  return Validate(hwnd, &area);
}

// The erase flag is not served here: the erase stays due for BeginPaint.
BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->update.Box();
  return w->update.Empty() ? FALSE : TRUE;
}

int WINAPI GetUpdateRgn(HWND hwnd, HRGN region, BOOL) {
  plat::gdi::ObjPtr r = plat::gdi::FindObject(region, plat::gdi::ObjKind::Region);
  if (!r) return ERROR;
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  if (!w) return ERROR;
  r->region = w->update;
  return r->region.Complexity();
}
