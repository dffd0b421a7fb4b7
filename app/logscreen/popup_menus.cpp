// The logging screen's popup menu ("&Menu"): one menu resource per product
// and state, shown below the frame's top-left corner. Once shown, the screen
// stays in menu mode, where some keys mean other things, until one of the
// commands that end it runs.
#include "app/logscreen/commands.h"
#include "app/logscreen/neighbours.h"

HMENU gPopupMenu = nullptr;
HMENU gPopupSubMenu = nullptr;

namespace {

enum { MENU_OFFSET_X = 190, MENU_OFFSET_Y = 120 };

struct ProductMenus {
  int product;
  int monitoring;
  int otherStates;
};

constexpr ProductMenus kProductMenus[] = {
    {PRODUCT_MG601, 495, 496},   {PRODUCT_RA31, 495, 496},    {PRODUCT_RI38, 495, 496},
    {PRODUCT_DI34, 495, 496},    {PRODUCT_RI61RE2, 491, 492}, {PRODUCT_RI61DI2, 493, 494},
    {PRODUCT_RI38VI2, 497, 498}, {PRODUCT_RI384, 497, 490},   {PRODUCT_CS21, 497, 490},
};

}  // namespace

int PopupMenuResource(int product, int loggingState) {
  for (const ProductMenus& menus : kProductMenus)
    if (menus.product == product) return loggingState == LOG_MONITORING ? menus.monitoring : menus.otherStates;
  return 0;
}

void ShowScreenLogPopupMenu() {
  const int resource = PopupMenuResource(gProduct, gLoggingState);
  HMENU menu = LoadMenuW(gInstance, MAKEINTRESOURCEW(resource));
  if (!menu) return;
  gPopupMenu = menu;
  gPopupSubMenu = GetSubMenu(menu, 0);
  // The chosen item comes back as a command message once the menu closed.
  TrackPopupMenuEx(gPopupSubMenu, 0, gWindowLeft + MENU_OFFSET_X, gWindowTop + MENU_OFFSET_Y, gScreenLogWnd,
                   nullptr);
  // Destroying the menu destroys its submenu with it.
  DestroyMenu(menu);
}

bool InPopupMenuMode() { return gPopupMenu != nullptr || gPopupSubMenu != nullptr; }

void LeavePopupMenuMode() {
  gPopupMenu = nullptr;
  gPopupSubMenu = nullptr;
}
