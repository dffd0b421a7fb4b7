// The common dialogs' control ids and template names (automation answers
// them by these), the last error, and a small message box of their own.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "internal/resources.h"

namespace plat::comdlg {

inline constexpr const wchar_t* kFileTemplate = L"COMDLG_FILE";
inline constexpr const wchar_t* kColorTemplate = L"COMDLG_COLOR";
inline constexpr const wchar_t* kMessageTemplate = L"COMDLG_MESSAGE";

// File chooser.
inline constexpr int kFolderText = 1101;
inline constexpr int kFileList = 1102;
inline constexpr int kFileNameEdit = 1103;
inline constexpr int kFilterCombo = 1104;

// Colour chooser.
inline constexpr int kBasicFirst = 1200;   // 48 swatches
inline constexpr int kCustomFirst = 1300;  // 16 swatches
inline constexpr int kPreview = 1400;
inline constexpr int kRedEdit = 1401;
inline constexpr int kGreenEdit = 1402;
inline constexpr int kBlueEdit = 1403;
inline constexpr int kAddCustom = 1404;

// Message box text.
inline constexpr int kMessageText = 1500;

void SetChooserError(DWORD code);

// A dialog template built in code: keeps the controls alive with it.
struct BuiltTemplate {
  DialogTemplate tpl{};
  std::vector<DialogControl> controls;
  std::vector<std::wstring> texts;  // owns the strings the controls point to
};

// Starts a template of the given size (dialog units) with the choosers'
// font, centred, with caption and close box.
void BeginTemplate(BuiltTemplate* t, const wchar_t* name, const wchar_t* caption, int cx, int cy);
void AddControl(BuiltTemplate* t, const wchar_t* cls, const std::wstring& text, int id, int x, int y, int cx, int cy,
                DWORD style);
// Points tpl at the controls (call after the last AddControl).
const DialogTemplate* Finish(BuiltTemplate* t);

// A message box over owner: OK alone, or Yes and No. Returns IDOK, IDYES or IDNO.
int MessageBox(HWND owner, const wchar_t* caption, const std::wstring& text, bool yesNo);

}  // namespace plat::comdlg
