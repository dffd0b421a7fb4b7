// Window classes, the window tree, creation and destruction, geometry,
// window longs and texts.
#include <algorithm>
#include <cwctype>

#include "internal/threads.h"
#include "internal/window_target.h"
#include "user/control_common.h"
#include "user/state.h"

namespace plat::user {

namespace {

// The table of live windows, keyed by handle value. It owns each Wnd, so erasing an entry (Forget)
// frees the window, and a Wnd* from Find is good only while the mutex is held. The map is
// allocated once and never deleted, so it outlives static destruction at exit.
std::unordered_map<uintptr_t, std::unique_ptr<Wnd>>& Windows() {
  static auto* windows = new std::unordered_map<uintptr_t, std::unique_ptr<Wnd>>();
  return *windows;
}

// Registered classes in registration order; FindClass returns the first match. Each window holds a
// shared_ptr to its class, and UnregisterClassW refuses while any window uses it.
std::vector<std::shared_ptr<WndClass>>& Classes() {
  static auto* classes = new std::vector<std::shared_ptr<WndClass>>();
  return *classes;
}

// Surfaces of destroyed windows stay allocated (emptied): a reader thread may
// still hold a pointer to one for the drawing call in progress.
std::vector<std::shared_ptr<Surface>>& RetiredSurfaces() {
  // Only grows: Forget appends the surface of each destroyed top-level window, and nothing removes
  // them.
  static auto* retired = new std::vector<std::shared_ptr<Surface>>();
  return *retired;
}

// Read and advanced by 0x10 per window under the mutex. It only increases, so a stale HWND never
// resolves through Find to a newer window.
uintptr_t gNextHandle = 0x10000;  // handles are never reused
// Advanced under the mutex by RegisterClassExW; unregistering a class does not give its atom back.
ATOM gNextAtom = 0xC000;

// Lies below the first handle given out, so Find never resolves it. The public calls test for it
// before any lookup and answer for the whole screen.
const HWND kDesktop = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1000));

// Compares case-insensitively character by character against the null-terminated b. b may not end
// early, and it must end exactly where a ends: "Button" matches "BUTTON" but not "BUTTONS",
// because b[6] is 'S', not 0.
bool SameName(const std::wstring& a, const wchar_t* b) {
  size_t n = a.size();
  for (size_t i = 0; i < n; ++i) {
    if (!b[i] || std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  }
  return b[n] == 0;
}

// An integer-resource name (MAKEINTATOM) is matched by atom, any other by SameName; a null name
// finds nothing.
std::shared_ptr<WndClass> FindClass(LPCWSTR name) {
  if (!name) return nullptr;
  for (auto& c : Classes()) {
    if (IS_INTRESOURCE(name) ? c->atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(name)) : SameName(c->name, name))
      return c;
  }
  return nullptr;
}

// Removes w only from its sibling list, either its parent's children or the top-level list; the
// table entry stays. The mutex is held.
void Unlink(Wnd* w) {
  auto& list = w->parent ? Find(w->parent)->children : TopLevels();
  list.erase(std::remove(list.begin(), list.end(), w->h), list.end());
}

// Right and bottom are exclusive: ToRect(10, 20, 100, 50) gives {10, 20, 110, 70}.
RECT ToRect(int x, int y, int cx, int cy) { return RECT{x, y, x + cx, y + cy}; }

// Resizes a surface keeping the pixels that still fit.
void ResizeKeeping(Surface* s, int w, int h) {
  // The surface's lock is held across the buffer swap and the size change, so anyone taking it
  // sees pixels, width and height that agree.
  std::lock_guard<std::recursive_mutex> g(s->lock);
  // The new buffer starts at the fill value wherever the old one does not reach, and negative
  // sizes count as zero. Growing 100x50 to 120x60 copies the 100x50 block row by row and leaves
  // the new strips filled.
  std::vector<uint32_t> pixels(static_cast<size_t>(std::max(w, 0)) * std::max(h, 0), 0xFFFFFF);
  for (int y = 0; y < std::min(h, s->height); ++y)
    for (int x = 0; x < std::min(w, s->width); ++x) pixels[static_cast<size_t>(y) * w + x] = s->pixels[static_cast<size_t>(y) * s->width + x];
  s->pixels.swap(pixels);
  s->width = std::max(w, 0);
  s->height = std::max(h, 0);
  // Bumping generation lets a holder that kept the previous value tell that the buffer was
  // replaced.
  ++s->generation;
}

