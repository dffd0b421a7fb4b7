// Per-thread message queues: sending, posting, fetching, timers.
#include <algorithm>
#include <atomic>

#include "internal/threads.h"
#include "user/state.h"

namespace plat::user {

namespace {

std::unordered_map<uint32_t, std::weak_ptr<ThreadQueue>>& Queues() {
  static auto* queues = new std::unordered_map<uint32_t, std::weak_ptr<ThreadQueue>>();
  return *queues;
}


// Ends a thread's queue: callers waiting for its replies are released.
struct QueueHolder {
  std::shared_ptr<ThreadQueue> q;
  ~QueueHolder() {
    if (!q) return;
    std::vector<std::shared_ptr<ThreadQueue>> senders;
    {
      Lock lk(Mutex());
      q->alive = false;
      Queues().erase(q->id);
      for (auto& call : q->sent) {
        if (call->sender) senders.push_back(call->sender);
        call->done = true;
      }
      q->sent.clear();
      q->sentWaiting = 0;
    }
    for (auto& sender : senders) WakeQueue(sender.get());
  }
};

thread_local QueueHolder tQueue;

// The character of the key message GetMessageW returned last, for TranslateMessage.
thread_local QueuedMsg tLastKey;

// The key press of the message taken last, and the last key-down taken.
thread_local uint64_t tLastPress = 0;
thread_local KeyDownTaken tLastKeyDown;

void NoteTaken(const QueuedMsg& m) {
  tLastPress = m.press;
  if (m.msg.message == WM_KEYDOWN || m.msg.message == WM_SYSKEYDOWN)
    tLastKeyDown = KeyDownTaken{m.press, static_cast<UINT>(m.msg.wParam)};
}

// A window filter of -1 takes only the thread's own messages (no window).
const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));

bool Matches(const MSG& m, HWND filter, UINT lo, UINT hi) {
  if (filter == kThreadMessagesOnly) {
    if (m.hwnd) return false;
  } else if (filter && m.hwnd != filter) {
    Wnd* w = Find(m.hwnd);
    bool child = false;
    for (; w; w = Find(w->parent))
      if (w->parent == filter) child = true;
    if (!child) return false;
  }
  if (lo == 0 && hi == 0) return true;
  return m.message >= lo && m.message <= hi;
}

// Runs every call sent to this thread. Drops and retakes the lock; each
// sender is woken with the lock let go, so that it takes its reply at once.
void ServeSent(ThreadQueue& q, Lock& lk) {
  while (!q.sent.empty()) {
    auto call = q.sent.front();
    q.sent.pop_front();
    --q.sentWaiting;
    lk.unlock();
    // A sent call belongs to no key press, whatever message was taken last.
    const uint64_t press = tLastPress;
    tLastPress = 0;
    LRESULT r = call->fn ? call->fn() : 0;
    tLastPress = press;
    lk.lock();
    call->result = r;
    call->served = true;
    call->done = true;
    std::shared_ptr<ThreadQueue> sender = call->sender;
    lk.unlock();
    if (sender) WakeQueue(sender.get());
    lk.lock();
  }
}

// The owner's count of wake-ups so far: taken after looking at the queue, it
// is what WaitForWake waits to see move.
uint64_t WakesSoFar(ThreadQueue& q) {
  std::lock_guard<std::mutex> g(q.wakeLock);
  return q.wakes;
}

// Waits, without the window system's lock, until q was woken after `seen`
// or timeoutMs passed. May return early: the caller looks again.
void WaitForWake(ThreadQueue& q, uint64_t seen, uint32_t timeoutMs) {
  std::unique_lock<std::mutex> wl(q.wakeLock);
  if (q.wakes == seen) ClockWait(q.cv, wl, timeoutMs);
}

// Queues a message on q without waking its owner (the caller does, best
// after letting the lock go). False when q has ended.
bool Queue(ThreadQueue* q, const QueuedMsg& m, bool input) {
  if (!q || !q->alive) return false;
  if (input) {
    q->input.push_back(m);
    ++q->inputQueued;
  } else {
    q->posted.push_back(m);
  }
  return true;
}

bool TakeFrom(std::deque<QueuedMsg>& from, HWND filter, UINT lo, UINT hi, bool remove, QueuedMsg* out) {
  for (auto it = from.begin(); it != from.end(); ++it) {
    if (!Matches(it->msg, filter, lo, hi)) continue;
    *out = *it;
    if (remove) from.erase(it);
    return true;
  }
  return false;
}

