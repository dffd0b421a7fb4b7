// What the tests can steer and read of the stand-in platform calls.
#pragma once

#include <functional>
#include <string>

#include "instruments/em/winapi_standin.h"

extern DWORD gFakeTick;
extern std::string gFakeWrites;  // every byte written to any handle
// Called for every SendMessageW, on the sending thread.
extern std::function<void(UINT message)> gFakeSendHook;
