// Sound output through the SDL2 audio device: a callback mixes the two
// voices into 16-bit stereo. A machine without a sound device gets one line
// on stderr, never the sound libraries' own complaints.
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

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

// How long the device stays open after the last sound ends. While it is
// open, SDL's audio thread wakes for every buffer and ALSA's hot-plug watch
// ten times a second, whether anything sounds or not: a screen left waiting
// between lines must not pay for the last beep it made.
std::atomic<uint64_t> gIdleCloseMs{2000};
// After a device that would not open again, the next try waits this long:
// sounds at every reading must not each pay for a search of the devices.
constexpr uint64_t kReopenPauseMs = 5000;

// Frames per buffer: SDL's audio thread wakes once a buffer while the device
// is open, which while recording is all the time, as every reading ticks.
// 4096 frames are 93 ms at 44.1 kHz: soon enough for a tick that answers a
// reading, and a quarter of the wake-ups of 1024.
constexpr Uint16 kBufferFrames = 4096;

uint64_t NowMs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

SDL_AudioDeviceID OpenDevice(Mixer* mixer, int freq, int allowedChanges, SDL_AudioSpec* have) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  SDL_AudioSpec want{};
  want.freq = freq;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = Mix;
  want.userdata = mixer;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, have, allowedChanges);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  SDL_PauseAudioDevice(device, 0);
  return device;
}

void CloseDevice(SDL_AudioDeviceID device) {
  SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The device is open while something sounds and for the idle time after;
// a thread of the output's own closes it then, and opens it again when a
// sound comes, so that neither the caller nor SDL's audio thread waits on
// the other. The rate stays the one of the first opening: the sounds are
// resampled to it once, and SDL converts if a later device differs.
class SdlOutput : public Output {
 public:
  SdlOutput(SDL_AudioDeviceID device, int rate, Mixer* mixer) : device_(device), rate_(rate), mixer_(mixer) {
    // Opened for a sound about to play: it is not idle yet.
    busyUntil_[0] = NowMs();
    keeper_ = std::thread([this] { KeepDevice(); });
  }
  ~SdlOutput() override {
    {
      std::lock_guard<std::mutex> g(lock_);
      quit_ = true;
    }
    changed_.notify_all();
    keeper_.join();
    if (device_) CloseDevice(device_);
  }
  int Rate() const override { return rate_; }
  void Play(Voice voice, std::shared_ptr<const Pcm> pcm, bool loop) override {
    const uint64_t until = loop ? UINT64_MAX : NowMs() + pcm->DurationMs();
    {
      std::lock_guard<std::mutex> g(mixer_->lock);
      mixer_->voices[voice] = VoiceState{std::move(pcm), 0, loop};
    }
    bool keeperActs;
    {
      std::lock_guard<std::mutex> g(lock_);
      busyUntil_[voice] = until;
      // An open device only has its closing put off, which the keeper finds
      // when its wait runs out: waking it for each of a run's ticks would
      // cost a wake-up each.
      keeperActs = device_ == 0;
    }
    if (keeperActs) changed_.notify_all();
  }
  void Stop(Voice voice) override {
    {
      std::lock_guard<std::mutex> g(mixer_->lock);
      mixer_->voices[voice] = VoiceState{};
    }
    {
      std::lock_guard<std::mutex> g(lock_);
      busyUntil_[voice] = NowMs();
    }
    changed_.notify_all();
  }
  bool DeviceOpen() override {
    std::lock_guard<std::mutex> g(lock_);
    return device_ != 0;
  }

 private:
  uint64_t BusyUntil() const { return std::max(busyUntil_[0], busyUntil_[1]); }

  void KeepDevice() {
    std::unique_lock<std::mutex> g(lock_);
    uint64_t nextTry = 0;
    while (!quit_) {
      const uint64_t now = NowMs();
      const uint64_t busyUntil = BusyUntil();
      if (device_) {
        const uint64_t closeAt = busyUntil == UINT64_MAX ? UINT64_MAX : busyUntil + gIdleCloseMs.load();
        if (now >= closeAt) {
          CloseDevice(device_);
          device_ = 0;
          continue;
        }
        Wait(&g, closeAt - now);
      } else if (busyUntil > now && now >= nextTry) {
        device_ = OpenDevice(mixer_, rate_, 0, nullptr);
        if (!device_) nextTry = now + kReopenPauseMs;
      } else {
        Wait(&g, busyUntil > now ? nextTry - now : UINT64_MAX);
      }
    }
  }

  void Wait(std::unique_lock<std::mutex>* g, uint64_t ms) {
    if (ms == UINT64_MAX)
      changed_.wait(*g);
    else
      changed_.wait_for(*g, std::chrono::milliseconds(ms));
  }

  std::mutex lock_;  // the device, the busy times and quit_; never taken by SDL's audio thread
  std::condition_variable changed_;
  SDL_AudioDeviceID device_;
  const int rate_;
  Mixer* mixer_;
  uint64_t busyUntil_[2] = {0, 0};
  bool quit_ = false;
  std::thread keeper_;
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

void SetDeviceIdleCloseMs(uint64_t ms) { gIdleCloseMs = ms; }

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
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = OpenDevice(mixer, 44100, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE, &have);
  // OpenDevice leaves the subsystem as it found it when the device fails.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (device == 0) {
    ReportNoDevice(SDL_GetError());
    return nullptr;
  }
  return std::make_unique<SdlOutput>(device, have.freq, mixer);
}

}  // namespace plat::sound
