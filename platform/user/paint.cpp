// Invalidation, WM_PAINT, BeginPaint/EndPaint, the layer's own non-client
// drawing (caption and borders), and where each window's pixels live.
#include <algorithm>

#include "internal/threads.h"
#include "internal/window_target.h"
#include "user/gdi_calls.h"
#include "user/state.h"

namespace plat::user {

namespace {

// While the layer draws a caption, the window's target is its whole frame.
thread_local HWND tFrameTarget = nullptr;

// COLORREF keeps red in its low byte, but the surface wants red high, so RGB(255, 0, 0) becomes
// 0xFF0000.
uint32_t Pixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// The rectangle is first cut to the surface, so a rectangle that is empty or wholly off the
// surface writes nothing. Pixels are stored row by row.
void Fill(Surface* s, RECT r, uint32_t px) {
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  r.right = std::min<LONG>(r.right, s->width);
  r.bottom = std::min<LONG>(r.bottom, s->height);
  for (LONG y = r.top; y < r.bottom; ++y)
    for (LONG x = r.left; x < r.right; ++x) s->pixels[static_cast<size_t>(y) * s->width + x] = px;
}

// Draws a one-pixel outline. The top and left edges take topLeft, then the bottom and right take
// bottomRight; being drawn last, those also take the top-right and bottom-left corners.
void Frame(Surface* s, RECT r, uint32_t topLeft, uint32_t bottomRight) {
  Fill(s, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
  Fill(s, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
  Fill(s, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  Fill(s, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

// Draws a raised button face and then a glyph about its centre. For close, two-pixel-thick strokes
// run diagonally over the offsets -5 to 5 to make an X. Otherwise an 11-by-2 bar sits 4 pixels
// below the centre.
void DrawCaptionBox(Surface* s, RECT box, bool close) {
  Fill(s, box, Pixel(GetSysColor(COLOR_BTNFACE)));
  Frame(s, box, Pixel(GetSysColor(COLOR_BTNHIGHLIGHT)), Pixel(GetSysColor(COLOR_3DDKSHADOW)));
  uint32_t ink = Pixel(GetSysColor(COLOR_BTNTEXT));
  int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  if (close) {
    for (int d = -5; d <= 5; ++d)
      for (int t = 0; t < 2; ++t) {
        Fill(s, RECT{cx + d + t, cy + d, cx + d + t + 1, cy + d + 1}, ink);
        Fill(s, RECT{cx - d + t, cy + d, cx - d + t + 1, cy + d + 1}, ink);
      }
  } else {
    Fill(s, RECT{cx - 5, cy + 4, cx + 6, cy + 6}, ink);
  }
}

// A window on the way from a window DC's window up to its root.
struct Link {
  Wnd* wnd;
  POINT origin;  // the window's top-left in the root's surface
  RECT client;   // its client area in window coordinates
};

// Where a child of `parent` lies on the root's surface.
RECT PlaceUnder(const Link& parent, const Wnd* x) {
  // A child's rect is relative to its parent's client area. A parent at (100, 50) with its client
  // at (4, 24) therefore puts a child whose rect starts at (10, 0) at (114, 74).
  const LONG left = parent.origin.x + x->rect.left + parent.client.left;
  const LONG top = parent.origin.y + x->rect.top + parent.client.top;
  return RECT{left, top, left + (x->rect.right - x->rect.left), top + (x->rect.bottom - x->rect.top)};
}

bool Overlaps(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// What a DC of chain[0] leaves alone inside `clip` (surface coordinates).
void Exclusions(const std::vector<Link>& chain, const RECT& clip, std::vector<RECT>* out) {
  // A hidden window anywhere from chain[0] up to the root excludes the whole clip, so the DC draws
  // nothing.
  for (const Link& l : chain) {
    if (!(l.wnd->style & WS_VISIBLE)) {
      out->push_back(clip);
      return;
    }
  }
  auto exclude = [&](const Link& parent, const Wnd* x) {
    if (!x) return;
    RECT r = PlaceUnder(parent, x);
    if ((x->style & WS_VISIBLE) && Overlaps(r, clip)) out->push_back(r);
  };
  const Wnd* w = chain.front().wnd;
  // With WS_CLIPCHILDREN set, every visible child that overlaps the clip is left alone.
  if (w->style & WS_CLIPCHILDREN)
    for (HWND h : w->children) exclude(chain.front(), Find(h));
  // Each window in the chain that clips its siblings is kept off the siblings its parent lists
  // ahead of it. The root, last in the chain, is never checked this way.
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    const Wnd* x = chain[i].wnd;
    if (!(x->style & WS_CLIPSIBLINGS)) continue;
    const Link& parent = chain[i + 1];
    for (HWND h : parent.wnd->children) {
      if (h == x->h) break;  // the siblings listed before it are above it
      exclude(parent, Find(h));
    }
  }
}

// Intersects r with c. A disjoint result collapses to an empty box rather than being left
// inverted, and the return value says whether anything remains.
bool ClipTo(RECT* r, const RECT& c) {
  r->left = std::max(r->left, c.left);
  r->top = std::max(r->top, c.top);
  r->right = std::min(r->right, c.right);
  r->bottom = std::min(r->bottom, c.bottom);
  if (r->right < r->left) r->right = r->left;
  if (r->bottom < r->top) r->bottom = r->top;
  return r->left < r->right && r->top < r->bottom;
}

}  // namespace

// Takes what it needs under the window system's lock, then draws the frame and caption under the
// surface's own lock. It writes the title through a paint DC with neither lock held. Once the
// window is found, ncPending is cleared even if nothing turns out to be drawn.
void DrawNonClient(HWND h) {
  std::shared_ptr<Surface> surface;
  RECT frame;
  bool caption, active = false;
  int frameWidth;
  DWORD style, exStyle;
  std::wstring title;
  {
    Lock lk(Mutex());
    Wnd* w = Find(h);
    if (!w) return;
    w->ncPending = false;
    Wnd* root = Root(w);
    surface = root->surface;
    POINT o = WindowOriginInRoot(w);
    frame = RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
    // The frame is cut to each ancestor's client area, so a child's border never spills over its
    // parent's frame.
    for (Wnd* a = Find(w->parent); a; a = Find(a->parent)) {
      POINT ao = WindowOriginInRoot(a);
      RECT ac = ClientRectLocal(a);
      ClipTo(&frame, RECT{ao.x + ac.left, ao.y + ac.top, ao.x + ac.right, ao.y + ac.bottom});
    }
    caption = HasCaption(w);
    style = w->style;
    exStyle = w->exStyle;
    frameWidth = w->parent ? 0 : FrameWidth(style, exStyle);
    title = w->text;
    active = ActiveLocked() == h;
    if (!caption && !frameWidth && !(style & WS_BORDER) && !(exStyle & WS_EX_CLIENTEDGE)) return;
  }
  {
    std::lock_guard<std::recursive_mutex> g(surface->lock);
    if (frameWidth) DrawFrame(surface.get(), frame, frameWidth);
    if (caption) {
      int f = frameWidth;
      // The caption bar lies inside the frame and is kCaptionHeight tall. The close box is 27
      // pixels wide and ends 3 pixels from the bar's right end; the minimize box sits 2 pixels to
      // its left.
      RECT bar{frame.left + f, frame.top + f, frame.right - f, frame.top + f + kCaptionHeight};
      Fill(surface.get(), bar, Pixel(GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)));
      if (style & WS_SYSMENU) DrawCaptionBox(surface.get(), RECT{bar.right - 30, bar.top + 3, bar.right - 3, bar.bottom - 4}, true);
      if (style & WS_MINIMIZEBOX)
        DrawCaptionBox(surface.get(), RECT{bar.right - 59, bar.top + 3, bar.right - 32, bar.bottom - 4}, false);
    } else if (!frameWidth) {
      // With no caption and no sizing frame, WS_BORDER draws one ring and WS_EX_CLIENTEDGE draws
      // two sunken rings inside it. Each ring moves the next one pixel inward.
      RECT r = frame;
      if (style & WS_BORDER) {
        uint32_t c = Pixel(GetSysColor(COLOR_WINDOWFRAME));
        Frame(surface.get(), r, c, c);
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
      }
      if (exStyle & WS_EX_CLIENTEDGE) {
        Frame(surface.get(), r, Pixel(GetSysColor(COLOR_BTNSHADOW)), Pixel(GetSysColor(COLOR_BTNHIGHLIGHT)));
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        Frame(surface.get(), r, Pixel(GetSysColor(COLOR_3DDKSHADOW)), Pixel(GetSysColor(COLOR_3DLIGHT)));
      }
    }
    surface->MarkChanged(PixelBox{frame.left, frame.top, frame.right, frame.bottom});
  }
  if (caption && !title.empty()) {
    // Setting tFrameTarget makes GetWindowTarget give this DC the whole frame, so the title offset
    // of (8, 6) plus the frame width counts from the window's top-left. It is reset after the DC
    // is released.
    tFrameTarget = h;
    HDC dc = CreatePaintDC(h);
    if (dc) {
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
      TextOutW(dc, 8 + frameWidth, 6 + frameWidth, title.c_str(), static_cast<int>(title.size()));
      ReleasePaintDC(dc);
    }
    tFrameTarget = nullptr;
  }
  NotifySurfaceChanged(surface.get());
}

// Paints a window and its subtree at once on the calling thread: the frame if due, then WM_PAINT
// if the update region is not empty, then the children. The children are copied so no lock is held
// while messages are sent.
void PaintNow(HWND h) {
  bool paint, nc;
  std::vector<HWND> children;
  {
    Lock lk(Mutex());
    Wnd* w = Find(h);
    if (!w || !Visible(w)) return;
    paint = !w->update.Empty();
    nc = w->ncPending;
    children = w->children;
  }
  if (nc) DrawNonClient(h);
  if (paint) SendMessageW(h, WM_PAINT, 0, 0);
  // Children are painted last to first: earlier entries lie above later ones, so the upper windows
  // are painted last.
  for (auto it = children.rbegin(); it != children.rend(); ++it) PaintNow(*it);
}

// Every drawing call on a window asks where it draws: the window and its
// ancestors are looked up once, and each one's place in the root's surface
// is worked out from its parent's instead of walking up again.
bool GetWindowTarget(HWND hwnd, WindowTarget* out) {
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  if (!w || !out) return false;
  // Reused per thread, so no allocation is needed on each drawing call.
  thread_local std::vector<Link> chain;  // w first, the root last
  chain.clear();
  for (Wnd* x = w; x; x = x->parent ? Find(x->parent) : nullptr) chain.push_back(Link{x, {}, ClientRectLocal(x)});
  // Walks down from the window just under the root to chain[0]. The root's own origin stays at (0,
  // 0), and a one-window chain skips the loop.
  for (size_t i = chain.size() - 1; i-- > 0;) {
    const Link& parent = chain[i + 1];
    chain[i].origin = POINT{parent.origin.x + chain[i].wnd->rect.left + parent.client.left,
                            parent.origin.y + chain[i].wnd->rect.top + parent.client.top};
  }
  Wnd* root = chain.back().wnd;
  out->surface = root->surface.get();
  POINT o = chain.front().origin;
  RECT c = chain.front().client;
  RECT clip;
  // While its frame is drawn, the window's origin and clip cover its whole rectangle; otherwise
  // both start at its client area.
  if (tFrameTarget == hwnd) {
    out->origin = o;
    clip = RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
  } else {
    out->origin = POINT{o.x + c.left, o.y + c.top};
    clip = RECT{o.x + c.left, o.y + c.top, o.x + c.right, o.y + c.bottom};
  }
  // The clip is narrowed by each ancestor's client area, then by the root's own size.
  for (size_t i = 1; i < chain.size(); ++i) {
    const POINT ao = chain[i].origin;
    const RECT ac = chain[i].client;
    ClipTo(&clip, RECT{ao.x + ac.left, ao.y + ac.top, ao.x + ac.right, ao.y + ac.bottom});
  }
  ClipTo(&clip, RECT{0, 0, root->rect.right - root->rect.left, root->rect.bottom - root->rect.top});
  out->clip = clip;
  out->excluded.clear();
  if (tFrameTarget != hwnd) Exclusions(chain, clip, &out->excluded);
  return true;
}

}  // namespace plat::user

namespace plat {
bool GetWindowTarget(HWND hwnd, WindowTarget* out) { return user::GetWindowTarget(hwnd, out); }
bool WindowHasTarget(HWND hwnd) {
  user::Lock lk(user::Mutex());
  return user::Find(hwnd) != nullptr;
}
}  // namespace plat

using namespace plat::user;

// For a window owned by another thread, waits without a time limit and returns whether that thread
// ran the paint.
BOOL WINAPI UpdateWindow(HWND hwnd) {
  plat::Checkpoint();
  std::shared_ptr<ThreadQueue> owner;
  {
    Lock lk(Mutex());
    Wnd* w = Find(hwnd);
    if (!w) return FALSE;
    owner = w->queue;
  }
  if (owner->id == CurrentThreadId()) {
    PaintNow(hwnd);
    return TRUE;
  }
  // Painting runs on the window's own thread; the caller waits for it.
  return CallOnThread(
      owner,
      [hwnd]() -> LRESULT {
        PaintNow(hwnd);
        return 0;
      },
      nullptr, 0xFFFFFFFFu);
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  plat::Checkpoint();
  if (!paint) return nullptr;
  bool erase, nc;
  plat::gdi::Region area;
  {
    Lock lk(Mutex());
    Wnd* w = Find(hwnd);
    if (!w) return nullptr;
    area = std::move(w->update);
    // Taking the update region validates the window, so a second BeginPaint gets an empty area.
    w->update = plat::gdi::Region();
    erase = w->erasePending;
    nc = w->ncPending;
    w->erasePending = false;
  }
  if (nc) DrawNonClient(hwnd);
  // The DC draws only inside the update region: what is not invalid keeps
  // its pixels.
  HDC hdc = plat::CreatePaintDC(hwnd, &area);
  *paint = PAINTSTRUCT{};
  paint->hdc = hdc;
  paint->rcPaint = area.Box();
  // fErase is TRUE when WM_ERASEBKGND returned 0, meaning the background still needs erasing.
  if (erase && hdc) paint->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) == 0;
  return hdc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  // Releases the DC, then tells the root's surface it changed. Returns TRUE even for a missing
  // window.
  if (paint && paint->hdc) plat::ReleasePaintDC(paint->hdc);
  plat::WindowTarget t;
  if (plat::GetWindowTarget(hwnd, &t)) plat::NotifySurfaceChanged(t.surface);
  return TRUE;
}
