// Automation's view of the sound record.
#include "automation_sound.h"

#include "sound/sound_engine.h"

namespace automation {

std::vector<SoundRecord> SoundRecords() {
  std::vector<SoundRecord> out;
  for (const auto& e : plat::sound::Events()) {
    SoundRecord r;
    r.kind = e.kind == plat::sound::Event::Kind::kPlay   ? SoundRecord::Kind::kPlay
             : e.kind == plat::sound::Event::Kind::kStop ? SoundRecord::Kind::kStop
                                                         : SoundRecord::Kind::kBeep;
    r.name = e.name;
    r.flags = e.flags;
    r.timeMs = e.timeMs;
    r.played = e.played;
    out.push_back(r);
  }
  return out;
}

std::vector<std::wstring> SoundsPlayed() {
  std::vector<std::wstring> names;
  for (const auto& e : plat::sound::Events()) {
    if (e.kind == plat::sound::Event::Kind::kPlay && e.played) names.push_back(e.name);
  }
  return names;
}

std::wstring CurrentSound() { return plat::sound::CurrentSound(); }

void ClearSoundRecords() { plat::sound::ClearEvents(); }

}  // namespace automation
