// A wall clock set to a date and time zone of the test's own for as long as
// the object lives, so what the program takes from the local date can be
// written out in the test. The time runs on from there with the active
// clock (frozen on the manual one); at the end both clocks are the real
// ones again.
#pragma once

#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <string>

#include "plat_testclock.h"

class FixedWallClock {
 public:
  // msSince1970 in UTC; zone as the TZ variable spells it ("UTC0",
  // "CET-1CEST,M3.5.0,M10.5.0/3").
  FixedWallClock(int64_t msSince1970, const char* zone) {
    const char* before = getenv("TZ");
    hadZone_ = before != nullptr;
    if (hadZone_) zone_ = before;
    setenv("TZ", zone, 1);
    tzset();
    PlatSetWallClock(msSince1970);
  }
  ~FixedWallClock() {
    PlatUseRealClock();
    if (hadZone_)
      setenv("TZ", zone_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  FixedWallClock(const FixedWallClock&) = delete;
  FixedWallClock& operator=(const FixedWallClock&) = delete;

 private:
  bool hadZone_ = false;
  std::string zone_;
};
