// The file chooser on the mapped drive, driven as the operator would:
// typing names, answering the overwrite question, names that cannot be.
#include "automation_dialogs.h"
#include "comdlg/comdlg_internal.h"
#include "dialog_test_helpers.h"
#include "kernel_test_root.h"

namespace {

using plat::comdlg::kFileList;
using plat::comdlg::kFileTemplate;
using plat::comdlg::kMessageTemplate;

// Holds everything the call leaves behind. The file and title strings are copied out of the dialog
// thread's stack buffers before that thread returns, and the extended error is read on the same
// thread, right after the call.
struct Answer {
  BOOL ok;
  DWORD error;
  std::wstring file, title;
  WORD offset, extension;
  DWORD filterIndex;
};

// SetUp places one .T61 file, one .txt file and a Sub folder holding deep.T61 under C:\Data on the
// test root. The tests rely on that layout for their list contents and their counts.
class FileChooser : public KernelRootTest {
 protected:
  // Runs the chooser on a thread of its own, as the program's thread would.
  std::future<Answer> Start(bool save, DWORD flags, DWORD maxFile = MAX_PATH, const wchar_t* initial = L"C:\\Data") {
    return dlgtest::OnThread([=] {
      wchar_t file[MAX_PATH] = L"";
      wchar_t title[MAX_PATH] = L"";
      OPENFILENAMEW ofn{};
      ofn.lStructSize = sizeof ofn;
      // The filter is description/pattern pairs. The literal's own terminating null supplies the
      // extra null that ends the list. Index 1 is the first pair, *.T61.
      ofn.lpstrFilter = L"Data Files (*.T61)\0*.T61\0Text Files (*.TXT;*.ASC)\0*.TXT;*.ASC\0";
      ofn.nFilterIndex = 1;
      ofn.lpstrFile = file;
      ofn.nMaxFile = maxFile;
      ofn.lpstrFileTitle = title;
      ofn.nMaxFileTitle = MAX_PATH;
      ofn.lpstrInitialDir = initial;
      ofn.lpstrDefExt = L"t61";
      ofn.lpstrTitle = save ? L"Create Data File" : nullptr;
      ofn.Flags = flags;
      BOOL ok = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
      return Answer{ok, CommDlgExtendedError(), file, title, ofn.nFileOffset, ofn.nFileExtension, ofn.nFilterIndex};
    });
  }
  static Answer Wait(std::future<Answer>& f) {
    EXPECT_EQ(f.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    return f.get();
  }
  void SetUp() override {
    KernelRootTest::SetUp();
    PutFile("C/Data/LINE1.T61", "x");
    PutFile("C/Data/notes.txt", "y");
    PutFile("C/Data/Sub/deep.T61", "z");
  }
};

TEST_F(FileChooser, SaveAsksBeforeReplacingAndAddsTheDefaultExtension) {
  auto answer = Start(true, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY);
  HWND dlg = AutomationWaitForDialog(L"Create Data File");
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(AutomationFileDialogFolder(dlg), L"C:\\Data");
  // Folders are shown in brackets before the files. notes.txt is missing because the first filter
  // shows only *.T61.
  EXPECT_EQ(AutomationReadControl(dlg, kFileList).items, (std::vector<std::wstring>{L"[..]", L"[Sub]", L"LINE1.T61"}));
  // "line1" plus the default extension names the existing LINE1.T61, so the overwrite question
  // appears. Answering No leaves the chooser open for another name.
  ASSERT_TRUE(AutomationAnswerFileDialog(L"line1"));
  HWND question = AutomationWaitForDialog(kMessageTemplate);
  ASSERT_NE(question, nullptr);
  EXPECT_NE(AutomationReadControl(question, plat::comdlg::kMessageText).text.find(L"already exists"), std::wstring::npos);
  ASSERT_TRUE(AutomationPressButton(question, IDNO));
  ASSERT_TRUE(AutomationWaitDialogClosed(question));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"LINE2"));
  Answer a = Wait(answer);
  EXPECT_TRUE(a.ok);
  // The default extension is appended as given, in lower case. The offset is 8 because "C:\Data\"
  // has 8 characters. The extension is at 14 because "LINE2." adds 6 more.
  EXPECT_EQ(a.file, L"C:\\Data\\LINE2.t61");
  EXPECT_EQ(a.title, L"LINE2.t61");
  EXPECT_EQ(a.offset, 8);
  EXPECT_EQ(a.extension, 14);
  EXPECT_EQ(a.filterIndex, 1u);
}

