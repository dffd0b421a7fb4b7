// Renders every dialog template of the resource script headless and writes
// a PNG of each into the build folder for review; every control lies
// within its dialog.
#include <cstdlib>
#include <filesystem>

#include "automation_dialogs.h"
#include "automation_draw.h"
#include "dialog_test_helpers.h"
#include "internal/resources.h"
#include "internal/window_target.h"
#include "user_test_support.h"

namespace {

// Sample contents, so that the pictures show filled lists and texts.
INT_PTR CALLBACK SampleProc(HWND dlg, UINT msg, WPARAM, LPARAM) {
  // Only the first message is handled; returning TRUE lets the dialog give the focus to its first
  // control.
  if (msg != WM_INITDIALOG) return FALSE;
  SetDlgItemTextW(dlg, 550, L"Sample message text\r\non two lines");
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    // A 16-character buffer holds "ComboBox" and "ListBox"; longer class names are cut short and
    // then match neither.
    wchar_t cls[16] = {};
    GetClassNameW(c, cls, 16);
    if (std::wstring(cls) == L"ComboBox") {
      SendMessageW(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"First item"));
      SendMessageW(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Second item"));
      // Selecting the first item makes a closed combo box show text in the picture.
      SendMessageW(c, CB_SETCURSEL, 0, 0);
    } else if (std::wstring(cls) == L"ListBox") {
      SendMessageW(c, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"First item"));
    }
  }
  return TRUE;
}

std::filesystem::path GalleryFolder() {
  // With no build folder in the environment, the pictures go under the current folder.
  const char* build = std::getenv("ZOZOZ_BUILD_DIR");
  std::filesystem::path dir = std::filesystem::path(build ? build : ".") / "dialog_png";
  // create_directories does nothing when the folder exists and throws if it cannot be made; it
  // runs on each call.
  std::filesystem::create_directories(dir);
  return dir;
}

bool SaveWhole(HWND dlg, const std::filesystem::path& file) {
  plat::WindowTarget target;  // the whole window, caption included
  // Fails if either the window's surface cannot be obtained or the PNG cannot be written; the &&
  // stops at the first failure.
  return plat::GetWindowTarget(dlg, &target) && plat::SaveSurfacePng(*target.surface, nullptr, file.string().c_str());
}

// The choosers are built in code; their pictures go beside the templates'.
TEST(DialogGallery, ChoosersRender) {
  auto color = dlgtest::OnThread([] {
    COLORREF custom[16] = {};
    // CC_RGBINIT opens the chooser on the given colour, and CC_FULLOPEN shows the custom-colour
    // part; custom supplies the 16 custom colours the structure requires.
    CHOOSECOLORW cc{sizeof cc, nullptr, nullptr, RGB(0, 128, 255), custom, CC_RGBINIT | CC_FULLOPEN, 0, nullptr, nullptr};
    return ChooseColorW(&cc);
  });
  HWND dlg = AutomationWaitForDialog(L"COMDLG_COLOR");
  ASSERT_NE(dlg, nullptr);
  // Saving is retried through AutomationWaitUntil until SaveWhole returns true; the file dialog
  // below is saved only once.
  EXPECT_TRUE(AutomationWaitUntil([&] { return SaveWhole(dlg, GalleryFolder() / "ChooseColor.png"); }));
  // Cancel ends the chooser so its future becomes ready; what ChooseColorW returns is not checked.
  AutomationPressButton(dlg, IDCANCEL);
  EXPECT_EQ(color.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  auto file = dlgtest::OnThread([] {
    wchar_t name[MAX_PATH] = L"LINE1.T61";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    // Each filter is a name and a pattern separated by NULs; the literal's own final NUL ends the
    // list with a double NUL.
    ofn.lpstrFilter = L"Data Files (*.T61)\0*.T61\0All Files (*.*)\0*.*\0";
    ofn.lpstrFile = name;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrTitle = L"Create Data File";
    return GetSaveFileNameW(&ofn);
  });
  dlg = AutomationWaitForDialog(L"COMDLG_FILE");
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(SaveWhole(dlg, GalleryFolder() / "GetSaveFileName.png"));
  AutomationPressButton(dlg, IDCANCEL);
  EXPECT_EQ(file.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

TEST(DialogGallery, EveryTemplateRendersInsideItsDialog) {
  std::filesystem::path dir = GalleryFolder();
  auto templates = plat::AllDialogTemplates();
  // Fewer than 60 templates means templates went missing from the resources, and the test stops.
  ASSERT_GE(templates.size(), 60u);
  for (const plat::DialogTemplate* t : templates) {
    // Templates without a name are given as "#n", the string form that resource lookups read as
    // ordinal n; the same text names the PNG.
    std::wstring name = t->key.name ? t->key.name : L"#" + std::to_wstring(t->key.ordinal);
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    // Created modeless, so this thread keeps running and can inspect and capture the dialog;
    // SampleProc fills its lists and texts.
    HWND dlg = CreateDialogParamW(nullptr, name.c_str(), nullptr, SampleProc, 0);
    ASSERT_NE(dlg, nullptr);
    ShowWindow(dlg, SW_SHOW);
    UpdateWindow(dlg);
    // Pumping lets the dialog and its controls handle their paint messages before they are
    // measured and captured.
    usertest::Pump();
    RECT client;
    GetClientRect(dlg, &client);
    POINT origin{0, 0};
    // GetWindowRect gives screen coordinates, so the client origin is moved to the screen too:
    // with the origin at (108, 131) and client.right 300, a control's right edge may be at most
    // 408.
    ClientToScreen(dlg, &origin);
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      // Hidden controls are not drawn, so where they lie is not checked.
      if (!IsWindowVisible(c)) continue;
      RECT r;
      GetWindowRect(c, &r);
      EXPECT_GE(r.left, origin.x) << "control " << GetDlgCtrlID(c);
      EXPECT_GE(r.top, origin.y) << "control " << GetDlgCtrlID(c);
      EXPECT_LE(r.right, origin.x + client.right) << "control " << GetDlgCtrlID(c);
      EXPECT_LE(r.bottom, origin.y + client.bottom) << "control " << GetDlgCtrlID(c);
    }
    std::string file = (dir / (std::string(name.begin(), name.end()) + ".png")).string();
    EXPECT_TRUE(SaveWhole(dlg, file));
    // Each dialog is destroyed before the next is created, so windows do not pile up on the
    // screen.
    DestroyWindow(dlg);
  }
}

}  // namespace
