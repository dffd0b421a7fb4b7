// The file chooser: GetOpenFileNameW and GetSaveFileNameW as a dialog of
// our own controls over the mapped drives. The operator's typed name is
// data: it may name a file or a folder of the drive shown, never a way out
// of it, and the answer is a Windows path ("C:\...").
#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "comdlg/comdlg_internal.h"
#include "user/dialog_internal.h"

namespace plat::comdlg {

namespace {

// One pair from lpstrFilter: the title shown in the combo box, and its pattern string split at
// semicolons.
struct Filter {
  std::wstring title;
  std::vector<std::wstring> patterns;
};

// Holds the state of one run, in Run's frame and reached by FileProc through DWLP_USER. entries
// matches the list box row for row, so a selection index finds its entry. ok is set only by a
// successful Deliver.
struct FileDialog {
  OPENFILENAMEW* ofn = nullptr;
  bool save = false;
  std::wstring folder;  // "C:\" or "C:\A\B"
  std::vector<Filter> filters;
  std::vector<std::wstring> entries;  // list rows: folders as "[name]", then files
  bool ok = false;
};

std::wstring Lower(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return s;
}

// Reads pairs of null-terminated strings up to an empty string. For example,
// "Text\0*.txt;*.log\0\0" gives one filter with "*.txt" and "*.log". A title with no pattern after
// it, at the end of the list, is dropped.
std::vector<Filter> ParseFilters(LPCWSTR filters) {
  std::vector<Filter> out;
  if (!filters) return out;
  while (*filters) {
    Filter f;
    f.title = filters;
    filters += f.title.size() + 1;
    if (!*filters) break;
    std::wstring pattern = filters;
    filters += pattern.size() + 1;
    size_t start = 0;
    // The loop also runs for start == size, so a trailing ';' yields an empty piece, which the
    // empty check drops. Leading spaces are trimmed from each piece and trailing ones kept.
    while (start <= pattern.size()) {
      size_t semi = pattern.find(L';', start);
      std::wstring one = pattern.substr(start, semi == std::wstring::npos ? std::wstring::npos : semi - start);
      while (!one.empty() && one.front() == L' ') one.erase(one.begin());
      if (!one.empty()) f.patterns.push_back(one);
      if (semi == std::wstring::npos) break;
      start = semi + 1;
    }
    out.push_back(f);
  }
  return out;
}

bool IsFolder(const std::wstring& path) {
  DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring Join(const std::wstring& folder, const std::wstring& name) {
  // folder is a normalised path and never empty. A root such as "C:\" already ends in a backslash,
  // so no second one is added.
  return folder.back() == L'\\' ? folder + name : folder + L"\\" + name;
}

// Drops the last component: "C:\A\B" gives "C:\A". "C:\A" has its slash at index 2, so it gives
// the root "C:\". The root stays itself.
std::wstring Parent(const std::wstring& folder) {
  size_t slash = folder.find_last_of(L'\\');
  if (slash == std::wstring::npos || slash <= 2) return folder.substr(0, 2) + L"\\";
  return folder.substr(0, slash);
}

// Folders are kept without a trailing backslash, so only a root like "C:\" is three characters or
// fewer.
bool IsRoot(const std::wstring& folder) { return folder.size() <= 3; }

// A folder given as "C:\..." (or relative to the current directory), in
// the form the dialog shows; empty when it does not exist.
std::wstring NormalFolder(std::wstring f) {
  // With slashes turned into backslashes and extra trailing ones dropped, "c:/Data/" becomes
  // "C:\Data" if that folder exists, and "c:" becomes "C:\". Only strings beginning with a letter,
  // a colon and a backslash pass the next check.
  std::replace(f.begin(), f.end(), L'/', L'\\');
  while (f.size() > 3 && f.back() == L'\\') f.pop_back();
  if (f.size() == 2 && f[1] == L':') f += L'\\';
  if (f.size() < 3 || f[1] != L':' || f[2] != L'\\') return L"";
  f[0] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(f[0])));
  return IsFolder(f) ? f : L"";
}

// Tries, in order: the folder of the initial name in lpstrFile, then lpstrInitialDir, then the
// current directory, then the root of C:. Each candidate must exist as a folder.
std::wstring StartFolder(const OPENFILENAMEW* ofn) {
  if (ofn->lpstrFile && ofn->lpstrFile[0]) {
    std::wstring file = ofn->lpstrFile;
    size_t slash = file.find_last_of(L"\\/");
    if (slash != std::wstring::npos) {
      // A slash at index 2, as in "C:\name", is the root's own backslash, so three characters are
      // kept, giving "C:\".
      std::wstring f = NormalFolder(file.substr(0, slash == 2 ? 3 : slash));
      if (!f.empty()) return f;
    }
  }
  if (ofn->lpstrInitialDir && ofn->lpstrInitialDir[0]) {
    std::wstring f = NormalFolder(ofn->lpstrInitialDir);
    if (!f.empty()) return f;
  }
  wchar_t cur[MAX_PATH] = {};
  if (GetCurrentDirectoryW(MAX_PATH, cur)) {
    std::wstring f = NormalFolder(cur);
    if (!f.empty()) return f;
  }
  return L"C:\\";
}

// The patterns of the filter chosen ("*" without filters).
std::vector<std::wstring> Patterns(const FileDialog* d, HWND dlg) {
  int sel = static_cast<int>(SendDlgItemMessageW(dlg, kFilterCombo, CB_GETCURSEL, 0, 0));
  // No selection (negative) or no filters at all means every file is listed.
  if (sel < 0 || sel >= static_cast<int>(d->filters.size())) return {L"*"};
  return d->filters[static_cast<size_t>(sel)].patterns;
}

// Calls fn with each entry of the folder matching pattern (the kernel's
// own matching).
template <class F>
void ForEachEntry(const std::wstring& folder, const std::wstring& pattern, F fn) {
  WIN32_FIND_DATAW fd;
  HANDLE find = FindFirstFileW(Join(folder, pattern).c_str(), &fd);
  // When nothing matches or the folder cannot be read, fn is never called.
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    std::wstring name = fd.cFileName;
    // "." and ".." are skipped; Fill adds its own "[..]" row.
    if (name != L"." && name != L"..") fn(name, (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
  } while (FindNextFileW(find, &fd));
  FindClose(find);
}

// Folders come from "*" whatever the filter, and files only from the chosen patterns. The rows are
// "[..]" unless at a root, then "[name]" for each folder, then the files, each group sorted
// ignoring case.
void Fill(FileDialog* d, HWND dlg) {
  SetDlgItemTextW(dlg, kFolderText, d->folder.c_str());
  std::vector<std::wstring> folders, files;
  ForEachEntry(d->folder, L"*", [&](const std::wstring& name, bool folder) {
    if (folder) folders.push_back(name);
  });
  for (const auto& pattern : Patterns(d, dlg))
    ForEachEntry(d->folder, pattern, [&](const std::wstring& name, bool folder) {
      if (!folder) files.push_back(name);
    });
  auto byName = [](const std::wstring& a, const std::wstring& b) { return Lower(a) < Lower(b); };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  // A file matching two patterns, such as "*.txt" and "a*", is found twice. The copies sort next
  // to each other and unique keeps one.
  files.erase(std::unique(files.begin(), files.end()), files.end());
  d->entries.clear();
  if (!IsRoot(d->folder)) d->entries.push_back(L"[..]");
  for (auto& f : folders) d->entries.push_back(L"[" + f + L"]");
  for (auto& f : files) d->entries.push_back(f);
  HWND list = GetDlgItem(dlg, kFileList);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  // The list box has no LBS_SORT, so row n shows entries[n].
  for (auto& e : d->entries) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.c_str()));
}

