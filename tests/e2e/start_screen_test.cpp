// The start screen of every product in both editions: its texts as drawn,
// and a picture of it for the eye (start_png/ in the build folder).
#include <string>

#include "program_fixture.h"

namespace {

// One start of the program to check: the product, its edition (nonzero starts portrait, below),
// the frame's title as it must be drawn and the full version text expected.
struct ProductCase {
  int product;
  int navEdition;
  const wchar_t* title;
  const wchar_t* version;
};

// Two rows per product, edition 0 then 1; each row becomes one test case, and its title also names
// the test and the saved picture.
const ProductCase kProducts[] = {
    {PRODUCT_MG601, 0, L"Zozoz601", L"Version 1.01"},      {PRODUCT_MG601, 1, L"Zar601", L"Version 1.10"},
    {PRODUCT_RI61RE2, 0, L"Zozoz61RE2", L"Version 1.09"},    {PRODUCT_RI61RE2, 1, L"Zar61RE2", L"Version 1.00"},
    {PRODUCT_RI61DI2, 0, L"Zozoz61DI2", L"Version 2.30"},    {PRODUCT_RI61DI2, 1, L"Zar61DI2", L"Version 2.25"},
    {PRODUCT_RA31, 0, L"Zozoz31", L"Version 2.30"},          {PRODUCT_RA31, 1, L"Zar31", L"Version 2.20"},
    {PRODUCT_RI38, 0, L"Zozoz38", L"Version 2.15"},          {PRODUCT_RI38, 1, L"Zar38", L"Version 2.00"},
    {PRODUCT_DI34, 0, L"Zozoz34-3", L"Version 2.14"},        {PRODUCT_DI34, 1, L"Zar34-3", L"Version 2.15"},
    {PRODUCT_RI38VI2, 0, L"Zozoz38VI2", L"Version 2.29"},    {PRODUCT_RI38VI2, 1, L"Zar38VI2", L"Version 2.20"},
    {PRODUCT_RI384, 0, L"Zozoz38-4", L"Version 1.00"},       {PRODUCT_RI384, 1, L"Zar38-4", L"Version 1.00"},
    {PRODUCT_CS21, 0, L"ZozozCS-21", L"Version 1.00"},       {PRODUCT_CS21, 1, L"ZarCS-21", L"Version 1.00"},
};

// Keeps each wide character's low byte only; every title in the table is ASCII, so each comes
// through unchanged.
std::string Narrow(const wchar_t* text) {
  std::string out;
  for (; *text; ++text) out += static_cast<char>(*text);
  return out;
}

// Lets gtest print a failing case by its title rather than the struct's raw bytes.
void PrintTo(const ProductCase& c, std::ostream* os) { *os << Narrow(c.title); }

class StartScreenTest : public ProgramTest, public ::testing::WithParamInterface<ProductCase> {};

// The mapping edition on a landscape screen, the navigation edition on a
// portrait one, so both layouts are seen for every product.
TEST_P(StartScreenTest, ShowsTitleVersionMakerAndSettings) {
  const ProductCase& c = GetParam();
  // For example, Zar601 (edition 1) starts at 800x1280 and Zozoz601 (edition 0) at 1280x800.
  const bool portrait = c.navEdition != 0;
  ASSERT_NO_FATAL_FAILURE(Start(portrait ? "800x1280" : "1280x800", c.product, c.navEdition));
  EXPECT_EQ(c.title, AutomationWindowText(frame_));

  plat::DrawnText title;
  ASSERT_TRUE(ShowsText(c.title, &title));
  EXPECT_EQ(portrait ? 48 : 28, title.height);
  EXPECT_EQ(portrait ? 800 : 600, title.weight);
  EXPECT_EQ(L"Microsoft Sans Serif", title.face);
  EXPECT_EQ(RGB(160, 160, 160), title.color);

  plat::DrawnText version;
  // Found by its prefix, so the whole drawn string is then compared with the table's version.
  ASSERT_TRUE(ShowsText(L"Version ", &version));
  EXPECT_EQ(c.version, version.text);
  EXPECT_EQ(RGB(0, 0, 255), version.color);
  // Right-aligned under the title (portrait) or beside the menu (landscape).
  if (portrait) {
    EXPECT_EQ(title.rect.right, version.rect.right);
    EXPECT_GT(version.rect.top, title.rect.top);
  } else {
    // In landscape the version's right edge sits 30 pixels from the screen's right edge: 1280 - 30
    // = 1250.
    EXPECT_EQ(1280 - 30, version.rect.right);
  }

  plat::DrawnText maker;
  ASSERT_TRUE(ShowsText(L"Virada", &maker));
  // Bottom at most the title's top: the maker's name is drawn wholly above the title.
  EXPECT_LT(maker.rect.bottom, title.rect.top + 1);
  EXPECT_TRUE(ShowsText(L"CURRENT PROGRAM SETTINGS"));
  EXPECT_TRUE(ShowsText(L"Geometry Setup"));

  // The fourth button names the product's own setup; the buttons' font
  // follows the screen.
  HWND fourth = AutomationFindWindow(L"Button", nullptr, 423, frame_);
  ASSERT_NE(nullptr, fourth);
  EXPECT_EQ(c.product == PRODUCT_RI61RE2 ? L"Alarms S&etup" : L"G&eometry Setup", AutomationWindowText(fourth));
  LOGFONTW font{};
  // The button's font is read on the program's UI thread: WM_GETFONT returns its HFONT, and
  // GetObjectW fills the LOGFONTW.
  ASSERT_TRUE(AutomationRunOnUiThread([&] {
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(fourth, WM_GETFONT, 0, 0)), sizeof font, &font);
  }));
  EXPECT_EQ(portrait ? 24 : 28, font.lfHeight);

  std::string folder = std::string(getenv("ZOZOZ_BUILD_DIR")) + "/start_png";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(plat::SaveWindowPng(frame_, (folder + "/" + Narrow(c.title) + ".png").c_str()));
}

// gtest case names may hold only letters, digits and underscores, so '-' is dropped: "Zozoz34-3"
// becomes "Zozoz343".
INSTANTIATE_TEST_SUITE_P(Products, StartScreenTest, ::testing::ValuesIn(kProducts),
                         [](const ::testing::TestParamInfo<ProductCase>& info) {
                           std::string name = Narrow(info.param.title);
                           std::string clean;
                           for (char ch : name) {
                             if (ch != '-') clean += ch;
                           }
                           return clean;
                         });

}  // namespace
