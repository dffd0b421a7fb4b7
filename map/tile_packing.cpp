// The packed form of a tile: a stream of tokens, each one byte t and the
// colours it needs (a palette index, or a whole colour little-endian when
// the tile has more colours than a byte can name):
//   t 0x00-0x7F  the next t + 1 pixels, one colour each;
//   t 0x80-0xFE  a run of t - 0x80 + 3 pixels of one colour;
//   t 0xFF       a run whose length follows in four bytes, then its colour.
#include "tile_packing.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr size_t kShortestRun = 3;
constexpr size_t kLongestShortRun = 0xFE - 0x80 + kShortestRun;
constexpr int kLongestStretch = 128;
constexpr size_t kPaletteLimit = 256;

// The end of the run of pixels equal to p[i], looking from i: four pixels
// a compare where the processor compares four at once.
size_t RunEnd(const uint32_t* p, size_t i, size_t n) {
  const uint32_t v = p[i];
  size_t j = i + 1;
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(static_cast<int>(v));
  auto same = [&](size_t at) {
    return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)), four);
  };
  // Sixteen at a look through the long runs (a white row, a grid's gaps).
  while (j + 16 <= n) {
    const __m128i all = _mm_and_si128(_mm_and_si128(same(j), same(j + 4)), _mm_and_si128(same(j + 8), same(j + 12)));
    if (_mm_movemask_ps(_mm_castsi128_ps(all)) != 0xF) break;
    j += 16;
  }
  while (j + 4 <= n) {
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + j));
    const unsigned same = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(next, four))));
    if (same != 0xF) return j + static_cast<size_t>(__builtin_ctz(~same));
    j += 4;
  }
#endif
  while (j < n && p[j] == v) ++j;
  return j;
}

// The palette being gathered: colour to index by open addressing.
class PaletteIndex {
 public:
  explicit PaletteIndex(std::vector<uint32_t>* palette) : palette_(palette) {
    std::fill(std::begin(slots_), std::end(slots_), -1);
  }
  // The colour's index, added when new; -1 once the palette is full.
  int Of(uint32_t colour) {
    if (colour == lastColour_ && lastIndex_ >= 0) return lastIndex_;
    size_t s = (colour * 0x9E3779B1u) >> (32 - kBits);
    while (slots_[s] >= 0) {
      if ((*palette_)[slots_[s]] == colour) return Remember(colour, slots_[s]);
      s = (s + 1) & (kSlots - 1);
    }
    if (palette_->size() >= kPaletteLimit) return -1;
    slots_[s] = static_cast<int16_t>(palette_->size());
    palette_->push_back(colour);
    return Remember(colour, slots_[s]);
  }

 private:
  static constexpr int kBits = 9;
  static constexpr size_t kSlots = size_t{1} << kBits;
  int Remember(uint32_t colour, int index) {
    lastColour_ = colour;
    lastIndex_ = index;
    return index;
  }
  std::vector<uint32_t>* palette_;
  int16_t slots_[kSlots];
  uint32_t lastColour_ = 0;
  int lastIndex_ = -1;
};

void PutWord(uint8_t*& at, uint32_t v) {
  for (int k = 0; k < 4; ++k) *at++ = static_cast<uint8_t>(v >> (8 * k));
}

uint32_t Word(const uint8_t* at) {
  return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

// Encodes into `out` (room for the worst case); the bytes written, or 0
// when a palette of a byte's reach cannot name every colour.
template <bool kWide>
size_t Encode(const uint32_t* p, size_t n, uint8_t* out, std::vector<uint32_t>* palette) {
  PaletteIndex index(palette);
  uint8_t* at = out;
  uint8_t* stretch = nullptr;  // the open stretch's token
  auto put = [&](uint32_t colour) {
    if constexpr (kWide) {
      PutWord(at, colour);
    } else {
      int i = index.Of(colour);
      if (i < 0) return false;
      *at++ = static_cast<uint8_t>(i);
    }
    return true;
  };
  for (size_t i = 0; i < n;) {
    const size_t j = RunEnd(p, i, n);
    const size_t length = j - i;
    if (length >= kShortestRun) {
      stretch = nullptr;
      if (length <= kLongestShortRun) {
        *at++ = static_cast<uint8_t>(0x80 + length - kShortestRun);
      } else {
        *at++ = 0xFF;
        PutWord(at, static_cast<uint32_t>(length));
      }
      if (!put(p[i])) return 0;
    } else {
      for (size_t k = i; k < j; ++k) {
        if (!stretch || *stretch == kLongestStretch - 1) {
          stretch = at;
          *at++ = 0;
        } else {
          ++*stretch;
        }
        if (!put(p[k])) return 0;
      }
    }
    i = j;
  }
  return static_cast<size_t>(at - out);
}

template <bool kWide>
bool Decode(const PackedTile& packed, uint32_t* pixels, size_t n) {
  const uint8_t* at = packed.bytes.data();
  const uint8_t* end = at + packed.bytes.size();
  const size_t colourBytes = kWide ? 4 : 1;
  size_t done = 0;
  auto colour = [&](uint32_t* c) {
    if constexpr (kWide) {
      *c = Word(at);
      at += 4;
    } else {
      if (*at >= packed.palette.size()) return false;
      *c = packed.palette[*at++];
    }
    return true;
  };
  while (at < end) {
    const uint8_t t = *at++;
    if (t < 0x80) {
      const size_t count = size_t{t} + 1;
      if (static_cast<size_t>(end - at) < count * colourBytes || n - done < count) return false;
      for (size_t k = 0; k < count; ++k)
        if (!colour(&pixels[done++])) return false;
      continue;
    }
    size_t length = t - 0x80 + kShortestRun;
    if (t == 0xFF) {
      if (end - at < 4) return false;
      length = Word(at);
      at += 4;
    }
    uint32_t c = 0;
    if (static_cast<size_t>(end - at) < colourBytes || n - done < length || !colour(&c)) return false;
    std::fill_n(pixels + done, length, c);
    done += length;
  }
  return done == n;
}

}  // namespace

void PackTilePixels(const uint32_t* pixels, size_t count, PackedTile* out) {
  // The most a token stream can take: whole colours in stretches of one.
  thread_local std::vector<uint8_t> scratch;
  scratch.resize(count * 5 + 16);
  out->palette.clear();
  size_t size = Encode<false>(pixels, count, scratch.data(), &out->palette);
  if (size == 0 && count > 0) {
    out->palette.clear();
    size = Encode<true>(pixels, count, scratch.data(), &out->palette);
  }
  out->bytes.assign(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(size));
  // A buffer reused from a busier tile gives back what this one leaves over.
  if (out->bytes.capacity() > 2 * size + 4096) out->bytes.shrink_to_fit();
  out->pixels = count;
}

bool UnpackTilePixels(const PackedTile& packed, uint32_t* pixels, size_t count) {
  if (packed.pixels != count) return false;
  return packed.palette.empty() ? Decode<true>(packed, pixels, count) : Decode<false>(packed, pixels, count);
}

size_t PackedTileBytes(const PackedTile& packed) {
  return packed.bytes.capacity() + packed.palette.capacity() * sizeof(uint32_t);
}
