// The settings file as the program loads it at start: the input is the file
// on drive C, read through the platform layer, checked line by line, its
// working values derived, and written back clean when it was damaged. What
// the loader kept must then survive a save and load unchanged, and a file
// the loader replaced must be kept whole beside the new one. Every input
// starts from the product's defaults, with no copy kept yet.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/message_box.h"
#include "fuzz_products.h"
#include "fuzz_support.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "settings/settings_lines.h"

namespace {

// The values of every line of a product's body, to start each input afresh.
struct Defaults {
  std::vector<std::vector<unsigned char>> values;
};

Defaults gDefaults[fuzz::kProductEditions];

void Keep(Defaults* d) {
  int count = 0;
  const SettingLine* body = GetSettingsBody(&count);
  for (int i = 0; i < count; ++i) {
    const auto* value = static_cast<const unsigned char*>(body[i].value);
    d->values.emplace_back(value, value + SettingValueBytes(body[i]));
  }
}

void Restore(const Defaults& d) {
  int count = 0;
  const SettingLine* body = GetSettingsBody(&count);
  for (int i = 0; i < count && i < static_cast<int>(d.values.size()); ++i)
    std::memcpy(body[i].value, d.values[i].data(), d.values[i].size());
}

std::string HostSettingsPath() {
  WCHAR path[SETTINGS_PATH_CHARS + 1];
  GetSettingsFilePath(path);
  std::string relative;
  for (const WCHAR* c = path + 3; *c; ++c) relative += *c == L'\\' ? '/' : static_cast<char>(*c);
  return relative;
}

int Answer(HWND, const WCHAR*, const WCHAR*, const WCHAR*) { return 1; }

std::string ReadDriveFile(const std::string& relative) {
  std::ifstream in(fuzz::PrivateDriveC() + "/" + relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PrivateDriveC();
  gMessageBoxHook = Answer;
  for (int i = 0; i < fuzz::kProductEditions; ++i) {
    fuzz::SelectProductEdition(i);
    Keep(&gDefaults[i]);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SelectProductFor(data, size, [](char* line) {
    GetSettingsVersionLine(line);
    return std::strlen(line);
  });
  for (int i = 0; i < fuzz::kProductEditions; ++i) {
    if (fuzz::kProducts[i / 2] == gProduct && i % 2 == gNavEdition) Restore(gDefaults[i]);
  }
  const std::string file = HostSettingsPath();
  const std::string copy = file.substr(0, file.size() - 3) + "OLD";
  std::filesystem::remove(fuzz::PrivateDriveC() + "/" + copy);
  fuzz::WriteDriveFile(file, data, size);
  FUZZ_EXPECT(LoadSaveSettings(SETTINGS_LOAD) == 1);
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (size > 0 && ReadDriveFile(file) != input) FUZZ_EXPECT(ReadDriveFile(copy) == input);

  // The file as written from what was kept is read back whole.
  static char text[SETTINGS_FILE_MAX_BYTES + 1];
  int length = FormatSettingsText(text, SETTINGS_FILE_MAX_BYTES);
  FUZZ_EXPECT(length > 0);
  SettingsReadResult again = ReadSettingsText(text, length);
  FUZZ_EXPECT(again.versionMatches == 1 && again.badLines == 0);
  return 0;
}
