// Stands in front of the system's fdatasync for the tests that watch when
// the data file reaches the disk: every sync is counted (in all, and per
// asking thread), and syncs can be held at the disk until the test lets go.
#pragma once

#include <atomic>

extern std::atomic<int> gSyncCount;        // every sync since the program started
extern thread_local int tThreadSyncCount;  // the syncs the calling thread asked for
extern std::atomic<bool> gHoldSyncs;       // while set, syncs wait at the disk...
extern std::atomic<bool> gSyncHeld;        // ...and this tells one is waiting