// Removes every trace of w from its thread's queue and from the tables: its timers, its posted and
// input messages, then its sibling entry and the Wnd itself. The mutex is held, and w is freed at
// the end.
void Forget(Wnd* w) {
  std::shared_ptr<ThreadQueue> q = w->queue;
  auto& ts = q->timers;
  ts.erase(std::remove_if(ts.begin(), ts.end(), [&](const Timer& t) { return t.hwnd == w->h; }), ts.end());
  auto drop = [&](std::deque<QueuedMsg>& d) {
    size_t before = d.size();
    d.erase(std::remove_if(d.begin(), d.end(), [&](const QueuedMsg& m) { return m.msg.hwnd == w->h; }), d.end());
    return before - d.size();
  };
  drop(q->posted);
  // Dropped input messages count as taken, so inputTaken keeps pace with inputQueued even for
  // messages never retrieved.
  q->inputTaken += drop(q->input);
  // The surface goes to the retired list before the Wnd and its shared_ptr are freed, so the
  // Surface object survives for late drawers.
  if (w->surface) RetiredSurfaces().push_back(w->surface);
  Unlink(w);
  Windows().erase(reinterpret_cast<uintptr_t>(w->h));
}

}  // namespace

// Allocated once and never freed, so the lock stays usable in code that runs during exit.
std::mutex& Mutex() {
  static auto* m = new std::mutex();
  return *m;
}

// The front is the top of the z-order. CreateWindowExW inserts at the front, and Restack moves
// entries.
std::vector<HWND>& TopLevels() {
  static auto* tops = new std::vector<HWND>();
  return *tops;
}

// A null or unknown handle, the desktop handle included, yields null.
Wnd* Find(HWND h) {
  auto& ws = Windows();
  auto it = ws.find(reinterpret_cast<uintptr_t>(h));
  return it == ws.end() ? nullptr : it->second.get();
}

// A top-level window ends the walk, since Find of a null parent is null; a parent missing from the
// table also ends it.
bool Visible(const Wnd* w) {
  for (; w; w = Find(w->parent))
    if (!(w->style & WS_VISIBLE)) return false;
  return true;
}

// Walks the ancestors in the same way as Visible, failing at the first WS_DISABLED.
bool EnabledChain(const Wnd* w) {
  for (; w; w = Find(w->parent))
    if (w->style & WS_DISABLED) return false;
  return true;
}

// Climbs through parents until a window has none; a null w gives null.
Wnd* Root(Wnd* w) {
  while (w && w->parent) w = Find(w->parent);
  return w;
}

// Needs both bits of WS_CAPTION (WS_BORDER and WS_DLGFRAME), and children never get one.
bool HasCaption(const Wnd* w) { return !w->parent && (w->style & WS_CAPTION) == WS_CAPTION; }

