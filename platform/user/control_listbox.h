// The list box's state, shared with the combo box, whose drop-down list is
// a list box of the layer's own popup class.
#pragma once

#include <vector>

#include "user/control_common.h"

namespace plat::ctl {

struct ListBox : ControlBase {
  std::vector<ListItem> items;
  int cur = -1;     // single selection: the selected item; else the caret item
  int anchor = -1;  // extended selection: where a shift-click range starts
  int top = 0;
  int itemHeight = 0;
  bool tracking = false;
  HWND combo = nullptr;  // set for a combo box's drop-down list
};

// What a combo box's drop-down list reports to its combo box.
void ComboListChosen(HWND combo, int index);  // -1: closed without a choice

// Item height of a list box with font f.
int ListItemHeight(HWND h);
// The list's rows fit without a scroll bar?
bool ListFits(HWND h, const ListBox* s);
inline constexpr int kScrollWidth = 17;

// Where text goes in a sorted list (after equal texts, case ignored).
int SortedPosition(const std::vector<ListItem>& items, const std::wstring& text);
// The first item after `after` (wrapping; -1 searches from the start) whose
// text starts with text (exact: equals it), case ignored; -1 when none.
int FindItem(const std::vector<ListItem>& items, int after, LPCWSTR text, bool exact);

}  // namespace plat::ctl
