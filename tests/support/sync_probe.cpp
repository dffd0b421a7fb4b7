/*
 * Overrides fdatasync: each call waits while gHoldSyncs is set, then runs the next fdatasync the
 * loader finds and counts it.
 */
#include "sync_probe.h"

#include <dlfcn.h>
#include <unistd.h>

std::atomic<int> gSyncCount{0};
thread_local int tThreadSyncCount = 0;
std::atomic<bool> gHoldSyncs{false};
std::atomic<bool> gSyncHeld{false};

extern "C" int fdatasync(int fd) {
  using Real = int (*)(int);
  static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fdatasync"));
  while (gHoldSyncs) {
    gSyncHeld = true;
    usleep(1000);
  }
  int result = real(fd);
  ++tThreadSyncCount;
  ++gSyncCount;
  return result;
}