// A top-level window loses FrameWidth on every side plus kCaptionHeight on top; a child loses 2
// for WS_EX_CLIENTEDGE plus 1 for WS_BORDER on every side. Clamping keeps the size non-negative.
// For example, a 300x200 captioned window with frame 4 gives {4, 33, 296, 196}, and a 10x10 one
// gives top 10, bottom 10: an empty client area.
RECT ClientRectLocal(const Wnd* w) {
  RECT r{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  if (!w->parent) {
    int f = FrameWidth(w->style, w->exStyle);
    r.left = std::min<LONG>(f, r.right);
    r.right = std::max<LONG>(r.left, r.right - f);
    r.top = std::min<LONG>(f + (HasCaption(w) ? kCaptionHeight : 0), r.bottom);
    r.bottom = std::max<LONG>(r.top, r.bottom - f);
  } else {
    int edge = (w->exStyle & WS_EX_CLIENTEDGE) ? 2 : 0;
    if (w->style & WS_BORDER) edge += 1;
    r.left += edge;
    r.top += edge;
    r.right = std::max(r.left, r.right - edge);
    r.bottom = std::max(r.top, r.bottom - edge);
  }
  return r;
}

// Each step adds the window's offset in its parent's client area plus that client area's offset in
// the parent window; the root adds nothing. For example, a child at (10, 5) in a captioned root
// with frame 4 lies at (14, 38) on the root's surface.
POINT WindowOriginInRoot(const Wnd* w) {
  POINT p{0, 0};
  while (w && w->parent) {
    const Wnd* parent = Find(w->parent);
    RECT pc = ClientRectLocal(parent);
    p.x += w->rect.left + pc.left;
    p.y += w->rect.top + pc.top;
    w = parent;
  }
  return p;
}

// Root's screen position, plus w's place in the root, plus w's own client offset. w and all its
// ancestors must still exist.
POINT ClientOriginScreen(const Wnd* w) {
  POINT p = WindowOriginInRoot(w);
  const Wnd* root = Root(const_cast<Wnd*>(w));
  RECT c = ClientRectLocal(w);
  return POINT{p.x + root->rect.left + c.left, p.y + root->rect.top + c.top};
}

namespace {

// The windows a child's WM_PARENTNOTIFY goes to: its parent and on up the
// tree, as far as a window with WS_EX_NOPARENTNOTIFY tells no one.
std::vector<HWND> TellChain(Wnd* w) {
  // Every window that has a parent adds that parent, until a window with WS_EX_NOPARENTNOTIFY
  // stops the climb. For child C in P (flagged) in G, the chain is [P]: C tells P, and P's flag
  // keeps G from hearing.
  std::vector<HWND> chain;
  for (Wnd* x = w; x && x->parent && !(x->exStyle & WS_EX_NOPARENTNOTIFY); x = Find(x->parent))
    chain.push_back(x->parent);
  return chain;
}

}  // namespace

// The receivers and wParam (event in the low word, child id in the high word) are gathered under
// the mutex. The messages go out after it is released, because window procedures are never entered
// with it held.
void NotifyParents(HWND child, UINT event) {
  std::vector<HWND> chain;
  WPARAM wp;
  {
    Lock lk(Mutex());
    Wnd* w = Find(child);
    if (!w) return;
    chain = TellChain(w);
    wp = MAKEWPARAM(event, w->id);
  }
  for (HWND p : chain) SendMessageW(p, WM_PARENTNOTIFY, wp, reinterpret_cast<LPARAM>(child));
}

// Each receiver gets the point in its own client coordinates, and wParam is the button alone. For
// example, screen (200, 150) with a client origin of (100, 80) gives lParam (100, 70).
void NotifyParentsOfClick(HWND child, UINT button, POINT screen) {
  std::vector<std::pair<HWND, LPARAM>> told;
  {
    Lock lk(Mutex());
    for (HWND p : TellChain(Find(child))) {
      POINT o = ClientOriginScreen(Find(p));
      told.emplace_back(p, MAKELPARAM(screen.x - o.x, screen.y - o.y));
    }
  }
  for (auto& [p, where] : told) SendMessageW(p, WM_PARENTNOTIFY, button, where);
}

}  // namespace plat::user

using namespace plat::user;

// ---- Classes ----

ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* wc) {
  // Fails, returning 0, for a null class, an atom given as the name, no window procedure, or a
  // name already registered (compared case-insensitively).
  if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !wc->lpfnWndProc) return 0;
  Lock lk(Mutex());
  if (FindClass(wc->lpszClassName)) return 0;
  auto c = std::make_shared<WndClass>();
  c->name = wc->lpszClassName;
  // The copy drops lpszClassName because the caller's string need not outlive the call; the name
  // lives in c->name. A negative cbWndExtra becomes 0 because it later sizes the extra bytes.
  c->wc = *wc;
  c->wc.lpszClassName = nullptr;
  c->wc.cbWndExtra = std::max(0, wc->cbWndExtra);
  c->atom = gNextAtom++;
  // The registering thread is recorded for ForgetClassesOf.
  c->thread = CurrentThreadId();
  Classes().push_back(c);
  return c->atom;
}