// Keys go to the window that has the keyboard when the thread takes them,
// as on Windows: keys typed ahead of a dialog that a key opens are typed
// into the dialog, not into the window it covers. Keys queued while no
// window of this thread had the keyboard keep where they were sent.
void AddressKeys(ThreadQueue& q) {
  HWND target = nullptr;
  bool looked = false;
  for (QueuedMsg& m : q.input) {
    if (m.msg.message < WM_KEYFIRST || m.msg.message > WM_KEYLAST) continue;
    if (!looked) {
      target = KeyboardTarget(&q);
      looked = true;
    }
    if (!target) return;
    m.msg.hwnd = target;
  }
}

Wnd* FindPaintable(Wnd* w, uint32_t tid) {
  if (!w || !Visible(w)) return nullptr;
  if (NeedsPaint(w) && w->queue && w->queue->id == tid) return w;
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
    if (Wnd* found = FindPaintable(Find(*it), tid)) return found;
  return nullptr;
}

bool NextPaint(ThreadQueue& q, HWND filter, MSG* out) {
  if (!q.paintHint) return false;
  auto& tops = TopLevels();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    Wnd* w = FindPaintable(Find(*it), q.id);
    if (w && (!filter || w->h == filter)) {
      *out = MSG{w->h, WM_PAINT, 0, 0, static_cast<DWORD>(ClockMs()), {}};
      return true;
    }
  }
  if (!filter) q.paintHint = false;
  return false;
}

// A due timer of this thread, re-armed a full period later so ticks never pile up.
bool NextTimer(ThreadQueue& q, HWND filter, UINT lo, UINT hi, bool remove, MSG* out, uint64_t* nextDue) {
  uint64_t now = ClockMs();
  *nextDue = UINT64_MAX;
  for (auto& t : q.timers) {
    MSG m{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), static_cast<DWORD>(now), {}};
    if (!Matches(m, filter, lo, hi)) continue;
    if (t.due <= now) {
      *out = m;
      if (remove) t.due = now + t.period;
      return true;
    }
    *nextDue = std::min(*nextDue, t.due);
  }
  return false;
}

// The heart of GetMessageW and PeekMessageW. Returns false when nothing came
// and wait is false.
bool Fetch(MSG* out, HWND filter, UINT lo, UINT hi, bool remove, bool wait) {
  Checkpoint();
  auto qp = CurrentQueue();
  ThreadQueue& q = *qp;
  Lock lk(Mutex());
  for (;;) {
    ServeSent(q, lk);
    QueuedMsg qm;
    if (TakeFrom(q.posted, filter, lo, hi, remove, &qm)) {
      *out = qm.msg;
      if (remove) NoteTaken(qm);
      return true;
    }
    AddressKeys(q);
    if (TakeFrom(q.input, filter, lo, hi, remove, &qm)) {
      if (remove) {
        ++q.inputTaken;
        NoteTaken(qm);
      }
      *out = qm.msg;
      tLastKey = qm;
      return true;
    }
    // WM_QUIT comes whatever message range was asked for.
    if (remove) tLastPress = 0;  // what comes below belongs to no key press
    if (q.quit && (!filter || filter == kThreadMessagesOnly)) {
      *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, static_cast<DWORD>(ClockMs()), {}};
      if (remove) q.quit = false;
      return true;
    }
    if (((lo == 0 && hi == 0) || (WM_PAINT >= lo && WM_PAINT <= hi)) && filter != kThreadMessagesOnly) {
      if (NextPaint(q, filter, out)) return true;
    }
    uint64_t nextDue;
    if (NextTimer(q, filter, lo, hi, remove, out, &nextDue)) return true;
    if (!wait) return false;
    uint64_t now = ClockMs();
    uint32_t timeout = nextDue == UINT64_MAX ? 0xFFFFFFFFu
                                             : static_cast<uint32_t>(std::min<uint64_t>(nextDue - now, 0xFFFFFFFEu));
    const uint64_t seen = WakesSoFar(q);
    lk.unlock();  // a suspension parks in the scope's end: no lock held there
    {
      BlockingScope blocked;
      WaitForWake(q, seen, timeout);
    }
    lk.lock();
  }
}

}  // namespace

uint64_t PressOfLastMessage() { return tLastPress; }

KeyDownTaken KeyPressBeingHandled() {
  if (tLastPress == 0) return KeyDownTaken{};
  return KeyDownTaken{tLastPress, tLastKeyDown.press == tLastPress ? tLastKeyDown.vk : 0u};
}

// The kernel's thread id, so GetWindowThreadProcessId and PostThreadMessageW
// agree with GetCurrentThreadId.
uint32_t CurrentThreadId() { return ::GetCurrentThreadId(); }

std::shared_ptr<ThreadQueue> CurrentQueue() {
  if (!tQueue.q) {
    auto q = std::make_shared<ThreadQueue>();
    q->id = CurrentThreadId();
    Lock lk(Mutex());
    Queues()[q->id] = q;
    tQueue.q = q;
  }
  return tQueue.q;
}

