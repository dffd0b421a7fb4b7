// The colour chooser: starts from the caller's colour, answers the colour
// typed or picked, keeps the custom colours, and cancelling changes nothing.
#include "automation_dialogs.h"
#include "comdlg/comdlg_internal.h"
#include "dialog_test_helpers.h"

namespace {

using namespace plat::comdlg;

struct Result {
  BOOL ok;
  COLORREF color;
  COLORREF custom0;
};

std::future<Result> Start(COLORREF initial, DWORD flags) {
  return dlgtest::OnThread([=] {
    // The array is static, so the 16 custom colours that lpCustColors points at live on between
    // runs in the same process; a later run can see a colour an earlier run added.
    static COLORREF custom[16] = {};
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof cc;
    cc.rgbResult = initial;
    cc.lpCustColors = custom;
    cc.Flags = flags;
    BOOL ok = ChooseColorW(&cc);
    return Result{ok, cc.rgbResult, custom[0]};
  });
}

// The wait is capped at 20 seconds only for the expectation. After a timeout, f.get() still blocks
// until the dialog thread returns.
Result Wait(std::future<Result>& f) {
  EXPECT_EQ(f.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  return f.get();
}

TEST(ColorChooser, TypedColourIsAnsweredAndCancelKeepsTheOld) {
  // CC_RGBINIT makes the chooser start from rgbResult, so RGB(10, 20, 30) shows as 10 in the red
  // box and 30 in the blue box.
  auto typed = Start(RGB(10, 20, 30), CC_RGBINIT | CC_FULLOPEN);
  HWND dlg = AutomationWaitForDialog(kColorTemplate);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(AutomationReadControl(dlg, kRedEdit).text, L"10");
  EXPECT_EQ(AutomationReadControl(dlg, kBlueEdit).text, L"30");
  ASSERT_TRUE(AutomationAnswerColorDialog(RGB(200, 100, 50)));
  Result r = Wait(typed);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.color, RGB(200, 100, 50));

  // No dialog handle is taken here. AutomationAnswerDialog finds the chooser by its template
  // itself.
  auto cancelled = Start(RGB(1, 2, 3), CC_RGBINIT);
  ASSERT_TRUE(AutomationAnswerDialog(kColorTemplate, IDCANCEL));
  Result c = Wait(cancelled);
  EXPECT_FALSE(c.ok);
  EXPECT_EQ(c.color, RGB(1, 2, 3));
}

TEST(ColorChooser, PickedSwatchAndCustomColours) {
  auto picked = Start(RGB(9, 9, 9), 0);  // no initial colour: starts black
  HWND dlg = AutomationWaitForDialog(kColorTemplate);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(AutomationReadControl(dlg, kRedEdit).text, L"0");
  ASSERT_TRUE(AutomationPressButton(dlg, kBasicFirst + 16));  // the pure red of the third row
  EXPECT_EQ(AutomationReadControl(dlg, kRedEdit).text, L"255");
  EXPECT_EQ(AutomationReadControl(dlg, kGreenEdit).text, L"0");
  // Adding a custom colour writes the current colour, pure red, into the first slot, which Result
  // reports as custom0.
  ASSERT_TRUE(AutomationPressButton(dlg, kAddCustom));
  ASSERT_TRUE(AutomationPressButton(dlg, IDOK));
  Result r = Wait(picked);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.color, RGB(255, 0, 0));
  EXPECT_EQ(r.custom0, RGB(255, 0, 0));
}

}  // namespace
