// Driving the program's dialogs, popup menus and choosers from a test, as
// an operator would: through the mouse and keyboard input path, or the
// control messages a user's action amounts to. Like automation.h, call
// these from any thread but the one that runs the dialog.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "automation.h"

// One control of a dialog as the operator sees it.
struct AutomationControl {
  HWND hwnd = nullptr;
  int id = 0;
  std::wstring className;  // "Button", "Static", "Edit", "ListBox", "ComboBox" or the program's own
  std::wstring text;       // caption, edit text, or a combo box's chosen item
  DWORD style = 0;
  bool visible = false;
  bool enabled = false;
  int check = -1;                   // BST_* for check boxes and radio buttons, else -1
  std::vector<std::wstring> items;  // list and combo box items
  int selection = -1;               // chosen item (single selection), -1 none
  std::vector<int> selected;        // chosen items of a multiple-selection list
};

// Waits until a modal dialog is open whose template name (case ignored) or
// caption is `name` (null: any), and returns it; null after timeoutMs.
HWND AutomationWaitForDialog(const wchar_t* name = nullptr, uint32_t timeoutMs = kAutomationPatienceMs);
// Waits until the dialog has closed.
bool AutomationWaitDialogClosed(HWND dialog, uint32_t timeoutMs = kAutomationPatienceMs);
// The template name a dialog was made from.
std::wstring AutomationDialogTemplate(HWND dialog);

std::vector<AutomationControl> AutomationReadDialog(HWND dialog);
AutomationControl AutomationReadControl(HWND dialog, int id);

// The acts below click into the dialog. While the dialog is disabled (a box
// or chooser it opened is still up, perhaps closing after its own answer)
// each first waits, as the operator would, for it to take clicks again.
// Clicks into an edit, selects its text and types the new one.
bool AutomationSetText(HWND dialog, int id, const wchar_t* text);
// Clicks a check box or radio button when its state differs.
bool AutomationSetCheck(HWND dialog, int id, bool checked);
// Chooses an item of a list box or combo box with the mouse (scrolling it
// into view as the operator would); by index or by its exact text.
bool AutomationChooseItem(HWND dialog, int id, int index);
bool AutomationChooseItemText(HWND dialog, int id, const wchar_t* text);
// Clicks a button.
bool AutomationPressButton(HWND dialog, int id);
// Waits for the dialog and clicks one of its buttons.
bool AutomationAnswerDialog(const wchar_t* name, int buttonId, uint32_t timeoutMs = kAutomationPatienceMs);

// Popup menus: the open one, its items, and choosing one by command id
// (waits for the menu to open). Choosing 0 closes the menu with no choice.
struct AutomationMenuItem {
  int id;
  std::wstring text;
  UINT flags;
  RECT rect;  // screen
};
HWND AutomationWaitForPopupMenu(uint32_t timeoutMs = kAutomationPatienceMs);
std::vector<AutomationMenuItem> AutomationReadPopupMenu(HWND menu);
bool AutomationChoosePopupMenuItem(int id, uint32_t timeoutMs = kAutomationPatienceMs);

// The file chooser: types name (relative to the folder shown, or a full
// "C:\..." path) and presses Save or Open. Cancel presses Cancel.
bool AutomationAnswerFileDialog(const wchar_t* name, uint32_t timeoutMs = kAutomationPatienceMs);
bool AutomationCancelFileDialog(uint32_t timeoutMs = kAutomationPatienceMs);
// The folder the file chooser shows, and its list rows (folders in brackets).
std::wstring AutomationFileDialogFolder(HWND dialog);
// The name in the file chooser's name box: the one the program proposed,
// until something is typed over it.
std::wstring AutomationFileDialogName(HWND dialog);
// The colour chooser: types the red, green and blue values and presses OK.
bool AutomationAnswerColorDialog(COLORREF color, uint32_t timeoutMs = kAutomationPatienceMs);