std::shared_ptr<ThreadQueue> QueueOf(uint32_t threadId) {
  Lock lk(Mutex());
  auto it = Queues().find(threadId);
  return it == Queues().end() ? nullptr : it->second.lock();
}

void WakeQueue(ThreadQueue* q) {
  {
    std::lock_guard<std::mutex> g(q->wakeLock);
    ++q->wakes;
  }
  q->cv.notify_all();
}

bool CallOnThread(const std::shared_ptr<ThreadQueue>& target, std::function<LRESULT()> fn, LRESULT* result,
                  uint32_t timeoutMs) {
  Checkpoint();
  auto self = CurrentQueue();
  auto call = std::make_shared<SentCall>();
  call->fn = std::move(fn);
  call->sender = self;
  {
    Lock lk(Mutex());
    if (!target || !target->alive) return false;
    target->sent.push_back(call);
    ++target->sentWaiting;
  }
  WakeQueue(target.get());
  const uint64_t deadline = timeoutMs == 0xFFFFFFFFu ? UINT64_MAX : ClockMs() + timeoutMs;
  for (;;) {
    const uint64_t seen = WakesSoFar(*self);
    if (call->done) break;
    // While waiting, this thread serves what is sent to it, so two threads
    // sending to each other never deadlock.
    if (self->sentWaiting > 0) {
      Lock lk(Mutex());
      ServeSent(*self, lk);
      continue;
    }
    const uint64_t now = ClockMs();
    if (now >= deadline) {
      Lock lk(Mutex());
      if (call->done) break;
      call->sender = nullptr;
      // Taken back unless the target runs it already (then it must keep it).
      auto& s = target->sent;
      auto queued = std::find(s.begin(), s.end(), call);
      if (queued != s.end()) {
        s.erase(queued);
        --target->sentWaiting;
        call->fn = nullptr;
      }
      return false;
    }
    BlockingScope blocked;
    WaitForWake(*self, seen, deadline == UINT64_MAX ? 0xFFFFFFFFu : static_cast<uint32_t>(deadline - now));
  }
  if (result) *result = call->result;
  return call->served;
}

void PostCall(const std::shared_ptr<ThreadQueue>& q, std::function<LRESULT()> fn) {
  auto call = std::make_shared<SentCall>();
  call->fn = std::move(fn);
  {
    Lock lk(Mutex());
    if (!q || !q->alive) return;
    q->sent.push_back(call);
    ++q->sentWaiting;
  }
  WakeQueue(q.get());
}

bool PostTo(ThreadQueue* q, const QueuedMsg& m, bool input) {
  if (!Queue(q, m, input)) return false;
  WakeQueue(q);
  return true;
}

}  // namespace plat::user

using namespace plat::user;

LRESULT WINAPI SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  plat::Checkpoint();
  std::shared_ptr<ThreadQueue> owner;
  WNDPROC proc;
  {
    Lock lk(Mutex());
    Wnd* w = Find(hwnd);
    if (!w) return 0;
    owner = w->queue;
    proc = w->proc;
  }
  if (owner->id == CurrentThreadId()) return proc ? proc(hwnd, msg, wParam, lParam) : 0;
  LRESULT result = 0;
  CallOnThread(
      owner,
      [=]() -> LRESULT {
        WNDPROC p;
        {
          Lock lk(Mutex());
          Wnd* w = Find(hwnd);
          if (!w) return 0;
          p = w->proc;
        }
        return p ? p(hwnd, msg, wParam, lParam) : 0;
      },
      &result, 0xFFFFFFFFu);
  return result;
}

BOOL WINAPI PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  plat::Checkpoint();
  QueuedMsg m;
  m.msg = MSG{hwnd, msg, wParam, lParam, static_cast<DWORD>(plat::ClockMs()), {}};
  std::shared_ptr<ThreadQueue> q = hwnd ? nullptr : CurrentQueue();
  {
    Lock lk(Mutex());
    if (hwnd) {
      Wnd* w = Find(hwnd);
      if (!w) return FALSE;
      q = w->queue;
    }
    if (!q->alive) return FALSE;
    if (!Queue(q.get(), m, false)) return FALSE;
  }
  WakeQueue(q.get());
  return TRUE;
}

BOOL WINAPI PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto q = QueueOf(threadId);
  QueuedMsg m;
  m.msg = MSG{nullptr, msg, wParam, lParam, static_cast<DWORD>(plat::ClockMs()), {}};
  {
    Lock lk(Mutex());
    if (!Queue(q.get(), m, false)) return FALSE;
  }
  WakeQueue(q.get());
  return TRUE;
}

