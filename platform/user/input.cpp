// Focus, activation, capture, key state, and routing of mouse and keyboard
// input to the window that gets it.
#include "user/input.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "internal/threads.h"
#include "user/control_common.h"
#include "user/state.h"

namespace plat::user {

namespace {

// Focus, activation and capture are shared by the whole process and change only under Mutex(). The
// messages that report a change are sent after the lock is released.
HWND gFocus = nullptr;
HWND gActive = nullptr;
HWND gCapture = nullptr;
// Windows-style key state: 0x8000 while the key is down, and bit 1 flips on each new press.
SHORT gKeyState[256] = {};
// The MK_ bits of the mouse buttons now held. They go out as wParam of every mouse message.
WPARAM gButtons = 0;

// The last single button-down, kept so the next down can be paired with it as a double click.
struct LastClick {
  HWND hwnd = nullptr;
  int button = -1;
  POINT pt{};
  uint64_t time = 0;
} gLastClick;

// Walks up the parent chain, so a window counts as within itself.
bool Within(HWND h, HWND ancestor) {
  for (Wnd* w = Find(h); w; w = Find(w->parent))
    if (w->h == ancestor) return true;
  return false;
}

// Walks the owner chain, so indirectly owned windows count too, but a window is not owned by
// itself.
bool OwnedBy(HWND h, HWND owner) {
  for (Wnd* w = Find(h); w && w->owner; w = Find(w->owner))
    if (w->owner == owner) return true;
  return false;
}

// Brings a top-level window to the front with the windows it owns, which stay
// above it in their order, as on Windows: an owner activated while its modal
// dialog is open never covers the dialog.
void BringToFront(HWND h) {
  // TopLevels is ordered front first. For example, with [A, D, B], where D is owned by B, bringing
  // B forward gives front [D, B] and the list [D, B, A].
  auto& tops = TopLevels();
  std::vector<HWND> front;
  for (HWND t : tops)
    if (OwnedBy(t, h)) front.push_back(t);
  front.push_back(h);
  tops.erase(std::remove_if(tops.begin(), tops.end(),
                            [&](HWND t) { return std::find(front.begin(), front.end(), t) != front.end(); }),
             tops.end());
  tops.insert(tops.begin(), front.begin(), front.end());
}

// Null h only deactivates, and an unknown h changes nothing. Both windows get ncPending and a
// frame redraw; the old one gets WM_ACTIVATE first, the new one second, and each names the other.
void SetActive(HWND h) {
  HWND old;
  {
    Lock lk(Mutex());
    if (h && !Find(h)) return;
    old = gActive;
    if (old == h) return;
    gActive = h;
    if (h) BringToFront(h);
    for (HWND x : {old, h})
      if (Wnd* w = Find(x)) w->ncPending = true;
  }
  if (old) {
    DrawNonClient(old);
    SendMessageW(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(h));
  }
  if (h) {
    DrawNonClient(h);
    SendMessageW(h, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
  }
  SurfaceChanged();
}

// WM_KILLFOCUS reaches the old window before WM_SETFOCUS reaches the new one.
void ChangeFocus(HWND h) {
  HWND old;
  {
    Lock lk(Mutex());
    old = gFocus;
    if (old == h) return;
    gFocus = h;
  }
  if (old) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(h), 0);
  if (h) SendMessageW(h, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
}

void Queue(HWND target, UINT msg, WPARAM wp, LPARAM lp, POINT pt, wchar_t ch, bool dead, uint64_t press = 0) {
  Wnd* w = Find(target);
  if (!w) return;
  QueuedMsg m;
  m.msg = MSG{target, msg, wp, lp, static_cast<DWORD>(ClockMs()), pt};
  m.ch = ch;
  m.dead = dead;
  m.press = press;
  // Moves coalesce as on Windows: a waiting move is replaced by the newer one.
  auto& input = w->queue->input;
  // A move is merged only when the newest queued input is a move to the same window, so a move
  // that follows a click stays behind the click.
  if (msg == WM_MOUSEMOVE && !input.empty() && input.back().msg.message == WM_MOUSEMOVE &&
      input.back().msg.hwnd == target) {
    input.back() = m;
    return;
  }
  PostTo(w->queue.get(), m, true);
}

// The deepest visible window under a screen point; disabled windows let
// the click fall to their parent. Null when the top-level window is disabled.
HWND HitTest(POINT pt, HWND* top, bool* nonClient) {
  *nonClient = false;
  *top = nullptr;
  // The first visible top-level window that holds the point wins, which relies on TopLevels being
  // front first.
  for (HWND t : TopLevels()) {
    Wnd* w = Find(t);
    if (!(w->style & WS_VISIBLE)) continue;
    if (pt.x < w->rect.left || pt.x >= w->rect.right || pt.y < w->rect.top || pt.y >= w->rect.bottom) continue;
    *top = t;
    // Sets *top but returns null, so Mouse drops the event and activates nothing.
    if (w->style & WS_DISABLED) return nullptr;
    // The caption and the frame are the layer's own: no client message.
    RECT client = ClientRectLocal(w);
    POINT local{pt.x - w->rect.left, pt.y - w->rect.top};
    if (local.x < client.left || local.x >= client.right || local.y < client.top || local.y >= client.bottom) {
      *nonClient = true;
      return t;
    }
    // Goes down one child per step, turning the point into w's client coordinates each time. A
    // point in a child's frame stays with that child.
    for (;;) {
      POINT o = ClientOriginScreen(w);
      RECT c = ClientRectLocal(w);
      POINT local{pt.x - o.x, pt.y - o.y};
      if (local.x < 0 || local.y < 0 || local.x >= c.right - c.left || local.y >= c.bottom - c.top) return w->h;
      Wnd* next = nullptr;
      for (HWND ch : w->children) {
        Wnd* cw = Find(ch);
        if (!(cw->style & WS_VISIBLE)) continue;
        // Children that ClickThrough names are skipped, so the point can fall to a sibling behind
        // them or to w itself.
        if (plat::ctl::ClickThrough(cw->cls->name.c_str(), cw->style)) continue;
        if (local.x >= cw->rect.left && local.x < cw->rect.right && local.y >= cw->rect.top &&
            local.y < cw->rect.bottom) {
          next = cw;
          break;
        }
      }
      // A disabled child stops the descent, so its parent takes the click.
      if (!next || (next->style & WS_DISABLED)) return w->h;
      w = next;
    }
  }
  return nullptr;
}

enum CaptionPart { kNone, kClose, kMinimise };

// Both buttons are measured in screen x from the right end of the caption bar, with a 3-pixel
// margin above and below. For a window at left 100, 400 wide, with frame 4, the bar's right edge
// is 396 and right is 496, so close covers x 466 to 493. No caption gives an empty bar and kNone.
CaptionPart CaptionPartAt(const Wnd* w, POINT pt) {
  RECT bar = CaptionBar(w);
  int right = w->rect.left + bar.right;
  int y = pt.y - w->rect.top - bar.top;
  if (bar.bottom <= bar.top || y < 3 || y >= kCaptionHeight - 3) return kNone;
  if ((w->style & WS_SYSMENU) && pt.x >= right - 30 && pt.x < right - 2) return kClose;
  if ((w->style & WS_MINIMIZEBOX) && pt.x >= right - 60 && pt.x < right - 32) return kMinimise;
  return kNone;
}

}  // namespace

// Decides everything under one lock. Capture inside h is dropped without WM_CAPTURECHANGED. The
// next active window is h's visible owner if it is not being destroyed, otherwise the frontmost
// other visible top-level window.
void ReleaseFocusAndActivation(HWND h) {
  HWND next = nullptr;
  bool focusInside, wasActive;
  {
    Lock lk(Mutex());
    focusInside = gFocus && Within(gFocus, h);
    wasActive = gActive == h;
    if (gCapture && Within(gCapture, h)) gCapture = nullptr;
    if (wasActive) {
      Wnd* w = Find(h);
      Wnd* owner = w ? Find(w->owner) : nullptr;
      if (owner && (owner->style & WS_VISIBLE) && !owner->destroying) next = owner->h;
      for (HWND t : TopLevels()) {
        if (next) break;
        Wnd* tw = Find(t);
        if (t != h && (tw->style & WS_VISIBLE) && !tw->destroying) next = t;
      }
    }
  }
  if (focusInside) ChangeFocus(nullptr);
  if (wasActive) {
    {
      Lock lk(Mutex());
      // Clearing gActive first means SetActive sees no old window, so h gets no WA_INACTIVE
      // message.
      gActive = nullptr;
    }
    if (next) SetActive(next);
  }
}

void ActivateOnShow(HWND h) { SetActive(h); }

// Reads gActive without taking Mutex(), unlike GetActiveWindow.
HWND ActiveLocked() { return gActive; }

// Returns the focus window if it still exists, else the active window. Returns null when that
// window fails EnabledChain, or when of is given and the window belongs to another queue.
HWND KeyboardTarget(const ThreadQueue* of) {
  HWND target = gFocus && Find(gFocus) ? gFocus : gActive;
  Wnd* w = Find(target);
  if (!w || !EnabledChain(w) || (of && w->queue.get() != of)) return nullptr;
  return target;
}

void LoseFocusWithin(HWND h) {
  bool inside;
  {
    Lock lk(Mutex());
    inside = gFocus && Within(gFocus, h);
  }
  if (inside) ChangeFocus(nullptr);
}

}  // namespace plat::user

using namespace plat::user;

HWND WINAPI GetFocus(void) {
  Lock lk(Mutex());
  return gFocus;
}

// Null hwnd removes focus, and an unknown hwnd returns null with no change. If focus moves into a
// top-level window that is not active, its root is activated first.
HWND WINAPI SetFocus(HWND hwnd) {
  plat::Checkpoint();
  HWND old, root = nullptr;
  {
    Lock lk(Mutex());
    old = gFocus;
    if (hwnd) {
      Wnd* w = Find(hwnd);
      if (!w) return nullptr;
      root = Root(w)->h;
    }
    if (old == hwnd) return old;
  }
  if (root) {
    bool other;
    {
      Lock lk(Mutex());
      other = gActive != root;
      if (other) gFocus = hwnd;  // activation then keeps this focus
    }
    if (other) {
      SetActive(root);
      Lock lk(Mutex());
      // Putting old back lets ChangeFocus see a change and send both focus messages. Without it,
      // ChangeFocus would return at once.
      gFocus = old;
    }
  }
  ChangeFocus(hwnd);
  return old;
}

HWND WINAPI GetActiveWindow(void) {
  Lock lk(Mutex());
  return gActive;
}

// Activates the root of hwnd, not hwnd itself, and returns the window active before.
HWND WINAPI SetActiveWindow(HWND hwnd) {
  HWND old = GetActiveWindow();
  {
    Lock lk(Mutex());
    Wnd* w = Find(hwnd);
    if (!w) return nullptr;
    hwnd = Root(w)->h;
  }
  SetActive(hwnd);
  return old;
}

// Also succeeds when nothing was active before, as long as hwnd is active afterwards.
BOOL WINAPI SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd) != nullptr || GetActiveWindow() == hwnd; }
HWND WINAPI GetForegroundWindow(void) { return GetActiveWindow(); }