// Widens WNDCLASSW to WNDCLASSEXW with no small icon, so the same checks apply.
ATOM WINAPI RegisterClassW(const WNDCLASSW* wc) {
  if (!wc) return 0;
  WNDCLASSEXW ex{sizeof(WNDCLASSEXW), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance,
                 wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
  return RegisterClassExW(&ex);
}

// Fails when the class is unknown or any live window still uses it. The instance is not compared.
BOOL WINAPI UnregisterClassW(LPCWSTR className, HINSTANCE) {
  Lock lk(Mutex());
  auto c = FindClass(className);
  if (!c) return FALSE;
  for (auto& [h, w] : Windows())
    if (w->cls == c) return FALSE;
  auto& cs = Classes();
  cs.erase(std::remove(cs.begin(), cs.end(), c), cs.end());
  return TRUE;
}

// Removes only the classes threadId registered that no live window uses; a class still in use
// stays after its thread has gone.
void plat::user::ForgetClassesOf(uint32_t threadId) {
  Lock lk(Mutex());
  auto& cs = Classes();
  cs.erase(std::remove_if(cs.begin(), cs.end(),
                          [&](const std::shared_ptr<WndClass>& c) {
                            if (c->thread != threadId) return false;
                            for (auto& [h, w] : Windows())
                              if (w->cls == c) return false;
                            return true;
                          }),
           cs.end());
}

void plat::user::KeepClass(LPCWSTR className) {
  Lock lk(Mutex());
  // Thread 0 leaves the class out of every later ForgetClassesOf for a real thread.
  if (auto c = FindClass(className)) c->thread = 0;
}

// Copies at most maxCount - 1 characters and always terminates the string. For example, "Button"
// with maxCount 4 yields "But" and returns 3.
int WINAPI GetClassNameW(HWND hwnd, LPWSTR name, int maxCount) {
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  if (!w || !name || maxCount <= 0) return 0;
  int n = static_cast<int>(std::min<size_t>(w->cls->name.size(), static_cast<size_t>(maxCount - 1)));
  std::copy_n(w->cls->name.data(), n, name);
  name[n] = 0;
  return n;
}

// ---- Creation and destruction ----

HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  plat::Checkpoint();
  plat::ctl::RegisterSystemClasses();  // BUTTON, EDIT, ... exist before the first lookup
  // Fetched before the lock is taken; the new window belongs to the calling thread.
  auto queue = CurrentQueue();
  HWND h;
  {
    Lock lk(Mutex());
    auto cls = FindClass(className);
    if (!cls) return nullptr;
    bool child = (style & WS_CHILD) != 0;
    Wnd* p = Find(parent);
    if (child && !p) return nullptr;
    // CW_USEDEFAULT in x places the window at (0, 0), discarding y. In width, it sizes the window
    // to the whole screen, discarding height.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) {
      width = GetSystemMetrics(SM_CXSCREEN);
      height = GetSystemMetrics(SM_CYSCREEN);
    }
    auto w = std::make_unique<Wnd>();
    h = reinterpret_cast<HWND>(gNextHandle);
    gNextHandle += 0x10;
    w->h = h;
    w->cls = cls;
    w->proc = cls->wc.lpfnWndProc;
    // WS_VISIBLE is withheld until the creation messages are done; ShowWindow at the end sets it.
    w->style = style & ~static_cast<DWORD>(WS_VISIBLE);
    w->exStyle = exStyle;
    w->instance = instance;
    w->extra.assign(static_cast<size_t>(cls->wc.cbWndExtra), 0);
    w->queue = queue;
    w->rect = plat::user::ToRect(x, y, std::max(width, 0), std::max(height, 0));
    if (child) {
      w->parent = parent;
      // For a child, the menu argument carries the control id.
      w->id = static_cast<int>(reinterpret_cast<intptr_t>(menu));
      p->children.push_back(h);
    } else {
      // A top-level window given a parent is owned by that window's root. It gets its own surface
      // and enters at the top of the z-order.
      w->owner = p ? Root(p)->h : nullptr;
      w->menu = menu;
      w->surface = std::make_shared<plat::Surface>();
      TopLevels().insert(TopLevels().begin(), h);
    }
    Windows()[reinterpret_cast<uintptr_t>(h)] = std::move(w);
  }
  {
    // The surface is resized through a copied shared_ptr after the mutex is released, since
    // surface locks are not taken under it.
    Lock lk(Mutex());
    Wnd* w = Find(h);
    if (w->surface) {
      auto s = w->surface;
      RECT r = w->rect;
      lk.unlock();
      s->Resize(r.right - r.left, r.bottom - r.top);
    }
  }
  // Gets the sizes after CW_USEDEFAULT was applied, but the style as passed, WS_VISIBLE included.
  CREATESTRUCTW cs{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style), windowName,
                   className, exStyle};
  // A zero from WM_NCCREATE destroys the half-made window, which still receives WM_DESTROY and
  // WM_NCDESTROY, and returns null.
  if (!SendMessageW(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    DestroyWindow(h);
    return nullptr;
  }
  {
    Lock lk(Mutex());
    // Looked up again, because the window procedure may have destroyed the window during
    // WM_NCCREATE.
    if (Wnd* w = Find(h)) w->created = true;
  }
  // A -1 from WM_CREATE fails the creation in the same way.
  if (SendMessageW(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(h);
    return nullptr;
  }
  if (!IsWindow(h)) return nullptr;  // it destroyed itself while being created
  RECT client;
  GetClientRect(h, &client);
  // WM_SIZE reports the client size; WM_MOVE reports x and y after the CW_USEDEFAULT adjustment.
  SendMessageW(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  SendMessageW(h, WM_MOVE, 0, MAKELPARAM(x, y));
  if (style & WS_VISIBLE) ShowWindow(h, SW_SHOW);
  NotifyParents(h, WM_CREATE);
  // Checked again because handlers of the show or of WM_PARENTNOTIFY may have destroyed the
  // window.
  return IsWindow(h) ? h : nullptr;
}

namespace {

// WM_DESTROY reaches a window before its children, and WM_NCDESTROY only after all of them are
// gone. Each child is marked destroying under the mutex before recursion, so a child already being
// destroyed elsewhere is skipped and none is torn down twice.
void DestroyTree(HWND h) {
  SendMessageW(h, WM_DESTROY, 0, 0);
  std::vector<HWND> children;
  {
    Lock lk(Mutex());
    if (Wnd* w = Find(h)) children = w->children;
  }
  for (HWND c : children) {
    {
      Lock lk(Mutex());
      Wnd* cw = Find(c);
      if (!cw || cw->destroying) continue;
      cw->destroying = true;
    }
    DestroyTree(c);
  }
  SendMessageW(h, WM_NCDESTROY, 0, 0);
  plat::ForgetWindowTexts(h);
  std::shared_ptr<plat::Surface> surface;
  {
    Lock lk(Mutex());
    if (Wnd* w = Find(h)) {
      surface = w->surface;
      // Forget frees the Wnd; the surface was copied out first so it can be emptied outside the
      // mutex.
      Forget(w);
    }
  }
  if (surface) surface->Resize(0, 0);  // the object stays for late drawers; its pixels go
}

}  // namespace

BOOL WINAPI DestroyWindow(HWND hwnd) {
  plat::Checkpoint();
  std::vector<HWND> owned;
  HWND parent = nullptr;
  RECT rect{};
  bool wasVisible;
  {
    Lock lk(Mutex());
    Wnd* w = Find(hwnd);
    // Only the thread that owns the window may destroy it. A second call while destruction is
    // under way returns TRUE without doing anything.
    if (!w || w->queue->id != CurrentThreadId()) return FALSE;
    if (w->destroying) return TRUE;
    w->destroying = true;
    // Visibility is read before WS_VISIBLE is cleared, so the area is repainted afterwards only if
    // the window was showing.
    wasVisible = Visible(w);
    w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    parent = w->parent;
    rect = w->rect;
    // Only top-level windows own others. Owned windows are destroyed first, each by its own
    // DestroyWindow.
    if (!w->parent)
      for (HWND t : TopLevels())
        if (Find(t)->owner == hwnd) owned.push_back(t);
  }
  for (HWND o : owned) DestroyWindow(o);
  ReleaseFocusAndActivation(hwnd);
  NotifyParents(hwnd, WM_DESTROY);
  DestroyTree(hwnd);
  // A child's former rectangle repaints in its parent; a top-level window's removal is reported
  // through SurfaceChanged.
  if (wasVisible) {
    if (parent) {
      Lock lk(Mutex());
      if (Wnd* p = Find(parent)) ExposeInParent(p, plat::gdi::Region::FromRect(rect));
    } else {
      SurfaceChanged();
    }
  }
  return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) {
  // The desktop handle is always valid; any other handle is valid until Forget erases it.
  if (hwnd == kDesktop) return TRUE;
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  return w != nullptr;
}

// ---- Visibility, enabling ----

BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow) {
  plat::Checkpoint();
  // Any command except SW_HIDE shows the window. The return value is the window's own previous
  // WS_VISIBLE, ignoring ancestors, and nothing is sent when the state already matches.
  bool show = cmdShow != SW_HIDE;
  bool was;
  bool topLevel;
  HWND parent;
  RECT rect;
  {
    Lock lk(Mutex());
    Wnd* w = Find(hwnd);
    if (!w) return FALSE;
    was = (w->style & WS_VISIBLE) != 0;
    topLevel = !w->parent;
    parent = w->parent;
    rect = w->rect;
  }
  if (was == show) return was;
  SendMessageW(hwnd, WM_SHOWWINDOW, show, 0);
  {
    Lock lk(Mutex());
    // Looked up again, because the WM_SHOWWINDOW handler may have destroyed the window.
    Wnd* w = Find(hwnd);
    if (!w) return was;
    if (show) {
      // The window takes its place: it and its children paint it whole.
      w->style |= WS_VISIBLE;
      w->ncPending = true;
      MarkInvalidWhole(w, true, true);
    } else {
      w->style &= ~static_cast<DWORD>(WS_VISIBLE);
      // A top-level window has no parent to expose; SurfaceChanged below covers it.
      if (Wnd* p = Find(parent)) ExposeInParent(p, plat::gdi::Region::FromRect(rect));
    }
  }
  if (topLevel) {
    // SW_SHOWNA, SW_SHOWNOACTIVATE and SW_SHOWMINNOACTIVE show without activating; every other
    // show activates.
    if (show && cmdShow != SW_SHOWNA && cmdShow != SW_SHOWNOACTIVATE && cmdShow != SW_SHOWMINNOACTIVE)
      ActivateOnShow(hwnd);
    if (!show) ReleaseFocusAndActivation(hwnd);
    SurfaceChanged();
  }
  return was;
}

BOOL WINAPI IsWindowVisible(HWND hwnd) {
  if (hwnd == kDesktop) return TRUE;
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  // Needs the window and every ancestor visible, unlike the flag ShowWindow returns.
  return w && Visible(w);
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
  plat::Checkpoint();
  bool wasDisabled;
  {
    Lock lk(Mutex());
    Wnd* w = Find(hwnd);
    if (!w) return FALSE;
    wasDisabled = (w->style & WS_DISABLED) != 0;
    // Returns the previous disabled state (TRUE when it was disabled); no change means no
    // messages.
    if (wasDisabled == !enable) return wasDisabled;
    if (enable)
      w->style &= ~static_cast<DWORD>(WS_DISABLED);
    else
      w->style |= WS_DISABLED;
  }
  // Disabling cancels any mode and moves the focus out of the window before WM_ENABLE goes out.
  if (!enable) {
    SendMessageW(hwnd, WM_CANCELMODE, 0, 0);
    LoseFocusWithin(hwnd);
  }
  SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  // Looks at this window's own flag only, not at its ancestors.
  return w && !(w->style & WS_DISABLED);
}

// ---- Geometry ----

namespace {

// Moves w in its sibling list as SetWindowPos's insert-after asks; true
// when its place changed.
bool Restack(Wnd* w, HWND insertAfter) {
  // HWND_TOP (also a null handle), HWND_TOPMOST, HWND_NOTOPMOST and an unknown insert-after handle
  // all put w at the front; HWND_BOTTOM puts it at the end. For example, in [A, B, C], moving A
  // after C leaves [B, C], inserts at index 2 instead of 0, and returns true.
  auto& list = w->parent ? Find(w->parent)->children : TopLevels();
  auto old = std::find(list.begin(), list.end(), w->h);
  size_t was = static_cast<size_t>(old - list.begin());
  list.erase(old);
  auto at = list.begin();
  if (insertAfter == HWND_BOTTOM) {
    at = list.end();
  } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
    auto it = std::find(list.begin(), list.end(), insertAfter);
    at = it == list.end() ? list.begin() : it + 1;
  }
  at = list.insert(at, w->h);
  return static_cast<size_t>(at - list.begin()) != was;
}

// A shown window moved, was sized or restacked: it paints itself whole at
// its new place, and what it left in its parent shows again.
void Repaint(HWND hwnd, const RECT& before, const RECT& after) {
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  // Does nothing unless the window and all its ancestors are shown.
  if (!w || !Visible(w)) return;
  w->ncPending = true;
  MarkInvalidWhole(w, true, true);
  if (Wnd* p = Find(w->parent)) {
    using plat::gdi::Region;
    // Only the part of the old rectangle that the new one does not cover is exposed in the parent.
    // A top-level window has no parent here and is reported by SetWindowPos through
    // SurfaceChanged.
    ExposeInParent(p, Region::Combine(Region::FromRect(before), Region::FromRect(after), RGN_DIFF));
  }
}

}  // namespace

BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  plat::Checkpoint();
  if (!IsWindow(hwnd)) return FALSE;
  // The window may change what is about to happen.
  WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
  // The handler may rewrite pos, so the position, size, insert-after handle and flags are all read
  // back from it.
  SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  flags = pos.flags;
  RECT before, after;
  HWND parent;
  bool restacked = false;
  std::shared_ptr<plat::Surface> surface;
  {
    Lock lk(Mutex());
    Wnd* w = Find(hwnd);
    if (!w) return FALSE;
    before = w->rect;
    parent = w->parent;
    after = before;
    if (!(flags & SWP_NOMOVE)) {
      after.left = pos.x;
      after.top = pos.y;
    }
    // Negative sizes clamp to 0. SWP_NOSIZE keeps the old size while the new position still
    // applies unless SWP_NOMOVE is set.
    int width = (flags & SWP_NOSIZE) ? before.right - before.left : std::max(pos.cx, 0);
    int height = (flags & SWP_NOSIZE) ? before.bottom - before.top : std::max(pos.cy, 0);
    after.right = after.left + width;
    after.bottom = after.top + height;
    w->rect = after;
    if (!(flags & SWP_NOZORDER)) restacked = Restack(w, pos.hwndInsertAfter);
    if (w->surface) surface = w->surface;
  }
  bool sized = after.right - after.left != before.right - before.left ||
               after.bottom - after.top != before.bottom - before.top;
  bool moved = after.left != before.left || after.top != before.top;
  // The surface is resized with the mutex released, keeping its pixels, and only when the size
  // really changed.
  if (surface && sized) ResizeKeeping(surface.get(), after.right - after.left, after.bottom - after.top);
  if ((moved || sized || restacked) && !(flags & SWP_NOREDRAW)) Repaint(hwnd, before, after);
  if (!parent && (moved || sized)) SurfaceChanged();
  // The default handling of WM_WINDOWPOSCHANGED sends WM_MOVE and WM_SIZE.
  WINDOWPOS done{hwnd, pos.hwndInsertAfter, after.left, after.top, after.right - after.left,
                 after.bottom - after.top,
                 (flags & ~static_cast<UINT>(SWP_NOMOVE | SWP_NOSIZE)) | (moved ? 0 : SWP_NOMOVE) |
                     (sized ? 0 : SWP_NOSIZE)};
  SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
  // Showing or hiding runs after the move, and SWP_SHOWWINDOW never activates.
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOWNA);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  return TRUE;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  // Keeps the z-order; repaint FALSE adds SWP_NOREDRAW, which skips the invalidation.
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// The origin is always (0, 0). The desktop handle reports the screen size.
BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  if (hwnd == kDesktop) {
    *rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
  }
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  if (!w) return FALSE;
  RECT c = ClientRectLocal(w);
  *rect = RECT{0, 0, c.right - c.left, c.bottom - c.top};
  return TRUE;
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  if (hwnd == kDesktop) return GetClientRect(hwnd, rect);
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  if (!w) return FALSE;
  // In screen coordinates: the root's position plus the window's offset within the root.
  POINT o = WindowOriginInRoot(w);
  Wnd* root = Root(w);
  LONG x = root->rect.left + o.x, y = root->rect.top + o.y;
  *rect = RECT{x, y, x + (w->rect.right - w->rect.left), y + (w->rect.bottom - w->rect.top)};
  return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point) {
  if (!point) return FALSE;
  // The desktop's client area is the screen, so the point stays as it is.
  if (hwnd == kDesktop) return TRUE;
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  if (!w) return FALSE;
  POINT o = ClientOriginScreen(w);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point) {
  if (!point) return FALSE;
  // Subtracts the same origin ClientToScreen adds, so the two calls undo each other.
  if (hwnd == kDesktop) return TRUE;
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  if (!w) return FALSE;
  POINT o = ClientOriginScreen(w);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

// ---- Tree ----

HWND WINAPI GetParent(HWND hwnd) {
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  if (!w) return nullptr;
  // A child gives its parent. A top-level WS_POPUP window gives its owner, and any other top-level
  // window gives null.
  if (w->parent) return w->parent;
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND WINAPI GetAncestor(HWND hwnd, UINT flags) {
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  if (!w) return nullptr;
  // GA_PARENT gives the desktop for top-level windows. Any other flag gives the root, and
  // GA_ROOTOWNER then follows owners while they still exist.
  if (flags == GA_PARENT) return w->parent ? w->parent : kDesktop;
  Wnd* root = Root(w);
  if (flags == GA_ROOTOWNER)
    while (root->owner && Find(root->owner)) root = Find(root->owner);
  return root->h;
}

BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
  Lock lk(Mutex());
  // True for any descendant, not only a direct child.
  for (Wnd* w = Find(hwnd); w && w->parent; w = Find(w->parent))
    if (w->parent == parent) return TRUE;
  return FALSE;
}

HWND WINAPI GetWindow(HWND hwnd, UINT cmd) {
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  if (!w) return nullptr;
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (cmd == GW_OWNER) return w->owner;
  // Siblings come from the z-order list, top first, so GW_HWNDNEXT is the window below. An unknown
  // command gives null.
  auto& list = w->parent ? Find(w->parent)->children : TopLevels();
  auto it = std::find(list.begin(), list.end(), hwnd);
  switch (cmd) {
    case GW_HWNDFIRST:
      return list.front();
    case GW_HWNDLAST:
      return list.back();
    case GW_HWNDNEXT:
      return it + 1 == list.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
      return it == list.begin() ? nullptr : *(it - 1);
  }
  return nullptr;
}

HWND WINAPI GetTopWindow(HWND hwnd) {
  Lock lk(Mutex());
  // A null or desktop handle gives the topmost top-level window.
  if (!hwnd || hwnd == kDesktop) return TopLevels().empty() ? nullptr : TopLevels().front();
  Wnd* w = Find(hwnd);
  return w && !w->children.empty() ? w->children.front() : nullptr;
}

HWND WINAPI GetDesktopWindow(void) { return kDesktop; }

int WINAPI GetDlgCtrlID(HWND hwnd) {
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  // Returns 0 for top-level windows even when an id was stored through SetWindowLongPtrW.
  return w && w->parent ? w->id : 0;
}

DWORD WINAPI GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  // The process id is written even for an unknown handle, which returns thread 0.
  if (processId) *processId = GetCurrentProcessId();
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  return w ? w->queue->id : 0;
}

