/*
 * Helpers shared by the settings tests. ApplyProductDefaults puts every setting back to its
 * default, then applies the values that differ for one product and edition. FormatText and
 * ReadText pass text through the program's own settings formatter and reader. ReadGoldenFile,
 * ReplaceLine and WithLineEnds build the file texts the tests write to disk and compare against.
 * ApplyProductDefaults should come first in a case, so no value from an earlier case carries over.
 */
#include "settings_fixture.h"

#include <fstream>
#include <sstream>

#include "common/app_globals.h"
#include "common/product.h"
#include "settings/settings.h"
#include "setting_defaults.h"

// Calls RestoreSettingDefaults first, so only the values below differ from the shared defaults.
void ApplyProductDefaults(int product, int navEdition) {
  RestoreSettingDefaults();
  gProduct = product;
  gNavEdition = navEdition;
  // A logging-screen layout, as the frame lays it out before a run.
  gCurve1PlotHeight = 200;
  gCurve2PlotHeight = 98;
  gBarHeight = 150;
  gMapWindowWidth = 500;
  struct Defaults {
    int product, colorMapView, swath;
    double offsetX;
    int thickness[8];
  };
  static const Defaults kTable[] = {
      {PRODUCT_MG601, 1, 1, 0.0, {2, 3, 4, 1, 2, 3, 4, 1}},
      {PRODUCT_RI61RE2, 2, 5, 0.0, {2, 3, 4, 2, 2, 3, 4, 1}},
      {PRODUCT_RI61DI2, 3, 5, 0.0, {2, 3, 4, 2, 2, 3, 4, 1}},
      {PRODUCT_RA31, 1, 2, -0.3, {3, 2, 3, 2, 2, 2, 2, 2}},
      {PRODUCT_RI38, 1, 1, -0.3, {3, 2, 3, 2, 2, 2, 2, 2}},
      {PRODUCT_DI34, 1, 2, 0.0, {3, 3, 3, 2, 2, 2, 4, 1}},
      {PRODUCT_RI38VI2, 1, 1, -0.3, {3, 3, 3, 3, 2, 2, 2, 2}},
      {PRODUCT_RI384, 1, 1, -0.3, {1, 2, 3, 4, 1, 2, 3, 4}},
      {PRODUCT_CS21, 1, 1, -0.3, {1, 2, 3, 4, 1, 2, 3, 4}},
  };
  // A product missing from the table keeps the shared defaults for these fields.
  for (const Defaults& d : kTable) {
    if (d.product != product) continue;
    gColorMapView = d.colorMapView;
    gSwathIndex = d.swath;
    gGPSOffsetX = d.offsetX;
    gGPSOffsetY = 0.0;
    for (int i = 0; i < 8; i++) gChannelThickness[i] = d.thickness[i];
  }
  static const COLORREF kDI34[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x4080FF, 0xFF00FF};
  static const COLORREF kRI38VI2[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0x4080FF};
  static const COLORREF kRI384[8] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF,
                                     0xFFE000, 0x15B535, 0x00A0FF, 0xFF00A4};
  if (product == PRODUCT_DI34)
    for (int i = 0; i < 6; i++) gChannelColor[i] = kDI34[i];
  // Eight channels cycle through four colours; channel 5 gets kRI38VI2[5 % 4], the second colour.
  if (product == PRODUCT_RI38VI2)
    for (int i = 0; i < 8; i++) gChannelColor[i] = kRI38VI2[i % 4];
  if (product == PRODUCT_RI384 || product == PRODUCT_CS21)
    for (int i = 0; i < 8; i++) gChannelColor[i] = kRI384[i];
  if (product == PRODUCT_MG601) gSensorCount = 1;
  if (product == PRODUCT_RI61DI2) {
    gGPSAntennaHeight = 1.65;
    gTiltBaudIndex = 5;
    gTiltRateIndex = 2;
    gTiltEnabled = 0;
  }
  // Runs after the table, so a navigation edition always ends with colour map view 0, whatever the
  // product's row says.
  if (navEdition) gColorMapView = 0;
}

std::string FormatText() {
  static char buffer[SETTINGS_FILE_MAX_BYTES];
  // A negative length gives an empty string, which never matches a real file text.
  int length = FormatSettingsText(buffer, (int)sizeof buffer);
  return length < 0 ? std::string() : std::string(buffer, length);
}

SettingsReadResult ReadText(const std::string& text) {
  return ReadSettingsText(text.data(), (int)text.size());
}

std::string ReadGoldenFile(const char* name) {
  std::string path = std::string(SETTINGS_GOLDEN_DIR) + "/" + name;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces 1-based line n and keeps its line end. For "a\r\nb\r\n" with n = 2, start is 3, end is
// 5 and cr is 4, so the result is "a\r\n" + line + "\r\n".
std::string ReplaceLine(const std::string& text, int n, const std::string& line) {
  size_t start = 0;
  for (int i = 1; i < n; i++) start = text.find('\n', start) + 1;
  size_t end = text.find('\n', start);
  size_t cr = (end > start && text[end - 1] == '\r') ? end - 1 : end;
  return text.substr(0, start) + line + text.substr(cr);
}

// Replaces each CR LF with the next entry of ends, cycling through them; with {"\r"}, "a\r\nb\r\n"
// becomes "a\rb\r".
std::string WithLineEnds(const std::string& text, const std::vector<std::string>& ends, bool finalEnd) {
  std::string out;
  size_t start = 0, n = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2, n++)
    out += text.substr(start, end - start) + ends[n % ends.size()];
  out += text.substr(start);
  // Drops the last line end only when the text ended with CR LF, so "a\r\nb\r\n" becomes "a\rb".
  if (!finalEnd && start == text.size()) out.resize(out.size() - ends[(n - 1) % ends.size()].size());
  return out;
}
