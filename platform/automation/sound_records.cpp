// Automation's view of the sound record.
#include "automation_sound.h"

#include "sound/sound_engine.h"

// Copies every recorded event in the order Events() yields them; any kind other than play or stop
// becomes kBeep.
std::vector<AutomationSoundRecord> AutomationSoundRecords() {
  std::vector<AutomationSoundRecord> out;
  for (const auto& e : plat::sound::Events()) {
    AutomationSoundRecord r;
    r.kind = e.kind == plat::sound::Event::Kind::kPlay   ? AutomationSoundRecord::Kind::kPlay
             : e.kind == plat::sound::Event::Kind::kStop ? AutomationSoundRecord::Kind::kStop
                                                         : AutomationSoundRecord::Kind::kBeep;
    r.name = e.name;
    r.flags = e.flags;
    r.timeMs = e.timeMs;
    r.played = e.played;
    out.push_back(r);
  }
  return out;
}

std::vector<std::wstring> AutomationSoundsPlayed() {
  std::vector<std::wstring> names;
  for (const auto& e : plat::sound::Events()) {
    // Counts only plays that were actually played, so stops, beeps and unplayed plays are skipped
    // and repeated names stay repeated.
    if (e.kind == plat::sound::Event::Kind::kPlay && e.played) names.push_back(e.name);
  }
  return names;
}

std::wstring AutomationCurrentSound() { return plat::sound::CurrentSound(); }

// Empties the engine's own event list, so both readers above return nothing afterwards.
void AutomationClearSoundRecords() { plat::sound::ClearEvents(); }