HWND WINAPI FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  Lock lk(Mutex());
  auto cls = className ? FindClass(className) : nullptr;
  if (className && !cls) return nullptr;
  // Searches only top-level windows, topmost first. The window name must match the stored text
  // exactly, case included, and an unregistered class name finds nothing.
  for (HWND t : TopLevels()) {
    Wnd* w = Find(t);
    if (cls && w->cls != cls) continue;
    if (windowName && w->text != windowName) continue;
    return t;
  }
  return nullptr;
}

// ---- Window longs ----

LONG_PTR WINAPI GetWindowLongPtrW(HWND hwnd, int index) {
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  if (!w) return 0;
  // A non-negative index is a byte offset into the extra bytes, and a full LONG_PTR must fit. With
  // 16 extra bytes and an 8-byte LONG_PTR, offset 8 works and offset 12 returns 0. The bytes are
  // copied, so unaligned offsets also work.
  if (index >= 0) {
    if (static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) return 0;
    LONG_PTR v;
    std::copy_n(w->extra.data() + index, sizeof v, reinterpret_cast<uint8_t*>(&v));
    return v;
  }
  switch (index) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWLP_ID:
      return w->id;
    case GWL_STYLE:
      return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA:
      return w->userData;
  }
  return 0;
}

LONG_PTR WINAPI SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  if (!w) return 0;
  LONG_PTR old;
  if (index >= 0) {
    if (static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) return 0;
    std::copy_n(w->extra.data() + index, sizeof old, reinterpret_cast<uint8_t*>(&old));
    std::copy_n(reinterpret_cast<const uint8_t*>(&value), sizeof value, w->extra.data() + index);
    return old;
  }
  switch (index) {
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT:
      old = reinterpret_cast<LONG_PTR>(w->owner);
      // Changes only a top-level window's owner; for a child it returns the owner field and
      // changes nothing.
      if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
      return old;
    case GWLP_ID:
      old = w->id;
      w->id = static_cast<int>(value);
      return old;
    case GWL_STYLE:
      old = static_cast<LONG>(w->style);
      // Stored as given, with no messages or repaint, so WS_VISIBLE or WS_DISABLED set this way
      // skip what ShowWindow and EnableWindow do.
      w->style = static_cast<DWORD>(value);
      return old;
    case GWL_EXSTYLE:
      old = static_cast<LONG>(w->exStyle);
      w->exStyle = static_cast<DWORD>(value);
      return old;
    case GWLP_USERDATA:
      old = w->userData;
      w->userData = value;
      return old;
  }
  return 0;
}