TEST_F(FileChooser, ANameCannotLeaveTheDriveAndCancelReturnsFalse) {
  auto answer = Start(true, OFN_OVERWRITEPROMPT);
  // Each name is refused with a message: two climb above the drive root and one contains '|'.
  // Pressing OK on the message returns to the chooser rather than ending it.
  for (const wchar_t* name : {L"..\\..\\outside", L"Sub\\..\\..\\x", L"bad|name"}) {
    ASSERT_TRUE(AutomationAnswerFileDialog(name));
    HWND message = AutomationWaitForDialog(kMessageTemplate);
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(AutomationPressButton(message, IDOK));
    ASSERT_TRUE(AutomationWaitDialogClosed(message));
  }
  ASSERT_TRUE(AutomationCancelFileDialog());
  Answer a = Wait(answer);
  EXPECT_FALSE(a.ok);
  // Cancelling returns FALSE with an extended error of 0, which is how a cancel differs from a
  // failure.
  EXPECT_EQ(a.error, 0u);
  EXPECT_FALSE(std::filesystem::exists(root_ + "/outside.t61"));
}

TEST_F(FileChooser, ALongNameIntoASmallBufferFailsCleanly) {
  // Twelve characters cannot hold "C:\Data\AVERYLONGNAME.t61", which needs 25 characters plus the
  // null. The call returns FALSE with FNERR_BUFFERTOOSMALL.
  auto answer = Start(true, 0, 12);
  ASSERT_TRUE(AutomationAnswerFileDialog(L"AVERYLONGNAME"));
  Answer a = Wait(answer);
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.error, static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
}

TEST_F(FileChooser, OpenWalksFoldersAndChecksExistenceOnlyWhenAsked) {
  auto must = Start(false, OFN_FILEMUSTEXIST);
  HWND dlg = AutomationWaitForDialog(kFileTemplate);
  ASSERT_NE(dlg, nullptr);
  // The three items are [..], [Sub] and LINE1.T61.
  EXPECT_EQ(AutomationReadControl(dlg, kFileList).items.size(), 3u);
  ASSERT_TRUE(AutomationAnswerFileDialog(L"Sub"));  // a folder: the chooser goes into it
  ASSERT_TRUE(AutomationWaitUntil([&] { return AutomationFileDialogFolder(dlg) == L"C:\\Data\\Sub"; }));
  // With OFN_FILEMUSTEXIST, a name that does not exist brings up a message, and the chooser stays
  // open.
  ASSERT_TRUE(AutomationAnswerFileDialog(L"missing"));
  ASSERT_TRUE(AutomationAnswerDialog(kMessageTemplate, IDOK));
  // The second filter shows text files. Sub holds only deep.T61, so only the parent entry is left;
  // index 0 then restores the *.T61 view.
  ASSERT_TRUE(AutomationChooseItem(dlg, plat::comdlg::kFilterCombo, 1));
  EXPECT_EQ(AutomationReadControl(dlg, kFileList).items, (std::vector<std::wstring>{L"[..]"}));
  ASSERT_TRUE(AutomationChooseItem(dlg, plat::comdlg::kFilterCombo, 0));
  ASSERT_TRUE(AutomationChooseItemText(dlg, kFileList, L"deep.T61"));
  ASSERT_TRUE(AutomationPressButton(dlg, IDOK));
  Answer a = Wait(must);
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.file, L"C:\\Data\\Sub\\deep.T61");
  // Without flags a name that does not exist is returned as typed.
  auto free = Start(false, 0);
  ASSERT_TRUE(AutomationAnswerFileDialog(L"new.asc"));
  Answer b = Wait(free);
  EXPECT_TRUE(b.ok);
  // The typed name is resolved against the initial folder, C:\Data.
  EXPECT_EQ(b.file, L"C:\\Data\\new.asc");
}

}  // namespace
