// What the painters need from start-up, made for a test: the pens and
// brushes, the panel fonts and a small layout.
#pragma once

#include <gtest/gtest.h>

#include "common/app_globals.h"
#include "app/logscreen/layout.h"
#include "common/product.h"
#include "displays/displays.h"
#include "map/map_services.h"
#include "settings/settings.h"
#include "tests/platform/gdi_fixture.h"

// Pens and fonts once per process; channel pens of the given width.
inline void MakeDisplayPens(int channelWidth) {
  static bool standard = false;
  if (!standard) {
    CreateStandardPens();
    gFontPanel = CreateFontW(16, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, L"Microsoft Sans Serif");
    gFontPanelBold = CreateFontW(16, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, L"Microsoft Sans Serif");
    gFont20Light = CreateFontW(20, 0, 0, 0, 300, 0, 0, 0, 0, 0, 0, 0, 0, L"Microsoft Sans Serif");
    standard = true;
  }
  for (int i = 0; i < SETTINGS_CHANNELS; ++i) gChannelThickness[i] = channelWidth;
  CreateChannelPens(1);
}

// The silver of the grid lines.
inline bool IsGrid(COLORREF c) { return c == RGB(0xC0, 0xC0, 0xC0); }
