// PlaySoundW and MessageBeep. Every request is recorded with its time on the
// program's clock; with an audio device the sound is also played. Without
// one (ZOZOZ_HEADLESS=1, or no device could be opened) a sound counts as
// playing for its length, so SND_NOSTOP refuses exactly as it would aloud.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include <windows.h>

#include "internal/resources.h"
#include "internal/threads.h"
#include "sound/sound_engine.h"

namespace plat::sound {
namespace {

// Enough for an e2e test to look back over a run; a field day of reading
// ticks must not grow the record without end.
constexpr size_t kMaxEvents = 4096;
// A WAVE given in memory carries its own length; refuse absurd ones.
constexpr uint32_t kMaxMemoryWave = 64u << 20;

struct Player {
  std::mutex lock;
  bool outputChosen = false;
  std::unique_ptr<Output> output;
  // Decoded sounds at the output's rate, by resource bytes.
  std::map<const void*, std::shared_ptr<const Pcm>> cache;
  std::map<uint32_t, std::shared_ptr<const Pcm>> beeps;
  std::wstring current;
  uint64_t startMs = 0;
  uint64_t durationMs = 0;
  bool loop = false;
  bool active = false;
  std::deque<Event> events;

  Output* Out() {
    if (!outputChosen) {
      outputChosen = true;
      const char* headless = std::getenv("ZOZOZ_HEADLESS");
      if (!(headless && std::strcmp(headless, "1") == 0)) output = OpenSdlOutput();
    }
    return output.get();
  }

  bool Playing(uint64_t now) const { return active && (loop || now < startMs + durationMs); }

  void Record(Event::Kind kind, const std::wstring& name, uint32_t flags, bool played) {
    if (events.size() >= kMaxEvents) events.pop_front();
    events.push_back(Event{kind, name, flags, ClockMs(), played});
  }
};

// Leaked on purpose: the audio thread may outlive static destructors.
Player& ThePlayer() {
  static Player* player = new Player;
  return *player;
}

std::wstring Describe(LPCWSTR sound, DWORD flags) {
  if ((flags & SND_RESOURCE) != SND_RESOURCE && (flags & SND_MEMORY)) return L"(memory)";
  if (IS_INTRESOURCE(sound)) return L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(sound));
  return sound;
}

// The WAVE bytes a request names, or false when there are none.
bool FindWave(LPCWSTR sound, DWORD flags, const uint8_t** data, size_t* size) {
  if ((flags & SND_RESOURCE) == SND_RESOURCE) {
    const BinaryResource* r = FindBinaryResource(L"WAVE", sound);
    if (r == nullptr) return false;
    *data = r->data;
    *size = r->size;
    return true;
  }
  if (flags & SND_MEMORY) {
    const auto* p = reinterpret_cast<const uint8_t*>(sound);
    if (std::memcmp(p, "RIFF", 4) != 0) return false;
    const uint32_t length = p[4] | (p[5] << 8) | (p[6] << 16) | (static_cast<uint32_t>(p[7]) << 24);
    if (length > kMaxMemoryWave) return false;
    *data = p;
    *size = length + 8u;
    return true;
  }
  return false;  // files and system aliases are not sounds this program has
}

}  // namespace

std::vector<Event> Events() {
  Player& p = ThePlayer();
  std::lock_guard<std::mutex> g(p.lock);
  return std::vector<Event>(p.events.begin(), p.events.end());
}

void ClearEvents() {
  Player& p = ThePlayer();
  std::lock_guard<std::mutex> g(p.lock);
  p.events.clear();
}

std::wstring CurrentSound() {
  Player& p = ThePlayer();
  std::lock_guard<std::mutex> g(p.lock);
  return p.Playing(ClockMs()) ? p.current : std::wstring();
}

}  // namespace plat::sound

using plat::sound::Event;

BOOL WINAPI PlaySoundW(LPCWSTR sound, HMODULE, DWORD flags) {
  plat::Checkpoint();
  plat::sound::Player& p = plat::sound::ThePlayer();
  std::unique_lock<std::mutex> g(p.lock);
  plat::sound::Output* out = p.Out();
  if (sound == nullptr) {
    p.active = false;
    if (out) out->Stop(plat::sound::kVoiceSound);
    p.Record(Event::Kind::kStop, L"", flags, true);
    return TRUE;
  }
  const std::wstring name = plat::sound::Describe(sound, flags);
  const uint8_t* data = nullptr;
  size_t size = 0;
  if (!plat::sound::FindWave(sound, flags, &data, &size)) {
    p.Record(Event::Kind::kPlay, name, flags, false);
    return FALSE;
  }
  const uint64_t now = plat::ClockMs();
  if ((flags & SND_NOSTOP) && p.Playing(now)) {
    p.Record(Event::Kind::kPlay, name, flags, false);
    return FALSE;
  }
  const bool fromResource = (flags & SND_RESOURCE) == SND_RESOURCE;
  std::shared_ptr<const plat::sound::Pcm> pcm;
  if (fromResource) {
    auto it = p.cache.find(data);
    if (it != p.cache.end()) pcm = it->second;
  }
  if (!pcm) {
    plat::sound::Pcm decoded;
    if (!plat::sound::DecodeWave(data, size, &decoded)) {
      p.Record(Event::Kind::kPlay, name, flags, false);
      return FALSE;
    }
    pcm = std::make_shared<const plat::sound::Pcm>(out ? plat::sound::Resample(decoded, out->Rate()) : decoded);
    if (fromResource) p.cache[data] = pcm;
  }
  // A looping sound is always asynchronous, as it never ends by itself.
  const bool loop = (flags & SND_LOOP) != 0;
  const bool wait = !(flags & SND_ASYNC) && !loop;
  p.current = name;
  p.startMs = now;
  p.durationMs = pcm->DurationMs();
  p.loop = loop;
  p.active = true;
  if (out) out->Play(plat::sound::kVoiceSound, pcm, loop);
  p.Record(Event::Kind::kPlay, name, flags, true);
  if (wait) {
    if (!out) {
      p.active = false;  // silently "played" to its end
      return TRUE;
    }
    const uint64_t duration = p.durationMs;
    g.unlock();
    plat::BlockingScope blocked;
    std::this_thread::sleep_for(std::chrono::milliseconds(duration));
  }
  return TRUE;
}

BOOL WINAPI MessageBeep(UINT type) {
  plat::sound::Player& p = plat::sound::ThePlayer();
  std::lock_guard<std::mutex> g(p.lock);
  p.Record(Event::Kind::kBeep, L"", type, true);
  if (plat::sound::Output* out = p.Out()) {
    auto& beep = p.beeps[type];
    if (!beep) beep = std::make_shared<const plat::sound::Pcm>(plat::sound::SynthesiseBeep(type, out->Rate()));
    out->Play(plat::sound::kVoiceBeep, beep, false);
  }
  return TRUE;
}