HWND WINAPI GetCapture(void) {
  Lock lk(Mutex());
  return gCapture;
}

// An unknown hwnd clears the capture. The window that held capture is sent no WM_CAPTURECHANGED
// here, unlike ReleaseCapture.
HWND WINAPI SetCapture(HWND hwnd) {
  Lock lk(Mutex());
  HWND old = gCapture;
  gCapture = Find(hwnd) ? hwnd : nullptr;
  return old;
}

BOOL WINAPI ReleaseCapture(void) {
  HWND old;
  {
    Lock lk(Mutex());
    old = gCapture;
    gCapture = nullptr;
  }
  if (old) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

SHORT WINAPI GetKeyState(int virtKey) {
  Lock lk(Mutex());
  // Keys outside 0 to 255 read as 0.
  return virtKey >= 0 && virtKey < 256 ? gKeyState[virtKey] : 0;
}

SHORT WINAPI GetAsyncKeyState(int virtKey) { return GetKeyState(virtKey); }

namespace plat::input {

namespace {

// Under the lock, it records the button, picks the target (the capture window if there is one,
// else the hit-test window) and queues the client message. Activation and the close request are
// sent only after the lock is released.
void Mouse(int x, int y, int button, bool down, bool move) {
  POINT pt{x, y};
  HWND activate = nullptr, closeBox = nullptr;
  std::shared_ptr<ThreadQueue> owner;
  {
    Lock lk(Mutex());
    if (!move) {
      WPARAM bit = button == 0 ? MK_LBUTTON : button == 1 ? MK_RBUTTON : MK_MBUTTON;
      gButtons = down ? (gButtons | bit) : (gButtons & ~bit);
      int vk = button == 0 ? VK_LBUTTON : button == 1 ? VK_RBUTTON : VK_MBUTTON;
      // A mouse button down sets 0x8000 and flips bit 1, just like a key. Up keeps only bit 1.
      gKeyState[vk] = down ? static_cast<SHORT>(0x8000 | ((gKeyState[vk] & 1) ^ 1)) : static_cast<SHORT>(gKeyState[vk] & 1);
    }
    HWND top = nullptr;
    bool nonClient = false;
    HWND target = nullptr;
    if (gCapture && Find(gCapture)) {
      target = gCapture;
    } else {
      target = HitTest(pt, &top, &nonClient);
      if (!target) return;
      // Only a button-down on a top-level window that is not active activates it. The call is
      // queued to that window's own thread.
      if (!move && down && top != gActive) {
        activate = top;
        owner = Find(top)->queue;
      }
      if (nonClient) {
        // Closing happens on the left button's release, and only the release point is checked.
        if (!move && !down && button == 0 && CaptionPartAt(Find(top), pt) == kClose) closeBox = top;
        target = nullptr;
      }
    }
    if (target) {
      POINT o = ClientOriginScreen(Find(target));
      // The point is in the target's client coordinates. With capture it can be negative, and
      // MAKELPARAM keeps 16 bits of each.
      LPARAM lp = MAKELPARAM(pt.x - o.x, pt.y - o.y);
      UINT msg = WM_MOUSEMOVE;
      if (!move) {
        static const UINT kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
        static const UINT kUp[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
        msg = down ? kDown[button] : kUp[button];
        if (down) {
          uint64_t now = ClockMs();
          Wnd* tw = Find(target);
          // A double click needs CS_DBLCLKS, the same window and button, at most 500 ms, and at
          // most 4 pixels on each axis. For example, a second down 300 ms later and 3 pixels off
          // counts.
          bool dbl = (tw->cls->wc.style & CS_DBLCLKS) && gLastClick.hwnd == target && gLastClick.button == button &&
                     now - gLastClick.time <= 500 && std::abs(gLastClick.pt.x - pt.x) <= 4 &&
                     std::abs(gLastClick.pt.y - pt.y) <= 4;
          if (dbl) {
            // For example, WM_LBUTTONDOWN (0x201) plus 2 gives WM_LBUTTONDBLCLK (0x203).
            msg = msg + 2;  // the double-click message follows the button-up one
            // Cleared so that a third click starts a new pair instead of making a second double
            // click.
            gLastClick = LastClick{};
          } else {
            gLastClick = LastClick{target, button, pt, now};
          }
        }
      }
      Queue(target, msg, gButtons, lp, pt, 0, false);
    }
  }
  // Activation runs on the window's thread, ahead of the click itself; the
  // host's event thread never waits for the program.
  if (activate) PostCall(owner, [activate]() -> LRESULT {
      SetActive(activate);
      return 0;
    });
  // Posted, not sent, so the host's thread does not wait. The point is the raw screen point.
  if (closeBox) PostMessageW(closeBox, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(x, y));
}

}  // namespace

void MouseMove(int x, int y) { Mouse(x, y, 0, false, true); }

void MouseButton(int x, int y, Button button, bool down) { Mouse(x, y, static_cast<int>(button), down, false); }

wchar_t CharWithModifiers(UINT vk, wchar_t ch, bool ctrl, bool alt) {
  // Alt alone also keeps ch, and Ctrl+C, for example, gives 'C' - 'A' + 1 = 3.
  if (!ctrl || alt) return ch;  // Ctrl with Alt is AltGr: the layout's own character
  if (vk >= 'A' && vk <= 'Z') return static_cast<wchar_t>(vk - 'A' + 1);
  switch (vk) {
    case VK_OEM_4: return 0x1B;
    case VK_OEM_5: return 0x1C;
    case VK_OEM_6: return 0x1D;
    case VK_RETURN: return L'\n';
    case VK_BACK: return 0x7F;
    case VK_ESCAPE: return 0x1B;
    case VK_CANCEL: return 0x03;
  }
  return 0;
}

uint64_t Key(UINT vk, bool down, bool repeat, wchar_t ch, bool dead, uint64_t ofPress) {
  static uint64_t presses = 0;
  Lock lk(Mutex());
  vk &= 0xFF;
  // A given ofPress is kept, each key-down otherwise takes the next number, and a key-up with no
  // press gives 0.
  const uint64_t press = ofPress ? ofPress : down ? ++presses : 0;
  if (down) {
    // Auto-repeat leaves bit 1 alone, so only the first down of a hold flips it.
    if (!(gKeyState[vk] & 0x8000)) gKeyState[vk] = static_cast<SHORT>(0x8000 | ((gKeyState[vk] & 1) ^ 1));
  } else {
    gKeyState[vk] = static_cast<SHORT>(gKeyState[vk] & 1);
  }
  // With Ctrl held a key types no text: the host hands over the letter
  // printed on the key, Windows the control character.
  ch = CharWithModifiers(vk, ch, gKeyState[VK_CONTROL] & 0x8000, gKeyState[VK_MENU] & 0x8000);
  // Queued on the thread of the window the key goes to now; the thread
  // addresses it again when it takes it (queue.cpp).
  HWND target = KeyboardTarget();
  if (!target) return press;
  // Alt without Ctrl gives the SYS messages; Ctrl+Alt is treated as AltGr and gives plain ones.
  bool alt = (gKeyState[VK_MENU] & 0x8000) && !(gKeyState[VK_CONTROL] & 0x8000);
  UINT msg = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
  // Repeat count 1. Bit 30 is the previous state and bit 31 marks a release, so a key-up gets
  // 0xC0000001.
  LPARAM lp = 1;
  if (repeat || !down) lp |= 1L << 30;
  if (!down) lp |= static_cast<LPARAM>(1UL << 31);
  // Only a key-down carries its character.
  Queue(target, msg, vk, lp, POINT{}, down ? ch : 0, dead, press);
  return press;
}

void CloseRequest() {
  HWND oldest = nullptr;
  {
    Lock lk(Mutex());
    // The back of TopLevels is the window furthest from the front.
    if (!TopLevels().empty()) oldest = TopLevels().back();
  }
  if (oldest) PostMessageW(oldest, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Polls every 2 ms until each live queue has taken as much input as was queued. Queues that are no
// longer alive are ignored. Returns false at the deadline.
bool WaitInputTaken(uint32_t timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    bool pending = false;
    {
      Lock lk(Mutex());
      for (HWND t : TopLevels()) {
        Wnd* w = Find(t);
        if (w->queue->alive && w->queue->inputTaken != w->queue->inputQueued) pending = true;
      }
    }
    if (!pending) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace plat::input
