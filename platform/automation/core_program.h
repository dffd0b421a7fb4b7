// Automation's record of the program under test.
#pragma once

#include <atomic>
#include <memory>

#include "user/state.h"

namespace plat::automation {

// True while wWinMain has not returned.
extern std::atomic<bool> gProgramRunning;

// The queue of the thread running wWinMain; null when no program was started.
std::shared_ptr<user::ThreadQueue> UiQueue();
void SetUiQueue(std::shared_ptr<user::ThreadQueue> queue);

}  // namespace plat::automation
