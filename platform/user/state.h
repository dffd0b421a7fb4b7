// Shared state of the window system: classes, windows, per-thread queues.
// One mutex guards all of it. Window procedures, surface locks and backend
// calls are never entered while it is held.
#pragma once

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "gdi/region.h"
#include "internal/surface.h"

namespace plat::user {

constexpr int kCaptionHeight = 29;
constexpr int kDialogFrame = 3;  // SM_CXDLGFRAME
constexpr int kSizingFrame = 4;  // SM_CXFRAME
// The desktop's taskbar along the bottom of the screen, as on the tablets the
// program is made for: windows keep out of it (the work area is the rest).
constexpr int kTaskbarHeight = 38;

struct WndClass {
  std::wstring name;
  WNDCLASSEXW wc{};
  ATOM atom = 0;
  uint32_t thread = 0;  // the thread that registered it
};

struct ThreadQueue;

// A call that must run on another thread (a sent message, a paint, an
// automation request). The sender waits for done.
struct SentCall {
  std::function<LRESULT()> fn;
  LRESULT result = 0;
  // Set last, after result and served: the sender reads it without the lock.
  std::atomic<bool> done{false};
  bool served = false;  // fn ran (false when the thread ended first)
  std::shared_ptr<ThreadQueue> sender;  // null when the sender does not wait on its queue
};

// A queued message, with the character a key produces for TranslateMessage
// and the key press it belongs to (numbered from 1 as keys go down; 0 for
// messages of no key press).
struct QueuedMsg {
  MSG msg{};
  wchar_t ch = 0;
  bool dead = false;
  uint64_t press = 0;
};

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  uint32_t period = 0;
  uint64_t due = 0;
  TIMERPROC proc = nullptr;
};

struct ThreadQueue {
  uint32_t id = 0;
  std::deque<std::shared_ptr<SentCall>> sent;
  std::deque<QueuedMsg> posted;
  std::deque<QueuedMsg> input;
  std::vector<Timer> timers;
  bool quit = false;
  int quitCode = 0;
  bool paintHint = false;  // some window of the thread may need painting
  bool alive = true;
  uint64_t inputTaken = 0;   // input messages removed so far
  uint64_t inputQueued = 0;  // input messages queued so far
  std::atomic<size_t> sentWaiting{0};  // calls in `sent`, read without the lock
  // Waking the owner (WakeQueue): a count that every change the owner may be
  // waiting for moves, under a lock of its own. The owner waits for the count
  // to move without holding the window system's lock, so a thread that wakes
  // it while holding that lock does not make it wake only to wait for the
  // lock, and a sender waits for its reply without the lock at all.
  std::mutex wakeLock;
  uint64_t wakes = 0;
  std::condition_variable cv;
};

struct Wnd {
  HWND h = nullptr;
  std::shared_ptr<WndClass> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // null for top-level windows
  HWND owner = nullptr;
  std::vector<HWND> children;  // z-order, top first
  int id = 0;
  RECT rect{};  // window rectangle: parent's client coordinates, or screen for top-level
  std::wstring text;
  std::vector<uint8_t> extra;
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  HMENU menu = nullptr;
  std::shared_ptr<ThreadQueue> queue;
  gdi::Region update;  // what WM_PAINT must draw again, client coordinates
  bool erasePending = false;  // BeginPaint erases the update region first
  bool ncPending = false;     // the border or caption needs drawing again
  std::shared_ptr<Surface> surface;  // top-level windows only
  bool destroying = false;
  bool created = false;  // WM_NCCREATE has returned
};

std::mutex& Mutex();
using Lock = std::unique_lock<std::mutex>;

