// Inside the sound area: decoded PCM, the output that plays it, and the
// record of every request (what automation reads).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat::sound {

// Interleaved 16-bit stereo at rate frames per second.
struct Pcm {
  int rate = 0;
  std::vector<int16_t> samples;
  size_t Frames() const { return samples.size() / 2; }
  uint64_t DurationMs() const { return rate > 0 ? Frames() * 1000ull / rate : 0; }
};

// Decodes a RIFF WAVE file holding 8- or 16-bit PCM, mono or stereo, into
// stereo 16-bit. False for other encodings and for damaged or truncated
// files; never reads outside [data, data + size).
bool DecodeWave(const uint8_t* data, size_t size, Pcm* out);

// Linear-interpolated copy at another rate.
Pcm Resample(const Pcm& in, int rate);

// The tone MessageBeep plays for a sound type.
Pcm SynthesiseBeep(uint32_t type, int rate);

// The audio device, when one could be opened. Two voices: the PlaySoundW
// sound and the beeps, mixed.
enum Voice { kVoiceSound = 0, kVoiceBeep = 1 };
class Output {
 public:
  virtual ~Output() = default;
  virtual int Rate() const = 0;
  virtual void Play(Voice voice, std::shared_ptr<const Pcm> pcm, bool loop) = 0;
  virtual void Stop(Voice voice) = 0;
  // Whether the device is open now: it is closed while nothing sounds.
  virtual bool DeviceOpen() { return true; }
};

// Opens the SDL2 audio device; nullptr when there is none.
std::unique_ptr<Output> OpenSdlOutput();
// How long an SDL output keeps its device open after the last sound ends
// (2000 ms unless set).
void SetDeviceIdleCloseMs(uint64_t ms);

struct Event {
  enum class Kind { kPlay, kStop, kBeep };
  Kind kind = Kind::kPlay;
  std::wstring name;   // resource name, "#n" for an ordinal, "(memory)" for SND_MEMORY
  uint32_t flags = 0;  // PlaySoundW flags, or the MessageBeep type
  uint64_t timeMs = 0; // on the program's clock
  bool played = false; // false when refused (SND_NOSTOP) or not found
};

std::vector<Event> Events();
void ClearEvents();
// Name of the sound playing now; empty when silent.
std::wstring CurrentSound();

}  // namespace plat::sound