void WINAPI PostQuitMessage(int exitCode) {
  auto q = CurrentQueue();
  Lock lk(Mutex());
  q->quit = true;
  q->quitCode = exitCode;
  WakeQueue(q.get());
}

namespace {

// A button going down on a child is told to the child's ancestors as it
// leaves the queue.
void TellParentsOfButton(const MSG& m) {
  if (m.message != WM_LBUTTONDOWN && m.message != WM_RBUTTONDOWN && m.message != WM_MBUTTONDOWN) return;
  POINT screen{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
  ClientToScreen(m.hwnd, &screen);
  NotifyParentsOfClick(m.hwnd, m.message, screen);
}

}  // namespace

BOOL WINAPI GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (!msg) return -1;
  Fetch(msg, hwnd, filterMin, filterMax, true, true);
  TellParentsOfButton(*msg);
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WINAPI PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg) {
  MSG local;
  LPMSG out = msg ? msg : &local;
  bool remove = (removeMsg & PM_REMOVE) != 0;
  if (!Fetch(out, hwnd, filterMin, filterMax, remove, false)) return FALSE;
  if (remove) TellParentsOfButton(*out);
  return TRUE;
}

namespace {

wchar_t CharOfKey(UINT vk) {
  if (vk >= 'A' && vk <= 'Z') return static_cast<wchar_t>(vk - 'A' + 'a');
  if ((vk >= '0' && vk <= '9') || vk == VK_SPACE || vk == VK_RETURN || vk == VK_TAB || vk == VK_BACK ||
      vk == VK_ESCAPE)
    return static_cast<wchar_t>(vk);
  return 0;
}

}  // namespace

BOOL WINAPI TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  QueuedMsg key = tLastKey;
  bool same = key.msg.message == msg->message && key.msg.wParam == msg->wParam && key.msg.hwnd == msg->hwnd &&
              key.msg.time == msg->time;
  wchar_t ch = same ? key.ch : CharOfKey(static_cast<UINT>(msg->wParam));
  if (!ch) return FALSE;
  UINT out = same && key.dead ? WM_DEADCHAR : WM_CHAR;
  if (msg->message == WM_SYSKEYDOWN) out = same && key.dead ? WM_SYSDEADCHAR : WM_SYSCHAR;
  QueuedMsg m;
  m.msg = MSG{msg->hwnd, out, static_cast<WPARAM>(ch), msg->lParam, msg->time, msg->pt};
  m.press = same ? key.press : 0;  // the character belongs to its key's press
  auto q = CurrentQueue();
  Lock lk(Mutex());
  q->posted.push_front(m);
  return TRUE;
}

LRESULT WINAPI DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(plat::ClockMs()));
    return 0;
  }
  if (!msg->hwnd) return 0;
  WNDPROC proc;
  bool nc, frameOnly;
  {
    Lock lk(Mutex());
    Wnd* w = Find(msg->hwnd);
    if (!w || w->queue->id != CurrentThreadId()) return 0;
    proc = w->proc;
    nc = msg->message == WM_PAINT && w->ncPending;
    frameOnly = nc && w->update.Empty();
  }
  if (nc) DrawNonClient(msg->hwnd);
  // Only the border or caption was due: the client keeps its pixels.
  if (frameOnly) return 0;
  return proc ? proc(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

LRESULT WINAPI CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  static std::atomic<UINT_PTR> nextThreadTimer{0x7F00};
  std::shared_ptr<ThreadQueue> q;
  Lock lk(Mutex());
  if (hwnd) {
    Wnd* w = Find(hwnd);
    if (!w) return 0;
    q = w->queue;
  } else {
    lk.unlock();
    q = CurrentQueue();
    lk.lock();
    id = nextThreadTimer++;
  }
  uint32_t period = std::max<UINT>(elapseMs, 10);
  uint64_t due = plat::ClockMs() + period;
  for (auto& t : q->timers) {
    if (t.hwnd == hwnd && t.id == id) {
      t.period = period;
      t.due = due;
      t.proc = proc;
      WakeQueue(q.get());
      return hwnd ? 1 : id;
    }
  }
  q->timers.push_back(Timer{hwnd, id, period, due, proc});
  WakeQueue(q.get());
  return hwnd ? 1 : id;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id) {
  std::shared_ptr<ThreadQueue> q;
  Lock lk(Mutex());
  if (hwnd) {
    Wnd* w = Find(hwnd);
    if (!w) return FALSE;
    q = w->queue;
  } else {
    lk.unlock();
    q = CurrentQueue();
    lk.lock();
  }
  auto& ts = q->timers;
  auto it = std::find_if(ts.begin(), ts.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == ts.end()) return FALSE;
  ts.erase(it);
  return TRUE;
}
