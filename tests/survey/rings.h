// How often the lost-connection alarm was asked for since the sound record
// was last cleared.
#pragma once

#include "automation_sound.h"

inline int RingsRequested() {
  int n = 0;
  for (const AutomationSoundRecord& r : AutomationSoundRecords())
    if (r.name == L"SOUND_RING") ++n;
  return n;
}