// Folder rows are the bracketed ones, which is how a selection is told apart from a file name.
bool IsFolderEntry(const std::wstring& e) { return e.size() >= 2 && e.front() == L'[' && e.back() == L']'; }

void Enter(FileDialog* d, HWND dlg, const std::wstring& entry) {
  // Strips the brackets. "[..]" goes up through Parent, any other folder goes one level down, and
  // the list is refilled.
  std::wstring name = entry.substr(1, entry.size() - 2);
  d->folder = name == L".." ? Parent(d->folder) : Join(d->folder, name);
  Fill(d, dlg);
}

// Matches ".." only as a whole component between backslashes. "a\..\b" and ".." match; "a..b" and
// "..x" do not. FullPath calls it after slashes have become backslashes.
bool HasDotDot(const std::wstring& name) {
  size_t start = 0;
  while (start <= name.size()) {
    size_t sep = name.find(L'\\', start);
    std::wstring part = name.substr(start, sep == std::wstring::npos ? std::wstring::npos : sep - start);
    if (part == L"..") return true;
    if (sep == std::wstring::npos) break;
    start = sep + 1;
  }
  return false;
}

bool BadCharacters(const std::wstring& name) {
  for (size_t i = 0; i < name.size(); ++i) {
    wchar_t c = name[i];
    // Control characters and <>"|*? are refused anywhere in the name.
    if (c < 32 || wcschr(L"<>\"|*?", c)) return true;
    // A colon is allowed only as the second character, as in "D:\x"; "a:b" is refused.
    if (c == L':' && i != 1) return true;
  }
  return false;
}

