// The compiled templates whose layout is fixed: the three message boxes and
// the GPS message dialog, control by control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internal/resources.h"

namespace {

// The low four style bits, compared with Item::type.
constexpr uint32_t kTypeMask = 0xF;
// Value 1 means a default push button for BUTTON and centred text for STATIC. kVisible is the
// window-visible style bit.
constexpr uint32_t kDefPushButton = 1, kStaticCentre = 1, kVisible = 0x10000000;

// One expected control, matched by position in the template's control order.
struct Item {
  const wchar_t* className;
  int id;
  const wchar_t* text;
  int x, y, cx, cy;
  uint32_t type;  // low style bits: button kind or static alignment
  bool visible;
};

// The count must be exact and the order must match. A null text skips the text check, and a cx of
// zero skips position and size.
void ExpectControls(const wchar_t* name, const std::vector<Item>& items) {
  const plat::DialogTemplate* t = plat::FindDialogTemplate(name);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->controlCount, static_cast<int>(items.size()));
  for (size_t i = 0; i < items.size(); ++i) {
    const plat::DialogControl& c = t->controls[i];
    const Item& e = items[i];
    SCOPED_TRACE(e.id);
    EXPECT_EQ(std::wstring(c.className), e.className);
    EXPECT_EQ(c.id, e.id);
    // An empty L"" is still compared, so the message text control must start empty.
    if (e.text) {
      EXPECT_EQ(std::wstring(c.text.name), e.text);
    }
    // Used by the hidden control, whose rectangle is not pinned.
    if (e.cx) {
      EXPECT_EQ(c.x, e.x);
      EXPECT_EQ(c.y, e.y);
      EXPECT_EQ(c.cx, e.cx);
      EXPECT_EQ(c.cy, e.cy);
    }
    EXPECT_EQ(c.style & kTypeMask, e.type);
    EXPECT_EQ((c.style & kVisible) != 0, e.visible);
  }
}

// Checks exact size, font face and size, and non-italic.
void ExpectFrame(const wchar_t* name, int cx, int cy, int points) {
  const plat::DialogTemplate* t = plat::FindDialogTemplate(name);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->cx, cx);
  EXPECT_EQ(t->cy, cy);
  EXPECT_EQ(std::wstring(t->fontFace), L"Microsoft Sans Serif");
  EXPECT_EQ(t->fontPointSize, points);
  EXPECT_FALSE(t->fontItalic);
  const uint32_t frame = 0x80000000u /* popup */ | 0xC00000u /* caption */ | 0x80000u /* system menu */ |
                        0x80u /* modal frame */ | 0x800u /* centred */;
  // These frame bits must all be set, but other style bits may be present as well.
  EXPECT_EQ(t->style & frame, frame);
}

TEST(MessageTemplates, ThreeBoxesAsLaidOut) {
  for (const wchar_t* name : {L"MESSAGEOK", L"MESSAGEOKCANCEL", L"MESSAGEYESNO"}) {
    SCOPED_TRACE(std::wstring(name).c_str());
    ExpectFrame(name, 198, 90, 16);
  }
  // The shared first control is a centred static 550, 184 units wide from x 7, which leaves 7
  // units of margin on the 198-unit frame.
  const Item text{L"STATIC", 550, L"", 7, 22, 184, 32, kStaticCentre, true};
  // The last control, 551, must be hidden. Its zero cx means only class, id, type and visibility
  // are checked.
  const Item hidden{L"STATIC", 551, L"", 0, 0, 0, 0, 0, false};
  ExpectControls(L"MESSAGEOK", {text, {L"BUTTON", 1, L"OK", 74, 65, 49, 18, kDefPushButton, true}, hidden});
  // Cancel and No get id 2 as plain push buttons. OK and Yes get id 1 as the default.
  ExpectControls(L"MESSAGEOKCANCEL", {text, {L"BUTTON", 2, L"Cancel", 46, 63, 49, 18, 0, true},
                                      {L"BUTTON", 1, L"OK", 102, 63, 49, 18, kDefPushButton, true}, hidden});
  ExpectControls(L"MESSAGEYESNO", {text, {L"BUTTON", 2, L"No", 46, 65, 49, 18, 0, true},
                                   {L"BUTTON", 1, L"Yes", 103, 65, 49, 18, kDefPushButton, true}, hidden});
}

TEST(MessageTemplates, GpsMessageDialogAsLaidOut) {
  // Same frame rules as the message boxes, but with a 12-point font.
  ExpectFrame(L"GETGPSMESSAGE", 205, 66, 12);
  EXPECT_EQ(std::wstring(plat::FindDialogTemplate(L"GETGPSMESSAGE")->caption), L"Send Message to GPS Receiver");
  ExpectControls(L"GETGPSMESSAGE",
                 {{L"EDIT", 1203, nullptr, 7, 9, 191, 13, 0, true},
                  {L"STATIC", -1, L"Accept or edit GPS message and click on OK to send", 7, 27, 191, 12, kStaticCentre, true},
                  {L"BUTTON", 1, L"OK", 46, 45, 50, 14, kDefPushButton, true},
                  {L"BUTTON", 2, L"Cancel", 108, 45, 50, 14, 0, true}});
}

TEST(MessageTemplates, NamesCompareWithoutCase) {
  // Lookup ignores case and returns the same template pointer, and an unknown name gives null.
  EXPECT_EQ(plat::FindDialogTemplate(L"messageyesno"), plat::FindDialogTemplate(L"MESSAGEYESNO"));
  EXPECT_EQ(plat::FindDialogTemplate(L"NOSUCHDIALOG"), nullptr);
}

}  // namespace
