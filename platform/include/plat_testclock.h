// A manual clock for tests. Once installed, GetTickCount, Sleep, waits with
// time-outs and the layer's own timers follow it instead of real time, and
// it moves only when a test advances it. Serial time-outs keep real time.
#pragma once

#include <cstdint>

// Freezes the clock at its current reading; from now on it moves only by
// PlatAdvanceClock or PlatSetClock.
void PlatUseManualClock();
// Moves the manual clock forward by ms.
void PlatAdvanceClock(uint32_t ms);
// How many threads are waiting with a time-out the manual clock measures, so
// that a test moves the clock only once the thread it paces has its deadline.
int PlatManualClockWaiters();
// Sets the manual clock to ms since the program started (e.g. near the
// 32-bit wrap of GetTickCount).
void PlatSetClock(uint64_t ms);
// Sets the wall clock (GetLocalTime, GetSystemTime) to ms since 1970 UTC;
// it runs on from there with the active clock: frozen with the manual one,
// in real time otherwise. Ticks are not touched.
void PlatSetWallClock(int64_t msSince1970);
// Returns to the real monotonic clock and the real wall clock.
void PlatUseRealClock();