// The typed name as a full path; empty (after telling the operator) when
// it cannot be one.
std::wstring FullPath(FileDialog* d, HWND dlg, std::wstring name) {
  std::replace(name.begin(), name.end(), L'/', L'\\');
  if (BadCharacters(name)) {
    MessageBox(dlg, L"File Name", L"\"" + name + L"\"\r\nThe file name is not valid.", false);
    return L"";
  }
  if (HasDotDot(name)) {
    MessageBox(dlg, L"File Name",
               L"\"" + name + L"\"\r\nA file name cannot leave the folders of the drive: \"..\" is not allowed.", false);
    return L"";
  }
  std::wstring full;
  // name is non-empty here because OnOk trims it and returns early on empty. "D:" gives "D:\",
  // other drive forms are kept, "\x" takes the current folder's drive, and anything else is joined
  // to the current folder.
  if (name.size() >= 2 && name[1] == L':') full = name.size() == 2 ? name + L"\\" : name;
  else if (name.front() == L'\\') full = d->folder.substr(0, 2) + name;
  else full = Join(d->folder, name);
  // The drive letter is upper-cased so the path matches the form NormalFolder gives folders.
  if (full.size() >= 2 && full[1] == L':') full[0] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(full[0])));
  return full;
}

void AddDefaultExtension(const OPENFILENAMEW* ofn, std::wstring* full) {
  if (!ofn->lpstrDefExt || !ofn->lpstrDefExt[0]) return;
  size_t slash = full->find_last_of(L'\\');
  std::wstring title = full->substr(slash == std::wstring::npos ? 0 : slash + 1);
  // The extension is added only when the last component has no dot. With lpstrDefExt "csv",
  // "report" becomes "report.csv" and "report.txt" is left alone.
  if (title.find(L'.') == std::wstring::npos) *full += L"." + std::wstring(ofn->lpstrDefExt);
}

// Hands the chosen name back; false when the caller's buffer is too small.
bool Deliver(FileDialog* d, HWND dlg, const std::wstring& full) {
  OPENFILENAMEW* ofn = d->ofn;
  if (full.size() + 1 > ofn->nMaxFile) {
    // When the buffer is too small, its first character is set to the size needed, terminator
    // included and capped at 0xFFFF, and the error is recorded.
    if (ofn->nMaxFile >= 1) ofn->lpstrFile[0] = static_cast<WCHAR>(std::min<size_t>(full.size() + 1, 0xFFFF));
    SetChooserError(FNERR_BUFFERTOOSMALL);
    return false;
  }
  std::copy(full.begin(), full.end(), ofn->lpstrFile);
  ofn->lpstrFile[full.size()] = 0;
  size_t slash = full.find_last_of(L'\\');
  size_t offset = slash == std::wstring::npos ? 0 : slash + 1;
  std::wstring title = full.substr(offset);
  size_t dot = title.find_last_of(L'.');
  ofn->nFileOffset = static_cast<WORD>(offset);
  // The extension offset points just past the title's last dot, or at the terminator when there is
  // none. For "C:\A\b.txt": offset 5, dot 1 in the title, extension 7.
  ofn->nFileExtension = static_cast<WORD>(dot == std::wstring::npos ? full.size() : offset + dot + 1);
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
    // The title is cut to nMaxFileTitle - 1 characters and always terminated.
    size_t n = std::min<size_t>(title.size(), ofn->nMaxFileTitle - 1);
    std::copy_n(title.data(), n, ofn->lpstrFileTitle);
    ofn->lpstrFileTitle[n] = 0;
  }
  int sel = static_cast<int>(SendDlgItemMessageW(dlg, kFilterCombo, CB_GETCURSEL, 0, 0));
  // nFilterIndex counts from 1. Without filters it is left as the caller set it.
  if (sel >= 0 && !d->filters.empty()) ofn->nFilterIndex = static_cast<DWORD>(sel + 1);
  return true;
}

