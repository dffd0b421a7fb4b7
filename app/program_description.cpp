// This program's name, version and files, for its --help and --version.
#include <program_description.h>

#include <windows.h>

#include "common/product.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "settings/version_table.h"

namespace {

// Any product not named, RI61-DI2 included, falls to the default name.
const wchar_t* InstrumentName() {
  switch (gProduct) {
    case PRODUCT_MG601: return L"MG601";
    case PRODUCT_RI61RE2: return L"RI61-RE2";
    case PRODUCT_RA31: return L"RA31-VE2";
    case PRODUCT_RI38: return L"RI38";
    case PRODUCT_DI34: return L"DI34-3";
    case PRODUCT_RI38VI2: return L"RI38-VI2";
    case PRODUCT_RI384: return L"RI38-4";
    case PRODUCT_CS21: return L"CS-21";
    default: return L"RI61-DI2";
  }
}

// Each byte becomes the code point of the same value, so only single-byte Latin-1 text comes out
// right.
std::wstring Widen(const char* text) {
  std::wstring wide;
  for (const char* c = text; *c; ++c) wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
  return wide;
}

}  // namespace

ProgramDescription DescribeProgram() {
  ProgramDescription d;
  d.title = std::wstring(gNavEdition ? L"Zar " : L"Zozoz ") + InstrumentName() +
            (gNavEdition ? L", navigation edition" : L", mapping edition");
  d.version = Widen(GetVersionRecord(gProduct, gNavEdition)->text);
  // One more than SETTINGS_PATH_CHARS leaves room for the terminating null.
  WCHAR settingsPath[SETTINGS_PATH_CHARS + 1];
  GetSettingsFilePath(settingsPath);
  d.settingsFile = settingsPath;
  d.dataFolder = gDataFolder;
  return d;
}
