// Setup Display Options for every product: thickness and colour take effect
// at once, Cancel puts every channel back, OK writes them and the amplitude
// choice.
#include "common/product.h"
#include "dialog_fixture.h"
#include "displays/displays.h"
#include "settings/settings.h"
#include "settings/setup_dialogs.h"
#include "param_names.h"

namespace {

// Colour buttons and thickness lists are numbered per channel from these bases, so channel i's
// thickness list is ID_FIRST_THICKNESS + i and its colour button is ID_FIRST_COLOR + i; the
// amplitude list is checked only when a case names its last item.
enum { ID_FIRST_COLOR = 658, ID_FIRST_THICKNESS = 666, ID_AMPLITUDE = 1202 };

// One row per product: the dialog template it must load, how many channels it shows and, where it
// has an amplitude list, that list's last item.
struct DisplayCase {
  int product;
  const wchar_t* layout;
  int channels;
  const wchar_t* amplitudeLast;  // the amplitude list's last item, null without
};

const DisplayCase kProducts[] = {
    {PRODUCT_MG601, L"DISPLAYSETUP601", 2, nullptr},       {PRODUCT_RI61RE2, L"DISPLAYSETUPRE2", 3, nullptr},
    {PRODUCT_RI61DI2, L"DISPLAYSETUP", 4, L"Compressed"},  {PRODUCT_RA31, L"DISPLAYSETUP31", 4, L"Inphase"},
    {PRODUCT_RI38, L"DISPLAYSETUP31", 4, L"Inphase"},      {PRODUCT_DI34, L"DISPLAYSETUP34", 6, nullptr},
    {PRODUCT_RI38VI2, L"DISPLAYSETUP38VI2", 8, L"Inphase"}, {PRODUCT_RI384, L"DISPLAYSETUP384", 8, nullptr},
    {PRODUCT_CS21, L"DISPLAYSETUPCS21", 4, nullptr},
};

// gtest finds this PrintTo for DisplayCase and prints the product title in failure messages.
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << ProductTitle(c.product); }

class DisplaySetupProducts : public DialogTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplaySetupProducts, ChannelsChangeAtOnceCancelRestoresThemOKWritesThem) {
  const DisplayCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Prepare(c.product));
  const std::string before = FileText();
  // Only the highest shown channel is changed; its colour and thickness are saved here so Cancel
  // can be checked against them.
  const int last = c.channels - 1;
  const COLORREF lastColor = gChannelColor[last];
  const int lastThickness = gChannelThickness[last];

  ASSERT_NE(Open(RunDisplaySetupDialog), nullptr);
  EXPECT_EQ(AutomationDialogTemplate(dialog_), c.layout);
  for (int i = 0; i < c.channels; i++) {
    // The list selection is zero-based while gChannelThickness runs from 1, so a thickness of 3
    // shows as item 2.
    EXPECT_EQ(Control(ID_FIRST_THICKNESS + i).selection, gChannelThickness[i] - 1) << i;
    EXPECT_EQ(Control(ID_FIRST_THICKNESS + i).items.size(), 4u) << i;
  }
  // The id one past the last channel must have no window, so the layout shows exactly c.channels
  // thickness lists.
  EXPECT_EQ(Control(ID_FIRST_THICKNESS + c.channels).hwnd, nullptr);
  if (c.amplitudeLast) {
    EXPECT_EQ(Control(ID_AMPLITUDE).selection, gAmplitudeMode);
    EXPECT_EQ(Control(ID_AMPLITUDE).items.back(), c.amplitudeLast);
  }
  // Chooses an item that must differ from the current thickness: item 3 (thickness 4), or item 0
  // (thickness 1) when it is already 4.
  Choose(ID_FIRST_THICKNESS + last, lastThickness == 4 ? 0 : 3);
  EXPECT_NE(gChannelThickness[last], lastThickness);  // the sample shows it at once
  Press(ID_FIRST_COLOR + last);
  ASSERT_TRUE(AutomationAnswerColorDialog(RGB(10, 20, 30)));
  // The test waits until the colour reaches the global rather than reading it straight after the
  // chooser is answered.
  EXPECT_TRUE(AutomationWaitUntil([&] { return gChannelColor[last] == RGB(10, 20, 30); }));
  // Cancel returns 0 and must put back both the colour and the thickness already applied, leaving
  // the file untouched.
  EXPECT_EQ(Close(IDCANCEL), 0);
  EXPECT_EQ(gChannelColor[last], lastColor);
  EXPECT_EQ(gChannelThickness[last], lastThickness);
  EXPECT_EQ(FileText(), before);

  ASSERT_NE(Open(RunDisplaySetupDialog), nullptr);
  Choose(ID_FIRST_THICKNESS + last, lastThickness == 4 ? 0 : 3);
  Press(ID_FIRST_COLOR + last);
  ASSERT_TRUE(AutomationAnswerColorDialog(RGB(10, 20, 30)));
  if (c.amplitudeLast) Choose(ID_AMPLITUDE, 1);
  EXPECT_EQ(Close(IDOK), 1);
  // The colour line holds the decimal COLORREF: RGB(10, 20, 30) = 10 + 20 * 256 + 30 * 65536 =
  // 1971210.
  std::vector<std::pair<const void*, std::string>> changed = {
      {&gChannelThickness[last], lastThickness == 4 ? "1" : "4"}, {&gChannelColor[last], "1971210"}};
  if (c.amplitudeLast) changed.push_back({&gAmplitudeMode, "1"});
  ExpectFileChange(before, FileText(), changed);
  // Amplitude item 1 was chosen at 68. For the products checked here, the second profile component
  // must be on only where the product has an amplitude list.
  if (c.product >= 0 && c.product != PRODUCT_RI384 && c.product != PRODUCT_CS21) {
    EXPECT_EQ(gProfileSecondComponent, c.amplitudeLast ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Products, DisplaySetupProducts, ::testing::ValuesIn(kProducts), PrintedParamName());

// Cancelling the chooser must keep channel 0's colour both while the dialog is open and after OK.
TEST_F(DialogTest, CancellingTheColourChooserKeepsTheColour) {
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_RI61DI2));
  const COLORREF color = gChannelColor[0];
  ASSERT_NE(Open(RunDisplaySetupDialog), nullptr);
  Press(ID_FIRST_COLOR);
  ASSERT_TRUE(AutomationAnswerDialog(L"COMDLG_COLOR", IDCANCEL));
  EXPECT_EQ(gChannelColor[0], color);
  EXPECT_EQ(Close(IDOK), 1);
  EXPECT_EQ(gChannelColor[0], color);
}

}  // namespace
