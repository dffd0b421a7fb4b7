// A tile's pixels held compactly while the tile is out of use. The map draws
// with a few dozen colours in long stretches (white, a swath, grid lines), so
// a tile is kept as a palette of its colours and its pixels as runs of one
// colour and short stretches of mixed ones: a few kilobytes where the whole
// tile takes four bytes a pixel. Any picture packs and unpacks exactly; one
// of more than 256 colours keeps its colours whole in the runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct PackedTile {
  std::vector<uint32_t> palette;  // empty: the runs hold whole colours
  std::vector<uint8_t> bytes;
  size_t pixels = 0;
};

// Packs count pixels (0x00RRGGBB) into out, reusing its buffers.
void PackTilePixels(const uint32_t* pixels, size_t count, PackedTile* out);
// Writes the pixels back; false (and nothing trusted) when the packed form
// is not one PackTilePixels made for count pixels.
bool UnpackTilePixels(const PackedTile& packed, uint32_t* pixels, size_t count);
// The memory the packed form holds.
size_t PackedTileBytes(const PackedTile& packed);
