// What the tests can steer and read of the stand-in platform calls.
#pragma once

#include <string>

#include "instruments/em/winapi_standin.h"

extern DWORD gFakeTick;
extern std::string gFakeWrites;  // every byte written to any handle
