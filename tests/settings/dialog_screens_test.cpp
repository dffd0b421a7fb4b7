// Every setup dialog of every product on a landscape and a narrow portrait
// screen: a PNG of the screen to look at, and the checks that need no eye:
// the dialog lies on the screen, no text is cut by its control, and no two
// controls of a dialog share a mnemonic.
#include <automation_draw.h>

#include <cwctype>
#include <filesystem>
#include <set>

#include "common/product.h"
#include "dialog_fixture.h"
#include "settings/setup_dialogs.h"
#include "param_names.h"

namespace {

struct ScreenCase {
  int product;
  int navEdition;
  const char* screen;
};

const ScreenCase kScreens[] = {
    {PRODUCT_MG601, 0, "1280x800"},   {PRODUCT_MG601, 0, "600x1024"},   {PRODUCT_RI61RE2, 0, "1280x800"},
    {PRODUCT_RI61RE2, 0, "600x1024"}, {PRODUCT_RI61DI2, 0, "1280x800"}, {PRODUCT_RI61DI2, 0, "600x1024"},
    {PRODUCT_RI61DI2, 0, "560x1000"}, {PRODUCT_RI61DI2, 1, "1280x800"}, {PRODUCT_RI61DI2, 1, "600x1024"},
    {PRODUCT_RA31, 0, "1280x800"},    {PRODUCT_RA31, 0, "600x1024"},    {PRODUCT_RI38, 0, "1280x800"},
    {PRODUCT_RI38, 0, "600x1024"},    {PRODUCT_DI34, 0, "1280x800"},    {PRODUCT_DI34, 0, "600x1024"},
    {PRODUCT_RI38VI2, 0, "1280x800"}, {PRODUCT_RI38VI2, 0, "600x1024"}, {PRODUCT_RI384, 0, "1280x800"},
    {PRODUCT_RI384, 0, "600x1024"},   {PRODUCT_CS21, 0, "1280x800"},    {PRODUCT_CS21, 0, "600x1024"},
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << ProductTitle(c.product, c.navEdition) << " " << c.screen;
}

struct DialogRun {
  const char* name;
  INT_PTR (*run)(HWND);
  bool perProduct;  // its layout or contents differ by product and edition
};

const DialogRun kDialogs[] = {
    {"survey", RunSurveySetupDialog, true},      {"system", RunSystemSetupDialog, true},
    {"geometry", RunGeometrySetupDialog, true},  {"gps", RunGPSPortSetupDialog, false},
    {"display", RunDisplaySetupDialog, true},    {"readings", RunReadingScaleDialog, true},
    {"speed", RunSpeedScaleDialog, false},       {"mask", RunGPSMaskDialog, false},
    {"units", RunCoordinatesUnitsDialog, false}, {"line", RunNewLineDialog, false},
    {"station", RunNewStationDialog, false},     {"comment", RunCommentDialog, false},
    {"audio", RunAudioOptionsDialog, false},     {"drift", RunDriftReminderDialog, false},
};

// Drops each '&' that has a character after it and keeps that character, so "&&" shows as one '&'
// and a trailing '&' stays.
std::wstring WithoutMnemonic(const std::wstring& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] == L'&' && i + 1 < text.size()) i++;
    out += text[i];
  }
  return out;
}