void OnOk(FileDialog* d, HWND dlg) {
  wchar_t buf[1024] = {};
  GetDlgItemTextW(dlg, kFileNameEdit, buf, 1024);
  // Spaces at both ends are trimmed. With an empty name, a selected folder row is opened, and
  // anything else does nothing.
  std::wstring name = buf;
  while (!name.empty() && name.back() == L' ') name.pop_back();
  while (!name.empty() && name.front() == L' ') name.erase(name.begin());
  if (name.empty()) {
    int sel = static_cast<int>(SendDlgItemMessageW(dlg, kFileList, LB_GETCURSEL, 0, 0));
    if (sel >= 0 && sel < static_cast<int>(d->entries.size()) && IsFolderEntry(d->entries[static_cast<size_t>(sel)]))
      Enter(d, dlg, d->entries[static_cast<size_t>(sel)]);
    return;
  }
  std::wstring full = FullPath(d, dlg, name);
  if (full.empty()) return;
  // A name that is a folder moves the dialog there, clears the edit and refills the list, instead
  // of returning it.
  if (IsFolder(full)) {
    d->folder = NormalFolder(full);
    SetDlgItemTextW(dlg, kFileNameEdit, L"");
    Fill(d, dlg);
    return;
  }
  // The extension is added before the checks, so "report" is checked as "report.csv".
  AddDefaultExtension(d->ofn, &full);
  DWORD flags = d->ofn->Flags;
  size_t slash = full.find_last_of(L'\\');
  // A last backslash at index 2 or below keeps the root "C:\" as the folder.
  std::wstring folder = full.substr(0, slash <= 2 ? 3 : slash);
  // Either flag requires the folder to exist.
  if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsFolder(folder)) {
    MessageBox(dlg, d->save ? L"Save As" : L"Open", L"\"" + folder + L"\"\r\nThe folder does not exist.", false);
    return;
  }
  bool exists = Exists(full);
  if ((flags & OFN_FILEMUSTEXIST) && !exists) {
    MessageBox(dlg, L"Open", full + L"\r\nFile not found.\r\nCheck the file name and try again.", false);
    return;
  }
  // The overwrite question comes only when saving with OFN_OVERWRITEPROMPT over an existing file.
  // Any answer but Yes keeps the dialog open.
  if (d->save && (flags & OFN_OVERWRITEPROMPT) && exists &&
      MessageBox(dlg, L"Confirm Save As", full + L" already exists.\r\nDo you want to replace it?", true) != IDYES)
    return;
  d->ok = Deliver(d, dlg, full);
  // The dialog ends with 1 only after a successful Deliver. A buffer too small closes it with 0
  // and FNERR_BUFFERTOOSMALL.
  EndDialog(dlg, d->ok ? 1 : 0);
}

