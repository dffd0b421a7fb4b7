// What automation needs of an open popup menu.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace plat::menu {

struct ShownItem {
  int id;             // 0 for separators and submenus
  std::wstring text;  // as written, '&' included
  UINT flags;         // MF_GRAYED, MF_CHECKED, MF_SEPARATOR, MF_POPUP, ...
  RECT screen;        // where it is drawn
};

// The items of an open popup-menu window; empty when h is none.
std::vector<ShownItem> ShownItems(HWND h);
bool IsPopupMenuWindow(HWND h);

}  // namespace plat::menu
