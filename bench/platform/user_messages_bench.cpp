// Message traffic between a reader thread and the user-interface thread.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr UINT kReading = WM_USER + 10;
constexpr UINT kStop = WM_USER + 99;
std::atomic<long> gHandled{0};

LRESULT CALLBACK BenchProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kReading) {
    gHandled.fetch_add(1, std::memory_order_relaxed);
    return static_cast<LRESULT>(wParam) + 1;
  }
  if (msg == kStop) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// A user-interface thread owning one window and pumping its queue.
class UiThread {
 public:
  UiThread() {
    static bool registered = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = BenchProc;
      wc.lpszClassName = L"BenchWnd";
      return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
    thread_ = std::thread([this] {
      window_ = CreateWindowExW(0, L"BenchWnd", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
      MSG m;
      while (GetMessageW(&m, nullptr, 0, 0)) DispatchMessageW(&m);
      DestroyWindow(window_);
    });
    while (!window_) std::this_thread::yield();
  }
  ~UiThread() {
    PostMessageW(window_, kStop, 0, 0);
    thread_.join();
  }
  HWND window() const { return window_; }

 private:
  std::atomic<HWND> window_{nullptr};
  std::thread thread_;
};

// A reader's SendMessageW to the user-interface thread until the handler's
// result is back. Reports the median of single round trips.
void BM_CrossThreadSendRoundTrip(benchmark::State& state) {
  UiThread ui;
  std::vector<double> us;
  us.reserve(1 << 20);
  WPARAM n = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    LRESULT r = SendMessageW(ui.window(), kReading, n, 0);
    auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(r);
    ++n;
    if (us.size() < us.capacity()) us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(us.begin(), us.end());
  if (!us.empty()) {
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
  }
}
BENCHMARK(BM_CrossThreadSendRoundTrip)->UseRealTime();

// Readings posted by a reader and handled by the user-interface thread.
void BM_PostedMessageThroughput(benchmark::State& state) {
  UiThread ui;
  const long batch = 1000;
  for (auto _ : state) {
    long target = gHandled.load() + batch;
    for (long i = 0; i < batch; ++i) PostMessageW(ui.window(), kReading, 0, 0);
    while (gHandled.load() < target) std::this_thread::yield();
  }
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_PostedMessageThroughput)->UseRealTime();

}  // namespace