INT_PTR CALLBACK FileProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* d = reinterpret_cast<FileDialog*>(GetWindowLongPtrW(dlg, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG: {
      d = reinterpret_cast<FileDialog*>(lParam);
      SetWindowLongPtrW(dlg, DWLP_USER, lParam);
      HWND combo = GetDlgItem(dlg, kFilterCombo);
      for (auto& f : d->filters) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.title.c_str()));
      // nFilterIndex counts from 1, 0 means the first filter, and too large an index is clamped to
      // the last filter.
      int index = d->ofn->nFilterIndex > 0 ? static_cast<int>(d->ofn->nFilterIndex) - 1 : 0;
      if (!d->filters.empty()) SendMessageW(combo, CB_SETCURSEL, std::min<int>(index, static_cast<int>(d->filters.size()) - 1), 0);
      if (d->ofn->lpstrFile && d->ofn->lpstrFile[0]) {
        std::wstring file = d->ofn->lpstrFile;
        size_t slash = file.find_last_of(L"\\/");
        // Only the part after the last slash goes into the edit; StartFolder has already used its
        // folder.
        SetDlgItemTextW(dlg, kFileNameEdit, file.substr(slash == std::wstring::npos ? 0 : slash + 1).c_str());
      }
      Fill(d, dlg);
      SetFocus(GetDlgItem(dlg, kFileNameEdit));
      SendDlgItemMessageW(dlg, kFileNameEdit, EM_SETSEL, 0, -1);
      // FALSE because focus was set here; TRUE would let the dialog manager move it to the first
      // control.
      return FALSE;
    }
    case WM_COMMAND: {
      int id = LOWORD(wParam), code = HIWORD(wParam);
      if (!d) return FALSE;
      if (id == IDOK) {
        OnOk(d, dlg);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dlg, 0);
        return TRUE;
      }
      int sel = static_cast<int>(SendDlgItemMessageW(dlg, kFileList, LB_GETCURSEL, 0, 0));
      bool valid = sel >= 0 && sel < static_cast<int>(d->entries.size());
      // A single click on a file copies its name into the edit; a click on a folder row leaves the
      // edit alone.
      if (id == kFileList && code == LBN_SELCHANGE && valid && !IsFolderEntry(d->entries[static_cast<size_t>(sel)]))
        SetDlgItemTextW(dlg, kFileNameEdit, d->entries[static_cast<size_t>(sel)].c_str());
      if (id == kFileList && code == LBN_DBLCLK && valid) {
        // A double click opens a folder, or accepts a file through OnOk. The selection change has
        // already put that file's name in the edit.
        if (IsFolderEntry(d->entries[static_cast<size_t>(sel)])) Enter(d, dlg, d->entries[static_cast<size_t>(sel)]);
        else OnOk(d, dlg);
      }
      // Changing the filter refills the list for the same folder.
      if (id == kFilterCombo && code == CBN_SELCHANGE) Fill(d, dlg);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL Run(LPOPENFILENAMEW ofn, bool save) {
  SetChooserError(0);
  // Structures ending before lpfnHook are refused; shorter trailing layouts are accepted.
  if (!ofn || ofn->lStructSize < offsetof(OPENFILENAMEW, lpfnHook)) {
    SetChooserError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  // The file buffer is both where the initial name is read and where the answer goes, so a run
  // without one is refused.
  if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
    SetChooserError(CDERR_INITIALIZATION);
    return FALSE;
  }
  FileDialog d;
  d.ofn = ofn;
  d.save = save;
  d.filters = ParseFilters(ofn->lpstrFilter);
  d.folder = StartFolder(ofn);
  BuiltTemplate t;
  const wchar_t* caption = ofn->lpstrTitle ? ofn->lpstrTitle : (save ? L"Save As" : L"Open");
  BeginTemplate(&t, kFileTemplate, caption, 280, 178);
  AddControl(&t, L"STATIC", L"Look in:", -1, 7, 9, 40, 8, SS_LEFT);
  AddControl(&t, L"STATIC", L"", kFolderText, 50, 7, 223, 12, SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_SUNKEN | SS_CENTERIMAGE);
  AddControl(&t, L"LISTBOX", L"", kFileList, 7, 23, 266, 106, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP);
  AddControl(&t, L"STATIC", L"File &name:", -1, 7, 138, 50, 8, SS_LEFT);
  AddControl(&t, L"EDIT", L"", kFileNameEdit, 60, 136, 155, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
  AddControl(&t, L"STATIC", L"Files of &type:", -1, 7, 156, 52, 8, SS_LEFT);
  AddControl(&t, L"COMBOBOX", L"", kFilterCombo, 60, 154, 155, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
  AddControl(&t, L"BUTTON", save ? L"&Save" : L"&Open", IDOK, 223, 135, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP);
  AddControl(&t, L"BUTTON", L"Cancel", IDCANCEL, 223, 153, 50, 14, BS_PUSHBUTTON | WS_TABSTOP);
  INT_PTR r = plat::dlg::RunFromTemplate(Finish(&t), nullptr, ofn->hwndOwner, FileProc, reinterpret_cast<LPARAM>(&d));
  if (r < 0) SetChooserError(CDERR_DIALOGFAILURE);
  // r is 1 only when OnOk ended the dialog after Deliver set ok.
  return r == 1 && d.ok;
}

}  // namespace

}  // namespace plat::comdlg

BOOL WINAPI GetOpenFileNameW(LPOPENFILENAMEW ofn) { return plat::comdlg::Run(ofn, false); }
BOOL WINAPI GetSaveFileNameW(LPOPENFILENAMEW ofn) { return plat::comdlg::Run(ofn, true); }

short WINAPI GetFileTitleW(LPCWSTR file, LPWSTR title, WORD maxCount) {
  if (!file) return -1;
  std::wstring f = file;
  // Takes the part after the last '\', '/' or ':'. "C:\A\b.txt" gives "b.txt". The return is 6
  // when title is null or maxCount is below 6, 0 after copying, and -1 when file is null.
  size_t slash = f.find_last_of(L"\\/:");
  std::wstring t = f.substr(slash == std::wstring::npos ? 0 : slash + 1);
  if (!title || maxCount < t.size() + 1) return static_cast<short>(t.size() + 1);
  std::copy(t.begin(), t.end(), title);
  title[t.size()] = 0;
  return 0;
}
