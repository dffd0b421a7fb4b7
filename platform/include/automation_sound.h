// Automation: the sounds the program asked for, in order, with their times.
// Works with and without an audio device.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AutomationSoundRecord {
  enum class Kind { kPlay, kStop, kBeep };
  Kind kind = Kind::kPlay;
  std::wstring name;    // resource name ("SOUND_RING"), "#n" for an ordinal, "(memory)"; empty for stop and beep
  uint32_t flags = 0;   // PlaySoundW flags, or the MessageBeep type
  uint64_t timeMs = 0;  // milliseconds since the program started
  bool played = false;  // false when refused (SND_NOSTOP while a sound played) or not found
};

// Every request since the start (or the last clear), oldest first; at most
// the latest 4096.
std::vector<AutomationSoundRecord> AutomationSoundRecords();

// Names of the sounds that started playing, oldest first.
std::vector<std::wstring> AutomationSoundsPlayed();

// The sound playing now; empty when silent.
std::wstring AutomationCurrentSound();

void AutomationClearSoundRecords();

