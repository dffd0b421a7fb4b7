// The dialog manager's own interface inside the layer: dialogs from
// templates (the resource tables' or one built in code, as the common
// dialogs do), and what automation reads of a dialog.
#pragma once

#include <windows.h>

#include <string>

#include "internal/resources.h"

namespace plat::dlg {

// Creates the dialog, its controls and runs WM_INITDIALOG. Hidden unless
// the template is WS_VISIBLE or modal is true. Null on failure.
HWND CreateFromTemplate(const DialogTemplate* tpl, HINSTANCE instance, HWND owner, DLGPROC proc, LPARAM param,
                        bool modal);
// Runs a modal dialog from a template; -1 when it cannot be created.
INT_PTR RunFromTemplate(const DialogTemplate* tpl, HINSTANCE instance, HWND owner, DLGPROC proc, LPARAM param);

// True for a window of the dialog class.
bool IsDialog(HWND h);
// The template name a dialog was made from ("" for one built in code
// without a name).
std::wstring TemplateName(HWND h);
// Number of modal dialogs shown so far in the process (automation waits
// for the next one).
unsigned ModalCount();
// Whether the dialog is running modally and has not ended.
bool IsModalRunning(HWND h);

// Dialog units of a dialog to pixels.
RECT DialogUnitsToPixels(HWND dialog, RECT du);

}  // namespace plat::dlg
