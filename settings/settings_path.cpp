// Where the settings file of this product and edition lives, and the version
// line that opens it.
#include "settings/settings_file.h"

#include <cwchar>

#include "common/product.h"
#include "settings/version_table.h"

namespace {

// The default branch covers PRODUCT_RI61DI2 and any product not named; the RA31 gets "31DI2".
const WCHAR* ModelToken() {
  switch (gProduct) {
    case PRODUCT_MG601: return L"601";
    case PRODUCT_RI61RE2: return L"61RE2";
    case PRODUCT_RA31: return L"31DI2";
    case PRODUCT_RI38: return L"38";
    case PRODUCT_DI34: return L"34-3";
    case PRODUCT_RI38VI2: return L"38VI2";
    case PRODUCT_RI384: return L"38-4";
    case PRODUCT_CS21: return L"CS-21";
    default: return L"61DI2";
  }
}

// The edition token and model token appear twice, as folder and as file prefix, followed by the
// first three version digits: for edition E, model M and digits abc the name is
// C:\ProgramData\Virada\EM\EM_abc plus the extension. swprintf writes at most SETTINGS_PATH_CHARS
// + 1 characters including the terminator, so path needs that many.
void FormPath(WCHAR* path, const WCHAR* extension) {
  const WCHAR* edition = gNavEdition ? L"Zar" : L"Zozoz";
  // The CS-21 shares the RI38-4's version digits in its file name.
  int digitsProduct = gProduct == PRODUCT_CS21 ? PRODUCT_RI384 : gProduct;
  // The CS-21 still keeps its own model token, so its file name stays apart from the RI38-4's.
  const char* digits = GetVersionRecord(digitsProduct, gNavEdition)->digits;
  swprintf(path, SETTINGS_PATH_CHARS + 1, L"C:\\ProgramData\\Virada\\%ls%ls\\%ls%ls_%c%c%c%ls",
           edition, ModelToken(), edition, ModelToken(), digits[0], digits[1], digits[2], extension);
}

}  // namespace

void GetSettingsFilePath(WCHAR* path) { FormPath(path, L".INI"); }

void GetSettingsTempPath(WCHAR* path) { FormPath(path, L".TMP"); }

void GetSettingsBackupPath(WCHAR* path) { FormPath(path, L".OLD"); }

// "Ver" followed by this product's own version text (the CS-21 uses its own record here), capped
// at SETTINGS_VERSION_LINE_CHARS characters: a text of eight characters keeps only its first six,
// and line needs room for ten bytes.
void GetSettingsVersionLine(char* line) {
  const char* text = GetVersionRecord(gProduct, gNavEdition)->text;
  int n = 0;
  for (const char* p = "Ver"; *p != 0; p++) line[n++] = *p;
  for (int i = 0; text[i] != 0 && n < SETTINGS_VERSION_LINE_CHARS; i++) line[n++] = text[i];
  line[n] = 0;
}
