// The packed form of a tile gives back every picture exactly: long and short
// runs, stretches of mixed colours at and past their longest, more colours
// than a palette byte names; a damaged or foreign packed form is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "map/tile_packing.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

std::vector<uint32_t> Filled(size_t n, uint32_t colour) { return std::vector<uint32_t>(n, colour); }

// Runs of the given lengths, alternating two colours.
std::vector<uint32_t> Runs(std::initializer_list<size_t> lengths) {
  std::vector<uint32_t> p;
  uint32_t colour = kWhite;
  for (size_t length : lengths) {
    p.insert(p.end(), length, colour);
    colour = colour == kWhite ? 0x2000FF : kWhite;
  }
  return p;
}

// n pixels drawn at random from `colours` colours.
std::vector<uint32_t> Mixed(size_t n, uint32_t colours, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint32_t> p(n);
  for (uint32_t& v : p) v = (random() % colours) * 0x010203u;
  return p;
}

TEST(TilePacking, EveryPictureComesBackExactly) {
  struct Case {
    std::string name;
    std::vector<uint32_t> pixels;
  };
  std::vector<uint32_t> swath = Filled(498 * 80, kWhite);
  for (int row = 30; row < 42; ++row)
    for (int x = 0; x < 498; ++x) swath[row * 498 + x] = (x / 3 % 50) * 0x050301u;
  const Case cases[] = {
      {"nothing", {}},
      {"one pixel", {0x123456}},
      {"a white tile", Filled(498 * 498, kWhite)},
      {"a run longer than a short token holds", Runs({128, 129, 130, 131, 70000})},
      {"runs of one, two and three", Runs({1, 2, 3, 1, 1, 2, 3, 3, 1, 2})},
      {"a stretch of 128, then 129 mixed", Mixed(128, 50, 1)},
      {"257 mixed", Mixed(257, 50, 2)},
      {"a swath across a tile", swath},
      {"every colour of a palette byte", Mixed(20000, 256, 3)},
      {"more colours than a palette byte names", Mixed(20000, 257, 4)},
      {"noise of every colour", Mixed(5000, 1u << 24, 5)},
  };
  PackedTile packed;  // one buffer through all cases, as the store reuses them
  for (const Case& c : cases) {
    PackTilePixels(c.pixels.data(), c.pixels.size(), &packed);
    std::vector<uint32_t> back(c.pixels.size(), 0xDEAD);
    ASSERT_TRUE(UnpackTilePixels(packed, back.data(), back.size())) << c.name;
    EXPECT_EQ(back, c.pixels) << c.name;
  }
  // A swath across a tile takes a small part of the tile's four bytes a pixel.
  PackTilePixels(swath.data(), swath.size(), &packed);
  EXPECT_LT(PackedTileBytes(packed), swath.size() * 4 / 10);
}

TEST(TilePacking, ADamagedOrForeignFormIsRefused) {
  std::vector<uint32_t> pixels = Runs({40, 3, 1, 2, 500});
  pixels.insert(pixels.end(), {1, 2, 3, 4, 5});
  PackedTile packed;
  PackTilePixels(pixels.data(), pixels.size(), &packed);
  std::vector<uint32_t> back(pixels.size());
  // Another tile size.
  std::vector<uint32_t> longer(pixels.size() + 1);
  EXPECT_FALSE(UnpackTilePixels(packed, longer.data(), longer.size()));
  // Cut short anywhere, or naming a colour the palette lacks.
  for (size_t cut = 0; cut < packed.bytes.size(); ++cut) {
    PackedTile shorter = packed;
    shorter.bytes.resize(cut);
    EXPECT_FALSE(UnpackTilePixels(shorter, back.data(), back.size())) << cut;
  }
  PackedTile fewer = packed;
  fewer.palette.pop_back();
  EXPECT_FALSE(UnpackTilePixels(fewer, back.data(), back.size()));
  // A run claiming more pixels than the tile has.
  PackedTile overlong = packed;
  overlong.bytes.insert(overlong.bytes.begin(), {0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0});
  EXPECT_FALSE(UnpackTilePixels(overlong, back.data(), back.size()));
}

}  // namespace
