// WAVE decoding, rate conversion and the synthesised beeps.
#include <cmath>
#include <cstring>

#include "sound/sound_engine.h"

namespace plat::sound {
namespace {

// Little-endian read; the top byte is widened before the shift by 24 so a high bit set does not
// overflow int.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Longest sound accepted: ten minutes at the highest common rate.
constexpr size_t kMaxFrames = 48000u * 600u;

}  // namespace

// Walks the chunks after the 12-byte header; a fmt chunk must come before the first data chunk,
// which alone is decoded.
bool DecodeWave(const uint8_t* data, size_t size, Pcm* out) {
  if (data == nullptr || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    return false;
  }
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= size) {
    const uint8_t* chunk = data + at;
    const size_t length = U32(chunk + 4);
    const size_t bodyAt = at + 8;
    // The loop condition guarantees bodyAt <= size, so this never wraps.
    const size_t available = size - bodyAt;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // Only the first 16 bytes of fmt are read; a later fmt chunk overwrites an earlier one.
      if (length < 16 || available < 16) return false;
      format = U16(data + bodyAt);
      channels = U16(data + bodyAt + 2);
      rate = U32(data + bodyAt + 4);
      bits = U16(data + bodyAt + 14);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat || format != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) ||
          rate < 1000 || rate > 192000) {
        return false;
      }
      // A data chunk longer than the file is played as far as it goes.
      const size_t bytesPerFrame = channels * (bits / 8);
      // For 16-bit stereo, bytesPerFrame is 4; a data length of 1000 with 600 bytes left gives 150
      // frames, and a trailing partial frame is dropped.
      size_t frames = (length < available ? length : available) / bytesPerFrame;
      if (frames == 0) return false;
      if (frames > kMaxFrames) frames = kMaxFrames;
      out->rate = static_cast<int>(rate);
      out->samples.resize(frames * 2);
      const uint8_t* p = data + bodyAt;
      for (size_t f = 0; f < frames; ++f) {
        int16_t s[2];
        for (int c = 0; c < channels; ++c) {
          // 8-bit samples are unsigned around 128: byte 0 becomes -32768 and 255 becomes 32512.
          s[c] = bits == 8 ? static_cast<int16_t>((p[0] - 128) << 8) : static_cast<int16_t>(U16(p));
          p += bits / 8;
        }
        out->samples[f * 2] = s[0];
        out->samples[f * 2 + 1] = channels == 2 ? s[1] : s[0];
      }
      return true;
    }
    // Other chunks are skipped, with odd lengths padded by one byte; one that claims more bytes
    // than remain fails the whole decode.
    if (length > available) return false;
    at = bodyAt + length + (length & 1);
  }
  return false;
}

Pcm Resample(const Pcm& in, int rate) {
  // Equal or invalid rates return an unchanged copy; empty input only takes the new rate.
  if (in.rate == rate || in.rate <= 0 || rate <= 0 || in.Frames() == 0) {
    Pcm copy = in;
    if (rate > 0 && in.Frames() == 0) copy.rate = rate;
    return copy;
  }
  Pcm out;
  out.rate = rate;
  const size_t inFrames = in.Frames();
  // 1000 frames at 22050 Hz become 2000 frames at 44100 Hz; the product is taken in 64 bits.
  const size_t frames = static_cast<size_t>(static_cast<uint64_t>(inFrames) * rate / in.rate);
  out.samples.resize(frames * 2);
  for (size_t f = 0; f < frames; ++f) {
    // For frame 3 at those rates, pos is 1.5, so i is 1, j is 2 and t is 0.5: the mean of input
    // frames 1 and 2. On the last input frame, j stays equal to i.
    const double pos = static_cast<double>(f) * in.rate / rate;
    const size_t i = static_cast<size_t>(pos);
    const size_t j = i + 1 < inFrames ? i + 1 : i;
    const double t = pos - i;
    for (int c = 0; c < 2; ++c) {
      out.samples[f * 2 + c] =
          static_cast<int16_t>(std::lround(in.samples[i * 2 + c] * (1 - t) + in.samples[j * 2 + c] * t));
    }
  }
  return out;
}

Pcm SynthesiseBeep(uint32_t type, int rate) {
  // Pitch and length by type; the hand (error) sound is a low double pulse.
  double freq = 660, seconds = 0.12;
  int pulses = 1;
  switch (type) {
    case 0xFFFFFFFFu: freq = 800; seconds = 0.15; break;
    case 0x10: freq = 440; seconds = 0.12; pulses = 2; break;
    case 0x30: freq = 1000; seconds = 0.2; break;
    case 0x40: freq = 1320; seconds = 0.12; break;
    default: break;
  }
  Pcm pcm;
  pcm.rate = rate;
  // At 44100 Hz, 0.12 s gives 5292 frames per pulse and the gap 2646.
  const size_t pulseFrames = static_cast<size_t>(seconds * rate);
  const size_t gapFrames = static_cast<size_t>(0.06 * rate);
  for (int p = 0; p < pulses; ++p) {
    for (size_t i = 0; i < pulseFrames; ++i) {
      // Ramps in and out over 5 ms, about 220 frames at 44100 Hz, starting from silence at i 0.
      const double fade = std::fmin(1.0, std::fmin(i, pulseFrames - i) / (0.005 * rate));
      const auto v = static_cast<int16_t>(9000 * fade * std::sin(2 * M_PI * freq * i / rate));
      pcm.samples.push_back(v);
      pcm.samples.push_back(v);
    }
    // The gap goes only between pulses, so a two-pulse beep at 44100 Hz is 5292 + 2646 + 5292
    // frames.
    if (p + 1 < pulses) pcm.samples.insert(pcm.samples.end(), gapFrames * 2, 0);
  }
  return pcm;
}

}  // namespace plat::sound
