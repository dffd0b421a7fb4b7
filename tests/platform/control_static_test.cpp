// Picture controls show the program's bitmaps: set by STM_SETIMAGE or
// named in a template.
#include "automation_draw.h"
#include "dialog_test_helpers.h"

namespace {

// Reads the pixel through a memory DC. The old object is put back before the DC is deleted, so the
// bitmap is not left selected when the test later deletes it.
COLORREF BitmapPixel(HBITMAP bmp, int x, int y) {
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, bmp);
  COLORREF c = GetPixel(mem, x, y);
  SelectObject(mem, old);
  DeleteDC(mem);
  return c;
}

// The compare is exact and case-sensitive against "Static". Class names longer than 15 characters
// are cut off by the buffer.
bool IsStatic(HWND h) {
  wchar_t cls[16] = {};
  GetClassNameW(h, cls, 16);
  return std::wstring(cls) == L"Static";
}

TEST(ControlStatic, PictureSetByMessageIsDrawn) {
  HWND top = dlgtest::CommandParent([](WPARAM) {});
  HBITMAP bmp = LoadBitmapW(nullptr, L"ARR_RE2");
  ASSERT_NE(bmp, nullptr);
  BITMAP bm{};
  ASSERT_TRUE(GetObjectW(bmp, sizeof bm, &bm));
  // The control is sized to the bitmap, so a point in the bitmap and the same point in the control
  // line up for the pixel checks.
  HWND pic = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_BITMAP, 5, 5, bm.bmWidth, bm.bmHeight, top,
                             nullptr, nullptr, nullptr);
  // STM_SETIMAGE returns the previous image, which is 0 because the control had none.
  EXPECT_EQ(SendMessageW(pic, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp)), 0);
  EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessageW(pic, STM_GETIMAGE, IMAGE_BITMAP, 0)), bmp);
  UpdateWindow(top);
  usertest::Pump();
  // Three points compare what is on screen with the bitmap: the centre, a point near the top-left
  // corner, and one near the right edge.
  for (POINT p : {POINT{bm.bmWidth / 2, bm.bmHeight / 2}, POINT{3, 3}, POINT{bm.bmWidth - 4, bm.bmHeight / 3}})
    EXPECT_EQ(plat::ProbeWindowPixel(pic, p.x, p.y), BitmapPixel(bmp, p.x, p.y));
  DestroyWindow(pic);
  DeleteObject(bmp);
  EXPECT_EQ(LoadBitmapW(nullptr, L"NO_SUCH_BITMAP"), nullptr);
}

TEST(ControlStatic, TemplatePictureIsLoadedByName) {
  // The dialog is created from the template named SURVEYSETUPRE2, with no parent and no dialog
  // procedure.
  HWND dlg = CreateDialogParamW(nullptr, L"SURVEYSETUPRE2", nullptr, nullptr, 0);
  ASSERT_NE(dlg, nullptr);
  int pictures = 0;
  // Counts static children whose style type is SS_BITMAP and which hold an image. Exactly one
  // picture is expected to have been loaded from the template.
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (IsStatic(c) && (GetWindowLongW(c, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP &&
        SendMessageW(c, STM_GETIMAGE, IMAGE_BITMAP, 0))
      ++pictures;
  EXPECT_EQ(pictures, 1);
  DestroyWindow(dlg);
}

}  // namespace