// All below: the mutex is held by the caller.
Wnd* Find(HWND h);
std::vector<HWND>& TopLevels();  // z-order, top first
bool Visible(const Wnd* w);      // itself and every ancestor visible
bool EnabledChain(const Wnd* w); // itself and every ancestor enabled
// The window a key goes to now (input.cpp): the focus, else the active
// window; null when that window is gone or disabled, or, given a queue,
// belongs to another thread.
HWND KeyboardTarget(const ThreadQueue* of = nullptr);
Wnd* Root(Wnd* w);
RECT ClientRectLocal(const Wnd* w);  // client area in window coordinates
POINT ClientOriginScreen(const Wnd* w);
POINT WindowOriginInRoot(const Wnd* w);  // window's top-left in its root's surface
// Invalidation (update_region.cpp). Adds `area` (client coordinates) to w's
// update region. Unless w clips its children (or `children` forces it), the
// visible children under the area get the part over them too, down the tree.
void MarkInvalid(Wnd* w, const gdi::Region& area, bool erase, bool children = false);
void MarkInvalidWhole(Wnd* w, bool erase, bool children = false);
// A child left `area` (its rectangle, in the parent's client coordinates):
// the parent and every visible child under that area repaint there.
void ExposeInParent(Wnd* parent, const gdi::Region& area);
bool NeedsPaint(const Wnd* w);  // an update region or a frame to draw
// Queues a message on q (input: the input queue) and wakes its owner. False
// when q has ended.
bool PostTo(ThreadQueue* q, const QueuedMsg& m, bool input);

// With the mutex held or not (the owner wakes sooner when it is not).
void WakeQueue(ThreadQueue* q);

// The key press of the message this thread's GetMessageW, or PeekMessageW
// removing it, returned last (0: none, and none while a sent call runs), and
// that press with its key while it is being handled: the message taken last
// is its key-down or its character, and no message of another kind nor a
// sent call came since (queue.cpp). Without the mutex.
uint64_t PressOfLastMessage();
struct KeyDownTaken {
  uint64_t press = 0;
  UINT vk = 0;  // 0 where the key-down was not taken by this thread
};
KeyDownTaken KeyPressBeingHandled();

// Not under the mutex.
std::shared_ptr<ThreadQueue> CurrentQueue();
uint32_t CurrentThreadId();
std::shared_ptr<ThreadQueue> QueueOf(uint32_t threadId);
// Unregisters the window classes the thread registered, as the end of a
// process unregisters its own; a class with windows left keeps them.
void ForgetClassesOf(uint32_t threadId);
// The standard control classes belong to no thread: they stay.
void KeepClass(LPCWSTR className);
// Runs fn on the thread of q and waits (serving calls sent to this thread
// meanwhile). Returns false when q's thread ended or timeoutMs passed first.
bool CallOnThread(const std::shared_ptr<ThreadQueue>& q, std::function<LRESULT()> fn, LRESULT* result,
                  uint32_t timeoutMs);
// Runs fn on q's thread at its next pump, without waiting for it.
void PostCall(const std::shared_ptr<ThreadQueue>& q, std::function<LRESULT()> fn);
void DrawNonClient(HWND h);
// WM_PARENTNOTIFY to a child's parent and its ancestors: the child was
// created or is being destroyed (event WM_CREATE or WM_DESTROY), or a mouse
// button went down on it (button WM_LBUTTONDOWN, ..., at a screen point).
void NotifyParents(HWND child, UINT event);
void NotifyParentsOfClick(HWND child, UINT button, POINT screen);
void PaintNow(HWND h);  // synchronous WM_PAINT of h and its children that need it; caller's thread owns h
void SurfaceChanged();
bool HasCaption(const Wnd* w);
// Top-level windows' frames (frame.cpp): the frame's width for a style, the
// caption bar in window coordinates (empty without a caption), and the
// frame drawn inside r on s.
int FrameWidth(DWORD style, DWORD exStyle);
RECT CaptionBar(const Wnd* w);
void DrawFrame(Surface* s, RECT r, int width);
SIZE ScreenSize();
// The screen less the taskbar (SPI_GETWORKAREA), in screen coordinates.
RECT WorkArea();
// Reads ZOZOZ_SCREEN again for a headless screen, as a program started anew
// would; a screen shown in a host window keeps its size.
void ChooseScreenAgain();

// Focus and activation (input.cpp).
void ReleaseFocusAndActivation(HWND h);  // h is going away or hidden
void ActivateOnShow(HWND h);
void LoseFocusWithin(HWND h);  // h was disabled
HWND ActiveLocked();  // the active window; mutex held

}  // namespace plat::user
