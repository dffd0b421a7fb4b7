// The map's track tiles as PNG bytes, for comparing a live map with one
// rebuilt from its data file.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include <automation.h>
#include <automation_draw.h>

#include "map/map_services.h"
#include "tests/map/tile_pixels.h"

using TileImages = std::map<std::pair<int, int>, std::string>;

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every track tile, taken on the program's own thread (PNGs under folder).
inline TileImages TrackTileImages(const std::string& folder) {
  TileImages tiles;
  std::filesystem::create_directories(folder);
  AutomationRunOnUiThread([&] {
    for (int c = gTileColumnMin; c <= gTileColumnMax; ++c)
      for (int r = gTileRowMin; r <= gTileRowMax; ++r) {
        HBITMAP tile = MapTileBitmap(MAP_LAYER_TRACK, c, r);
        if (!tile) continue;
        std::string path = folder + "/" + std::to_string(c) + "_" + std::to_string(r) + ".png";
        if (plat::SaveBitmapPng(tile, path.c_str())) tiles[{c, r}] = ReadBytes(path);
      }
  });
  return tiles;
}

// The MAP_BUTTONS row's buttons, by their text.
inline HWND MapButton(HWND screen, const wchar_t* text) {
  for (HWND b : AutomationListWindows(screen)) {
    int id = GetDlgCtrlID(b);
    if (id >= 470 && id <= 478 && AutomationWindowText(b) == text && AutomationIsVisible(b) &&
        AutomationIsEnabled(b))
      return b;
  }
  return nullptr;
}

// How many pixels of each colour the track tiles hold, taken on the
// program's own thread.
inline std::map<COLORREF, long> TrackTileColours() {
  std::map<COLORREF, long> counts;
  AutomationRunOnUiThread([&] {
    ForEachTileImage(MAP_LAYER_TRACK, gTileWidth, gTileHeight, [&](int, int, const uint32_t* p) {
      for (long i = 0; i < static_cast<long>(gTileWidth) * gTileHeight; ++i)
        ++counts[RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF)];
    });
  });
  return counts;
}

// The map rebuilt from the data file (review in and out on the logging
// screen) equals the live map, track tile for track tile; the tiles are kept
// as PNGs under folder.
inline void ExpectMapRebuiltFromFileEqualsLive(HWND screen, const std::string& folder) {
  TileImages live = TrackTileImages(folder + "/tiles");
  ASSERT_FALSE(live.empty());
  HWND review = nullptr;
  ASSERT_TRUE(AutomationWaitUntil([&] { return (review = MapButton(screen, L"Enter Rev&iew")) != nullptr; }));
  ASSERT_TRUE(AutomationClick(review, 20000));
  HWND back = nullptr;
  ASSERT_TRUE(AutomationWaitUntil([&] { return (back = MapButton(screen, L"&Exit Review")) != nullptr; }));
  ASSERT_TRUE(AutomationClick(back, 20000));
  const TileImages rebuilt = TrackTileImages(folder + "/tiles2");
  std::string differ;
  for (const auto& [place, image] : live) {
    auto other = rebuilt.find(place);
    if (other == rebuilt.end() || other->second != image)
      differ += " " + std::to_string(place.first) + "/" + std::to_string(place.second);
  }
  for (const auto& [place, image] : rebuilt)
    if (!live.count(place)) differ += " " + std::to_string(place.first) + "/" + std::to_string(place.second);
  EXPECT_EQ(differ, "") << "track tiles of the rebuilt map that differ from the live one";
}
