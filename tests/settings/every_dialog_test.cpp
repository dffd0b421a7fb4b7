// Every setup dialog of every product and edition, driven alike: the
// operator changes every field, list and check box it offers and presses
// Cancel, which must leave the settings file and every setting exactly as
// they were; OK with nothing changed must write back the very file the
// dialog was opened on, so what it shows is what is in force.
#include "common/product.h"
#include "dialog_fixture.h"
#include "settings/settings.h"
#include "settings/setup_dialogs.h"
#include "param_names.h"

namespace {

struct ProductCase {
  int product;
  int navEdition;
};

const ProductCase kProducts[] = {
    {PRODUCT_MG601, 0}, {PRODUCT_RI61RE2, 0}, {PRODUCT_RI61DI2, 0}, {PRODUCT_RI61DI2, 1}, {PRODUCT_RA31, 0},
    {PRODUCT_RI38, 0},  {PRODUCT_DI34, 0},    {PRODUCT_RI38VI2, 0}, {PRODUCT_RI384, 0},   {PRODUCT_CS21, 0},
};

void PrintTo(const ProductCase& c, std::ostream* os) { *os << ProductTitle(c.product, c.navEdition); }

struct DialogRun {
  const char* name;
  INT_PTR (*run)(HWND);
  bool keepsOnOK;  // OK with nothing changed stores what it showed
};

const DialogRun kDialogs[] = {
    {"survey", RunSurveySetupDialog, true},    {"system", RunSystemSetupDialog, true},
    {"geometry", RunGeometrySetupDialog, true}, {"gps", RunGPSPortSetupDialog, true},
    {"display", RunDisplaySetupDialog, true},   {"readings", RunReadingScaleDialog, true},
    {"speed", RunSpeedScaleDialog, true},       {"mask", RunGPSMaskDialog, true},
    {"units", RunCoordinatesUnitsDialog, true}, {"audio", RunAudioOptionsDialog, true},
    {"drift", RunDriftReminderDialog, true},
    // These propose a new line or wait for an entry: OK always changes
    // something, so only Cancel is tried.
    {"line", RunNewLineDialog, false},         {"station", RunNewStationDialog, false},
    {"comment", RunCommentDialog, false},
};

bool IsCheckBox(const AutomationControl& c) {
  DWORD type = c.style & 0xF;
  return c.className == L"Button" && (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX);
}

bool IsRadioButton(const AutomationControl& c) {
  DWORD type = c.style & 0xF;
  return c.className == L"Button" && (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON);
}

class EveryDialog : public DialogTest, public ::testing::WithParamInterface<ProductCase> {
 protected:
  // Changes every control the operator can reach: a number typed into each
  // field, the next item of each list, each check box flipped and the first
  // radio button that is not chosen chosen. Returns how many changed.
  int ChangeEverything() {
    int changed = 0;
    bool radioChosen = false;
    for (const AutomationControl& c : AutomationReadDialog(dialog_)) {
      if (!c.visible || !c.enabled || c.id <= 0 || c.id == IDOK || c.id == IDCANCEL) continue;
      if (c.className == L"Edit" && !(c.style & ES_READONLY)) {
        changed += Type(c.id, L"7");
      } else if (c.className == L"ComboBox" && c.items.size() > 1) {
        changed += Choose(c.id, (c.selection + 1) % static_cast<int>(c.items.size()));
      } else if (IsCheckBox(c)) {
        changed += AutomationSetCheck(dialog_, c.id, c.check != BST_CHECKED);
      } else if (IsRadioButton(c) && c.check != BST_CHECKED && !radioChosen) {
        radioChosen = AutomationSetCheck(dialog_, c.id, true);
        changed += radioChosen;
      }
    }
    return changed;
  }
  // The file the settings in force would make.
  std::string FileOfTheSettingsNow() {
    LoadSaveSettings(SETTINGS_SAVE);
    return FileText();
  }
};

TEST_P(EveryDialog, CancelAfterEveryChangeKeepsAllAndOKUnchangedWritesTheSameFile) {
  const ProductCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Prepare(c.product, c.navEdition));
  const std::string before = FileText();
  ASSERT_EQ(FileOfTheSettingsNow(), before);
  for (const DialogRun& d : kDialogs) {
    SCOPED_TRACE(d.name);
    ASSERT_NE(Open(d.run), nullptr);
    EXPECT_GT(ChangeEverything(), 0);
    EXPECT_EQ(Close(IDCANCEL), 0);
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(FileOfTheSettingsNow(), before) << "Cancel changed a setting";
    if (!d.keepsOnOK) continue;
    ASSERT_NE(Open(d.run), nullptr);
    EXPECT_EQ(Close(IDOK), 1);
    EXPECT_EQ(FileText(), before) << "OK changed what it showed";
  }
}

INSTANTIATE_TEST_SUITE_P(Products, EveryDialog, ::testing::ValuesIn(kProducts), PrintedParamName());

}  // namespace
