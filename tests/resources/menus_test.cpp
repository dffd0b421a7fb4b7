// The nine popup menus of the logging screen: items in order, by product menu.
#include <gtest/gtest.h>

#include <vector>

#include "internal/resources.h"

namespace {

// Returns the popup's item ids in order. It gives an empty vector when the menu is missing, has
// more or fewer than one top item, or has no children, so a malformed menu fails the comparison
// instead of crashing.
std::vector<int> ItemIds(int menu) {
  const plat::MenuTemplate* m = plat::FindMenu(MAKEINTRESOURCEW(menu));
  std::vector<int> ids;
  if (m == nullptr || m->itemCount != 1 || m->items[0].children == nullptr) return ids;
  const plat::MenuItemTemplate& popup = m->items[0];
  for (int i = 0; i < popup.childCount; ++i) {
    if (!(popup.children[i].flags & 0x800)) ids.push_back(popup.children[i].id);  // separators aside
  }
  return ids;
}

// Unlike ItemIds, this assumes the menu exists and has a popup. An id not found gives an empty
// string, so the comparison fails.
const wchar_t* TextOf(int menu, int id) {
  const plat::MenuItemTemplate& popup = plat::FindMenu(MAKEINTRESOURCEW(menu))->items[0];
  for (int i = 0; i < popup.childCount; ++i) {
    if (popup.children[i].id == id) return popup.children[i].text;
  }
  return L"";
}

TEST(PopupMenus, ItemsInOrder) {
  // m493 is the shared tail. Menu 495 equals it, and 494, 496, 498 and 490 prefix it with their
  // own leading items.
  const std::vector<int> m493 = {509, 505, 506, 510, 507, 514, 511, 512, 515, 518, 519, 508};
  auto join = [](std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // m491 is m493 with 516 inserted after 506 and 513 after 507.
  const std::vector<int> m491 = {509, 505, 506, 516, 510, 507, 513, 514, 511, 512, 515, 518, 519, 508};
  EXPECT_EQ(ItemIds(491), m491);
  EXPECT_EQ(ItemIds(492), join({501, 502, 503, 504, 516}, {509, 505, 506, 510, 507, 513, 514, 511, 512, 515, 518, 519, 508}));
  EXPECT_EQ(ItemIds(493), m493);
  EXPECT_EQ(ItemIds(495), m493);
  EXPECT_EQ(ItemIds(494), join({501, 502, 503, 504}, m493));
  EXPECT_EQ(ItemIds(496), join({501, 502, 503}, m493));
  // 497 is m493 with 516 and 517 inserted after 506.
  EXPECT_EQ(ItemIds(497), join({509, 505, 506, 516, 517}, {510, 507, 514, 511, 512, 515, 518, 519, 508}));
  EXPECT_EQ(ItemIds(498), join({501, 502, 503, 516, 517}, m493));
  EXPECT_EQ(ItemIds(490), join({501, 502, 503, 516, 517, 520, 521}, m493));
}

// Item 516 keeps one id but carries different text in different product menus.
TEST(PopupMenus, CalibrationTextByProduct) {
  EXPECT_EQ(std::wstring(TextOf(491, 516)), L"Ca&librate Filter");
  EXPECT_EQ(std::wstring(TextOf(492, 516)), L"Ca&librate Filter");
  EXPECT_EQ(std::wstring(TextOf(497, 516)), L"Ca&libration");
  EXPECT_EQ(std::wstring(TextOf(490, 521)), L"Chan&ge Drift Reminder Time");
  EXPECT_EQ(std::wstring(TextOf(493, 518)), L"Enter Bac&kground Files");
}

}  // namespace
