// Sound output through the SDL2 audio device: a callback mixes the two
// voices into 16-bit stereo. A machine without a sound device gets one line
// on stderr, never the sound libraries' own complaints.
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "sound/sound_engine.h"

namespace plat::sound {
namespace {

struct VoiceState {
  std::shared_ptr<const Pcm> pcm;
  size_t frame = 0;
  bool loop = false;
};

// Shared with SDL's audio thread. Never destroyed: the audio thread may still
// run while static destructors do at exit.
struct Mixer {
  std::mutex lock;
  VoiceState voices[2];
};

void Mix(void* user, Uint8* stream, int bytes) {
  auto* mixer = static_cast<Mixer*>(user);
  auto* out = reinterpret_cast<int16_t*>(stream);
  const size_t frames = static_cast<size_t>(bytes) / 4;
  std::lock_guard<std::mutex> g(mixer->lock);
  for (size_t f = 0; f < frames; ++f) {
    int sum[2] = {0, 0};
    for (VoiceState& v : mixer->voices) {
      if (!v.pcm) continue;
      if (v.frame >= v.pcm->Frames()) {
        if (!v.loop || v.pcm->Frames() == 0) {
          v.pcm.reset();
          continue;
        }
        v.frame = 0;
      }
      sum[0] += v.pcm->samples[v.frame * 2];
      sum[1] += v.pcm->samples[v.frame * 2 + 1];
      ++v.frame;
    }
    out[f * 2] = static_cast<int16_t>(std::clamp(sum[0], -32768, 32767));
    out[f * 2 + 1] = static_cast<int16_t>(std::clamp(sum[1], -32768, 32767));
  }
}

class SdlOutput : public Output {
 public:
  SdlOutput(SDL_AudioDeviceID device, int rate, Mixer* mixer) : device_(device), rate_(rate), mixer_(mixer) {}
  ~SdlOutput() override {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  int Rate() const override { return rate_; }
  void Play(Voice voice, std::shared_ptr<const Pcm> pcm, bool loop) override {
    std::lock_guard<std::mutex> g(mixer_->lock);
    mixer_->voices[voice] = VoiceState{std::move(pcm), 0, loop};
  }
  void Stop(Voice voice) override {
    std::lock_guard<std::mutex> g(mixer_->lock);
    mixer_->voices[voice] = VoiceState{};
  }

 private:
  SDL_AudioDeviceID device_;
  int rate_;
  Mixer* mixer_;
};

// ALSA reports every failed look-up of a card on stderr by itself. Its
// library is loaded here first, and kept, so that SDL's own load of it finds
// this copy with the reports turned off.
void IgnoreAlsaReport(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;  // no ALSA: SDL will not use it either
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(IgnoreAlsaReport);
}

// SDL's own log of the audio category goes; the rest keeps its usual output.
SDL_LogOutputFunction gSdlLog = nullptr;
void* gSdlLogData = nullptr;

void QuietSdlAudioLog() {
  SDL_LogGetOutputFunction(&gSdlLog, &gSdlLogData);
  SDL_LogSetOutputFunction(
      [](void*, int category, SDL_LogPriority priority, const char* message) {
        if (category != SDL_LOG_CATEGORY_AUDIO && gSdlLog) gSdlLog(gSdlLogData, category, priority, message);
      },
      nullptr);
}

void ReportNoDevice(const char* why) {
  std::fprintf(stderr, "no sound device (%s): sounds are not played\n", why && *why ? why : "none found");
}

}  // namespace

std::unique_ptr<Output> OpenSdlOutput() {
  static std::once_flag quiet;
  std::call_once(quiet, [] {
    QuietAlsa();
    QuietSdlAudioLog();
  });
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    ReportNoDevice(SDL_GetError());
    return nullptr;
  }
  static Mixer* mixer = new Mixer;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Mix;
  want.userdata = mixer;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    ReportNoDevice(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(device, 0);
  return std::make_unique<SdlOutput>(device, have.freq, mixer);
}

}  // namespace plat::sound