LONG WINAPI GetWindowLongW(HWND hwnd, int index) {
  // Negative indexes go through the pointer-sized call, truncated to LONG. Other indexes read only
  // sizeof(LONG) bytes, so the bound is index + 4.
  if (index < 0) return static_cast<LONG>(GetWindowLongPtrW(hwnd, index));
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  if (!w || static_cast<size_t>(index) + sizeof(LONG) > w->extra.size()) return 0;
  LONG v;
  std::copy_n(w->extra.data() + index, sizeof v, reinterpret_cast<uint8_t*>(&v));
  return v;
}

LONG WINAPI SetWindowLongW(HWND hwnd, int index, LONG value) {
  if (index < 0) return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value));
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  if (!w || static_cast<size_t>(index) + sizeof(LONG) > w->extra.size()) return 0;
  LONG old;
  std::copy_n(w->extra.data() + index, sizeof old, reinterpret_cast<uint8_t*>(&old));
  std::copy_n(reinterpret_cast<const uint8_t*>(&value), sizeof value, w->extra.data() + index);
  return old;
}

// ---- Texts ----

int WINAPI GetWindowTextW(HWND hwnd, LPWSTR text, int maxCount) {
  if (!text || maxCount <= 0) return 0;
  // Cleared first, so a window procedure that copies nothing leaves an empty string. The text
  // comes from WM_GETTEXT, so the window procedure decides what it is.
  text[0] = 0;
  return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(text)));
}

int WINAPI GetWindowTextLengthW(HWND hwnd) { return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

BOOL WINAPI SetWindowTextW(HWND hwnd, LPCWSTR text) {
  // Success is whatever the window procedure returns for WM_SETTEXT.
  return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}
