// The record of texts on screen: what each window last drew, dropped when it
// is painted over.
#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>

#include "automation_draw.h"
#include "gdi/text_record.h"
#include "gdi/window_lookup.h"

namespace plat {

namespace {

// Enough for every text of a full screen many times over; the oldest go
// first when a long run draws more.
constexpr size_t kMaxTexts = 20000;

// Recording starts on; turning it off also clears the record.
std::atomic<bool> gRecording{true};
// Guards the deque; every reader and writer below takes it.
std::mutex gLock;
std::deque<DrawnTextNote>& Texts() {
  // Allocated once and never freed, so the deque stays usable during static destruction.
  static auto* d = new std::deque<DrawnTextNote>;
  return *d;
}

long long Area(const RECT& r) {
  // A negative width or height counts as zero, so disjoint rects overlap by 0.
  return std::max<long long>(0, r.right - r.left) * std::max<long long>(0, r.bottom - r.top);
}

long long Overlap(const RECT& a, const RECT& b) {
  // For disjoint rects the intersection is inverted, which Area turns into 0.
  RECT i{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return Area(i);
}

// A text counts as painted over when at least half of its box is.
bool MostlyCovered(const RECT& text, const std::vector<RECT>& area) {
  // Overlaps are summed, so parts where rects of area overlap count twice; an empty text box
  // counts as covered. A 100x10 box with 500 covered gives 1000 >= 1000: covered.
  long long a = Area(text), covered = 0;
  for (const RECT& r : area) covered += Overlap(text, r);
  return a == 0 || 2 * covered >= a;
}

}  // namespace

bool RecordingTexts() { return gRecording.load(std::memory_order_relaxed); }

void RecordTexts(bool on) {
  gRecording = on;
  if (!on) ForgetAllTexts();
}

void NoteTextDrawn(DrawnTextNote&& note) {
  std::lock_guard<std::mutex> g(gLock);
  auto& texts = Texts();
  // A new note replaces any earlier one on the same surface starting at the same top-left, so
  // redrawing a field keeps one entry; notes are kept oldest first.
  texts.erase(std::remove_if(texts.begin(), texts.end(),
                             [&](const DrawnTextNote& t) {
                               return t.surface == note.surface && t.onSurface.left == note.onSurface.left &&
                                      t.onSurface.top == note.onSurface.top;
                             }),
              texts.end());
  texts.push_back(std::move(note));
  while (texts.size() > kMaxTexts) texts.pop_front();
}

void NoteAreaCovered(const Surface* surface, const std::vector<RECT>& area) {
  std::lock_guard<std::mutex> g(gLock);
  auto& texts = Texts();
  texts.erase(std::remove_if(texts.begin(), texts.end(),
                             [&](const DrawnTextNote& t) {
                               // Only notes on the given surface are dropped.
                               return t.surface == surface && MostlyCovered(t.onSurface, area);
                             }),
              texts.end());
}

void ForgetWindowTexts(HWND hwnd) {
  std::lock_guard<std::mutex> g(gLock);
  auto& texts = Texts();
  // Drops by window handle, whatever surface the text was drawn on.
  texts.erase(std::remove_if(texts.begin(), texts.end(), [&](const DrawnTextNote& t) { return t.hwnd == hwnd; }),
              texts.end());
}

void ForgetAllTexts() {
  std::lock_guard<std::mutex> g(gLock);
  Texts().clear();
}

std::vector<DrawnText> GetWindowTexts(HWND hwnd) {
  std::lock_guard<std::mutex> g(gLock);
  std::vector<DrawnText> out;
  for (const DrawnTextNote& t : Texts()) {
    if (t.hwnd != hwnd) continue;
    // Results keep drawing order, oldest first, in the drawing window's client coordinates.
    out.push_back(DrawnText{t.text, t.client, t.face, t.height, t.weight, t.italic, t.color, t.cell, t.field});
  }
  return out;
}

std::vector<DrawnText> GetTextsAround(HWND hwnd) {
  WindowTarget t;
  // The window lookup happens before the text lock is taken.
  if (!LookupWindowTarget(hwnd, &t)) return {};
  std::lock_guard<std::mutex> g(gLock);
  std::vector<DrawnText> out;
  for (const DrawnTextNote& n : Texts()) {
    if (n.surface != t.surface) continue;
    // From the drawing window's client coordinates to this window's.
    const LONG dx = n.onSurface.left - t.origin.x - n.client.left, dy = n.onSurface.top - t.origin.y - n.client.top;
    auto moved = [&](const RECT& r) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; };
    out.push_back(DrawnText{n.text, moved(n.client), n.face, n.height, n.weight, n.italic, n.color, moved(n.cell),
                            moved(n.field)});
  }
  return out;
}

bool FindWindowText(HWND hwnd, const std::wstring& part, DrawnText* out) {
  std::vector<DrawnText> all = GetWindowTexts(hwnd);
  // Searches newest first, so the most recent text containing part wins; an empty part matches any
  // text, and out may be null to only test.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (it->text.find(part) != std::wstring::npos) {
      if (out) *out = *it;
      return true;
    }
  }
  return false;
}

}  // namespace plat
