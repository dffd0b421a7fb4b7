// Faults the recorder can plant in the program it runs, so that a test can
// show the soak run and the crash test catching them. ZOZOZ_RECORDER_FAULT
// names one:
//   drop-newest  the newest reading is kept back until the next one comes
//                and is lost at PAUSE
//   hold-back    every reading reaches the file 1.5 s late, and those still
//                held back at PAUSE are lost
// Unset (or empty), every write goes straight through. The program's one
// writer of the data file is wrapped at link time (-Wl,--wrap, in this
// executable only): the products' executables have no such switch.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <type_traits>

#include "common/product.h"
#include "datafile/record_format.h"
#include "file_summary.h"

// The mangled name of BOOL DataFileWrite(const char*, DWORD), which the link
// wraps: it names DWORD as unsigned int ('j').
static_assert(std::is_same_v<DWORD, unsigned int>, "the wrapped writer's name takes DWORD for unsigned int");
extern "C" BOOL __real__Z13DataFileWritePKcj(const char* records, DWORD length);
extern "C" BOOL __wrap__Z13DataFileWritePKcj(const char* records, DWORD length);

namespace {

enum class Fault { None, DropNewest, HoldBack };

const DWORD kHoldBackMs = 1500;

Fault PlantedFault() {
  static const Fault fault = [] {
    const char* name = std::getenv("ZOZOZ_RECORDER_FAULT");
    if (!name || !*name) return Fault::None;
    if (std::strcmp(name, "drop-newest") == 0) return Fault::DropNewest;
    if (std::strcmp(name, "hold-back") == 0) return Fault::HoldBack;
    std::fprintf(stderr, "zozoz_recorder: no fault called '%s' (drop-newest, hold-back)\n", name);
    std::exit(2);
  }();
  return fault;
}

struct HeldWrite {
  DWORD tick;
  std::string records;
};

// Recursive: a failed write's message box runs a modal loop in which a
// handler may record again on the same thread.
std::recursive_mutex gLock;
std::deque<HeldWrite> gHeld;
long gLastNumber = -1;

// A write that starts with a numbered reading record.
bool IsReading(const char* records, DWORD length) {
  RecordNumber number = RecordNumberOf(gProduct);
  if (!number || RecordLength() <= 0 || length < static_cast<DWORD>(RecordLength())) return false;
  long n = number(records, gLastNumber);
  if (n < 0) return false;
  gLastNumber = n;
  return true;
}

void WriteHeld(size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const std::string& r = gHeld.front().records;
    __real__Z13DataFileWritePKcj(r.data(), static_cast<DWORD>(r.size()));
    gHeld.pop_front();
  }
}

}  // namespace

BOOL __wrap__Z13DataFileWritePKcj(const char* records, DWORD length) {
  Fault fault = PlantedFault();
  if (fault == Fault::None) return __real__Z13DataFileWritePKcj(records, length);
  std::lock_guard<std::recursive_mutex> lock(gLock);
  if (fault == Fault::HoldBack) {
    size_t due = 0;
    while (due < gHeld.size() && GetTickCount() - gHeld[due].tick >= kHoldBackMs) ++due;
    WriteHeld(due);
  }
  if (length >= 8 && IsPausedMarker(records)) {
    gHeld.clear();
    return __real__Z13DataFileWritePKcj(records, length);
  }
  if (!IsReading(records, length)) return __real__Z13DataFileWritePKcj(records, length);
  if (fault == Fault::DropNewest) WriteHeld(gHeld.size());
  gHeld.push_back({GetTickCount(), std::string(records, length)});
  return TRUE;
}