int TextWidth(HDC dc, const std::wstring& text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// The lines a wrapping static needs for text at width pixels.
int WrappedLines(HDC dc, const std::wstring& text, int width) {
  // Greedy wrap at spaces: a word joins the line unless the line then exceeds width. A word wider
  // than width still takes a line of its own, which the caller's height check then catches.
  int lines = 1;
  std::wstring line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(L' ', start);
    std::wstring word = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    std::wstring trial = line.empty() ? word : line + L" " + word;
    if (!line.empty() && TextWidth(dc, trial) > width) {
      lines++;
      line = word;
    } else {
      line = trial;
    }
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return lines;
}

// What a control's text may take of its width: check boxes and radio
// buttons draw their mark first, combo boxes their arrow, group boxes and
// push buttons a frame.
int TextRoom(const AutomationControl& c, int width) {
  std::wstring cls = c.className;
  for (wchar_t& ch : cls) ch = static_cast<wchar_t>(towlower(ch));
  // The low four style bits give the button type that tells a check box or radio button from a
  // push button or group box.
  DWORD type = c.style & 0xF;
  if (cls == L"combobox") return width - 17 - 6;
  if (cls == L"button" && (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX || type == BS_AUTORADIOBUTTON ||
                           type == BS_RADIOBUTTON))
    return width - 17;
  if (cls == L"button") return width - (type == BS_GROUPBOX ? 16 : 6);
  if (cls == L"edit") return width - 4;
  return width;
}

// A picture shows whole inside its control and the sunken frame round it.
void ExpectPictureFits(const AutomationControl& c, int width, int height, const std::string& where) {
  HANDLE image = reinterpret_cast<HANDLE>(SendMessageW(c.hwnd, STM_GETIMAGE, IMAGE_BITMAP, 0));
  BITMAP bitmap{};
  ASSERT_TRUE(image && GetObjectW(image, sizeof bitmap, &bitmap)) << where << ": control " << c.id << " has no picture";
  // A sunken frame takes 2 pixels on each side.
  const int frame = (c.style & SS_SUNKEN) ? 2 : 0;
  EXPECT_LE(bitmap.bmWidth, width - 2 * frame) << where << ": picture cut at the sides";
  EXPECT_LE(bitmap.bmHeight, height - 2 * frame) << where << ": picture cut above and below";
}

void CheckLayout(HWND dialog, const std::string& where) {
  // The whole dialog must lie inside the primary screen.
  RECT box = AutomationWindowRect(dialog);
  EXPECT_GE(box.left, 0) << where;
  EXPECT_GE(box.top, 0) << where;
  EXPECT_LE(box.right, GetSystemMetrics(SM_CXSCREEN)) << where;
  EXPECT_LE(box.bottom, GetSystemMetrics(SM_CYSCREEN)) << where;
  HDC dc = GetDC(dialog);
  // The caption, drawn in the system font from 8 pixels in, stays clear of
  // the close box.
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  // 32 pixels at the right are left for the close box.
  EXPECT_LE(8 + TextWidth(dc, AutomationWindowText(dialog)), box.right - box.left - 32) << where << ": caption cut";
  HFONT dialogFont = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
  SelectObject(dc, dialogFont);
  std::set<wchar_t> mnemonics;
  for (const AutomationControl& c : AutomationReadDialog(dialog)) {
    if (!c.visible) continue;
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(c.hwnd, WM_GETFONT, 0, 0));
    // The control's own font, or the dialog's when the control reports none, so the widths
    // measured match what is drawn.
    SelectObject(dc, font ? font : dialogFont);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT r = AutomationWindowRect(c.hwnd);
    const int width = r.right - r.left, height = r.bottom - r.top;
    // A bitmap static is checked only for its picture; it has no text to measure.
    if (c.className == L"Static" && (c.style & SS_TYPEMASK) == SS_BITMAP) {
      ExpectPictureFits(c, width, height, where);
      continue;
    }
    std::wstring shown = WithoutMnemonic(c.text);
    // Only the first '&' counts. The letter is upper-cased, so '&a' and '&A' clash.
    size_t amp = c.text.find(L'&');
    if (amp != std::wstring::npos && amp + 1 < c.text.size()) {
      EXPECT_TRUE(mnemonics.insert(static_cast<wchar_t>(towupper(c.text[amp + 1]))).second)
          << where << ": mnemonic of \"" << std::string(shown.begin(), shown.end()) << "\" used twice";
    }
    // A control with items has each item measured and not its own text.
    std::vector<std::wstring> texts = c.items;
    if (!shown.empty() && c.items.empty()) texts.push_back(shown);
    for (const std::wstring& text : texts) {
      const int room = TextRoom(c, width);
      // A static at least two text lines tall is taken to wrap, and its text must fit in lines
      // times the font height.
      bool wraps = c.className == L"Static" && height >= 2 * metrics.tmHeight;
      if (c.className == L"Static" && !wraps) {
        EXPECT_LE(metrics.tmHeight, height) << where << ": the text of control " << c.id << " is cut below";
      }
      bool fits = wraps ? WrappedLines(dc, text, room) * metrics.tmHeight <= height : TextWidth(dc, text) <= room;
      EXPECT_TRUE(fits) << where << ": \"" << std::string(text.begin(), text.end()) << "\" is cut in control "
                        << c.id << " (" << TextWidth(dc, text) << " of " << room << " pixels)";
    }
  }
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
}

class DialogScreens : public DialogTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(DialogScreens, EveryDialogFitsItsScreenUncutWithUniqueMnemonics) {
  const ScreenCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Prepare(c.product, c.navEdition, c.screen));
  // ZOZOZ_BUILD_DIR must be set. The PNGs go under screenshots/dialogs in a folder named after the
  // screen size.
  const std::string folder = std::string(getenv("ZOZOZ_BUILD_DIR")) + "/screenshots/dialogs/" + c.screen;
  std::filesystem::create_directories(folder);
  // The dialogs that every product shows alike are looked at once a screen.
  const bool all = c.product == PRODUCT_RI61DI2 && !c.navEdition;
  for (const DialogRun& d : kDialogs) {
    if (!d.perProduct && !all) continue;
    ASSERT_NE(Open(d.run), nullptr) << d.name;
    std::wstring layout = AutomationDialogTemplate(dialog_);
    std::string where = std::string(d.name) + " " + std::string(layout.begin(), layout.end());
    CheckLayout(dialog_, where);
    // The file name joins the product number, "nav" for the nav edition, the dialog name and its
    // template, so no two runs write the same PNG.
    std::string path = folder + "/" + std::to_string(c.product) + (c.navEdition ? "nav" : "") + "_" + d.name + "_" +
                       std::string(layout.begin(), layout.end()) + ".png";
    EXPECT_TRUE(plat::SaveScreenPng(path.c_str())) << path;
    // Cancel must close every dialog with result 0.
    EXPECT_EQ(Close(IDCANCEL), 0) << d.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, DialogScreens, ::testing::ValuesIn(kScreens), PrintedParamName());

}  // namespace
