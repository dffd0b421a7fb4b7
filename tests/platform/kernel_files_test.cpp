// Files and paths: mapping under the root, dispositions, share modes, error
// codes, atomic writes on a shared handle.
#include <windows.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "kernel_test_root.h"

namespace {

using FilesTest = KernelRootTest;

// Opens with no security attributes and no template; failure gives INVALID_HANDLE_VALUE and sets
// GetLastError.
HANDLE Open(const wchar_t* name, DWORD access, DWORD share, DWORD disposition) {
  return CreateFileW(name, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Reads from the current file pointer in 256-byte pieces until ReadFile fails or returns zero
// bytes, which is end of file.
std::string ReadAll(HANDLE h) {
  std::string out;
  char buf[256];
  DWORD n = 0;
  while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0) out.append(buf, n);
  return out;
}

TEST_F(FilesTest, PathsMapUnderTheRootCaseInsensitivelyAndNeverLeaveIt) {
  PutFile("C/Data/Sub/File.TXT", "found");
  ASSERT_TRUE(SetCurrentDirectoryW(L"c:\\DATA"));
  // Each name is opened for reading; the first six must reach the same file despite case, slash
  // kind, a relative or drive-less form, "." and ".." parts, or a trailing dot.
  struct Case {
    const wchar_t* name;
    DWORD error;  // 0: opens the file
  } cases[] = {
      {L"C:\\Data\\Sub\\File.TXT", 0},
      {L"c:/data/SUB/file.txt", 0},
      {L"sub\\FILE.TXT", 0},
      {L"\\Data\\Sub\\File.TXT", 0},
      {L"C:\\Data\\x\\..\\Sub\\.\\File.TXT", 0},
      {L"C:\\Data\\Sub\\File.TXT.", 0},
      {L"C:\\..\\C\\Data\\Sub\\File.TXT", ERROR_ACCESS_DENIED},
      {L"..\\..\\etc\\passwd", ERROR_ACCESS_DENIED},
      {L"C:\\Data\\Sub\\..\\..\\..\\..\\etc\\passwd", ERROR_ACCESS_DENIED},
      {L"C:\\Data\\Sub\\Fi*e.TXT", ERROR_INVALID_NAME},
      {L"C:\\Data\\Nothing.txt", ERROR_FILE_NOT_FOUND},
      {L"C:\\NoFolder\\File.TXT", ERROR_PATH_NOT_FOUND},
      {L"", ERROR_PATH_NOT_FOUND},
      {L"/etc/passwd", ERROR_PATH_NOT_FOUND},  // the root of drive C, not of the host
  };
  for (const Case& c : cases) {
    // Wide names are traced by length and position in the array.
    SCOPED_TRACE(testing::Message() << std::wstring(c.name).size() << " chars, case " << (&c - cases));
    HANDLE h = Open(c.name, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (c.error == 0) {
      // On an unexpected failure the error code is printed.
      ASSERT_NE(h, INVALID_HANDLE_VALUE) << GetLastError();
      EXPECT_EQ(ReadAll(h), "found");
      CloseHandle(h);
    } else {
      EXPECT_EQ(h, INVALID_HANDLE_VALUE);
      EXPECT_EQ(GetLastError(), c.error);
    }
  }
  wchar_t current[MAX_PATH];
  // 7 is the length of C:\DATA without its terminator: the drive letter comes back upper-case, the
  // folder spelled as it was passed.
  EXPECT_EQ(GetCurrentDirectoryW(MAX_PATH, current), 7u);
  EXPECT_STREQ(current, L"C:\\DATA");
}

TEST_F(FilesTest, DispositionsCreateTruncateAndReportAsWindowsDoes) {
  struct Case {
    DWORD disposition;
    bool exists;
    bool opens;
    DWORD error;
    const char* contentAfter;  // null: no file
  } cases[] = {
      {CREATE_NEW, false, true, 0, ""},
      {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
      {CREATE_ALWAYS, false, true, 0, ""},
      {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
      {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {OPEN_EXISTING, true, true, 0, "old"},
      {OPEN_ALWAYS, false, true, 0, ""},
      {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
      {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {TRUNCATE_EXISTING, true, true, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    // Removing the file first makes each case's exists column alone decide whether the file is
    // there.
    std::filesystem::remove(root_ + "/C/f.dat");
    if (c.exists) PutFile("C/f.dat", "old");
    // Share 0, so no other handle may use the file while this one is open.
    HANDLE h = Open(L"C:\\f.dat", GENERIC_READ | GENERIC_WRITE, 0, c.disposition);
    // Read before any other call can change it; a successful open must also set the code, to 0 or
    // to ERROR_ALREADY_EXISTS.
    DWORD error = GetLastError();
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens);
    EXPECT_EQ(error, c.error);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (c.contentAfter)
      EXPECT_EQ(GetFile("C/f.dat"), c.contentAfter);
    else
      EXPECT_FALSE(std::filesystem::exists(root_ + "/C/f.dat"));
  }
  std::filesystem::create_directories(root_ + "/C/Folder");
  // A folder, reached by a name of different case, cannot be opened as a file.
  EXPECT_EQ(Open(L"C:\\folder", GENERIC_READ, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(FilesTest, ShareModesAreEnforcedWithinTheProcess) {
  const DWORD R = GENERIC_READ, W = GENERIC_WRITE, SR = FILE_SHARE_READ, SW = FILE_SHARE_WRITE;
  struct Case {
    DWORD access1, share1, access2, share2;
    bool secondOpens;
  } cases[] = {
      {R | W, 0, R, SR | SW, false},       // the data file: no sharing at all
      {R | W, 0, 0, SR | SW, true},        // attribute access needs no share
      {R, SR, R, SR, true},                // two readers sharing reads
      {R, SR, R | W, SR, false},           // writer refused by a read-only share
      {R, SR | SW, R | W, SR | SW, true},  // both share everything
      {R | W, SR | SW, R, SR, false},      // second refuses the first's writing
  };
  for (const Case& c : cases) {
    // Each case rewrites the file, then opens it twice under differently spelled names so both
    // handles reach the same file.
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    PutFile("C/data.T61", "recorded");
    HANDLE first = Open(L"C:\\data.T61", c.access1, c.share1, OPEN_EXISTING);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    HANDLE second = Open(L"C:\\DATA.t61", c.access2, c.share2, OPEN_EXISTING);
    EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.secondOpens);
    if (second == INVALID_HANDLE_VALUE)
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    else
      CloseHandle(second);
    CloseHandle(first);
  }
  // A refused CREATE_ALWAYS destroys nothing; delete waits for the close.
  HANDLE held = Open(L"C:\\data.T61", R | W, 0, OPEN_EXISTING);
  EXPECT_EQ(Open(L"C:\\data.T61", W, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFile("C/data.T61"), "recorded");
  // Deleting is refused while a handle is open and succeeds only after the close.
  EXPECT_FALSE(DeleteFileW(L"C:\\data.T61"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  CloseHandle(held);
  HANDLE again = Open(L"C:\\data.T61", R | W, 0, OPEN_EXISTING);
  EXPECT_NE(again, INVALID_HANDLE_VALUE);
  CloseHandle(again);
  EXPECT_TRUE(DeleteFileW(L"C:\\data.T61"));
  // A second delete finds nothing.
  EXPECT_FALSE(DeleteFileW(L"C:\\data.T61"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FilesTest, EachWriteIsAtomicOnASharedHandle) {
  HANDLE h = Open(L"C:\\shared.dat", GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  const int kRecords = 2000, kLength = 97;
  // All three threads write through one handle and one file pointer; an ASSERT failing inside the
  // lambda ends only that thread's loop.
  auto writer = [&](char letter) {
    std::string record(kLength, letter);
    for (int i = 0; i < kRecords; ++i) {
      DWORD n = 0;
      ASSERT_TRUE(WriteFile(h, record.data(), kLength, &n, nullptr));
      ASSERT_EQ(n, static_cast<DWORD>(kLength));
    }
  };
  std::thread a(writer, 'a'), b(writer, 'b'), c(writer, 'c');
  a.join();
  b.join();
  c.join();
  // 3 threads x 2000 records x 97 bytes gives 582000 bytes.
  EXPECT_EQ(GetFileSize(h, nullptr), static_cast<DWORD>(3 * kRecords * kLength));
  ASSERT_EQ(SetFilePointer(h, 0, nullptr, FILE_BEGIN), 0u);
  std::string all = ReadAll(h);
  ASSERT_EQ(all.size(), static_cast<size_t>(3 * kRecords * kLength));
  // Each 97-byte slice from a record boundary must hold one letter only: no write was split by
  // another, and the pointer moved by whole records.
  for (size_t r = 0; r < all.size(); r += kLength)
    ASSERT_EQ(all.substr(r, kLength), std::string(kLength, all[r])) << "record at " << r;
  CloseHandle(h);
}

TEST_F(FilesTest, FilePointerSizeAndEndOfFile) {
  HANDLE h = Open(L"C:\\p.dat", GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
  DWORD n;
  ASSERT_TRUE(WriteFile(h, "0123456789", 10, &n, nullptr));
  // After ten bytes the pointer is at 10, so -4 from the current position gives 6.
  EXPECT_EQ(SetFilePointer(h, -4, nullptr, FILE_CURRENT), 6u);
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_END), 10u);
  // -11 from an end at 10 would be -1, a negative position.
  EXPECT_EQ(SetFilePointer(h, -11, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  EXPECT_EQ(SetFilePointer(h, 3, nullptr, FILE_BEGIN), 3u);
  // With the pointer at 3, the file is cut to 3 bytes.
  EXPECT_TRUE(SetEndOfFile(h));
  EXPECT_EQ(GetFileSize(h, nullptr), 3u);
  char buf[8];
  EXPECT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
  EXPECT_EQ(n, 0u);  // end of file: success, no bytes
  EXPECT_TRUE(FlushFileBuffers(h));
  CloseHandle(h);
}

TEST_F(FilesTest, StaleHandlesFailAndValuesAreNeverReused) {
  HANDLE h = Open(L"C:\\s.dat", GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_TRUE(CloseHandle(h));
  HANDLE next = Open(L"C:\\s.dat", GENERIC_WRITE, 0, OPEN_EXISTING);
  // A closed handle's value is not handed to the next open, so the stale handle below cannot reach
  // the new file.
  EXPECT_NE(next, h);
  DWORD n;
  EXPECT_FALSE(WriteFile(h, "x", 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(CloseHandle(h));
  CloseHandle(next);
}

TEST_F(FilesTest, AFullDiskFailsTheWriteWithItsCode) {
  // Writes to /dev/full always fail for lack of space.
  std::filesystem::create_symlink("/dev/full", root_ + "/C/full");
  HANDLE h = Open(L"C:\\full", GENERIC_WRITE, 0, OPEN_EXISTING);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n = 1234;
  EXPECT_FALSE(WriteFile(h, "record", 6, &n, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
  // The count is set to 0 on failure, not left at 1234.
  EXPECT_EQ(n, 0u);
  CloseHandle(h);
}

TEST_F(FilesTest, FoldersRenamesAndSearches) {
  EXPECT_TRUE(CreateDirectoryW(L"C:\\ProgramData", nullptr));
  // A folder differing only in case counts as existing.
  EXPECT_FALSE(CreateDirectoryW(L"C:\\programdata", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectoryW(L"C:\\Missing\\Temp", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(GetFileAttributesW(L"C:\\PROGRAMDATA") & FILE_ATTRIBUTE_DIRECTORY, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(GetFileAttributesW(L"C:\\nothing"), INVALID_FILE_ATTRIBUTES);

  // A safe save: the new settings replace the old ones in one step.
  PutFile("C/ProgramData/S.INI", "old");
  PutFile("C/ProgramData/S.tmp", "new");
  // Without MOVEFILE_REPLACE_EXISTING an existing target makes the move fail.
  EXPECT_FALSE(MoveFileExW(L"C:\\ProgramData\\S.tmp", L"C:\\ProgramData\\S.INI", 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // The target spelled s.ini reaches the existing S.INI, which is then read back with the new
  // contents.
  EXPECT_TRUE(MoveFileExW(L"C:\\ProgramData\\S.tmp", L"C:\\ProgramData\\s.ini", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetFile("C/ProgramData/S.INI"), "new");
  // TRUE makes the copy fail when the target exists, as the second copy does.
  EXPECT_TRUE(CopyFileW(L"C:\\ProgramData\\S.INI", L"C:\\ProgramData\\Copy.INI", TRUE));
  EXPECT_EQ(GetFile("C/ProgramData/Copy.INI"), "new");
  EXPECT_FALSE(CopyFileW(L"C:\\ProgramData\\S.INI", L"C:\\ProgramData\\Copy.INI", TRUE));

  PutFile("C/ProgramData/LINE1.T61", "");
  PutFile("C/ProgramData/line2.t61", "");
  // Its extension T610 is longer than t61, so neither pattern matches it.
  PutFile("C/ProgramData/L3.T610", "");
  // Expected names must come back in the order listed.
  struct Case {
    const wchar_t* pattern;
    std::vector<std::wstring> names;
  } cases[] = {
      {L"C:\\ProgramData\\*.t61", {L"LINE1.T61", L"line2.t61"}},
      {L"C:\\ProgramData\\line?.T61", {L"LINE1.T61", L"line2.t61"}},
      {L"C:\\ProgramData\\*.INI", {L"Copy.INI", L"S.INI"}},
      {L"C:\\ProgramData\\*.xyz", {}},
  };
  for (const Case& c : cases) {
    WIN32_FIND_DATAW data;
    HANDLE f = FindFirstFileW(c.pattern, &data);
    std::vector<std::wstring> names;
    if (f != INVALID_HANDLE_VALUE) {
      do names.push_back(data.cFileName);
      while (FindNextFileW(f, &data));
      // The search ends with ERROR_NO_MORE_FILES, while a pattern matching nothing fails at once
      // with ERROR_FILE_NOT_FOUND.
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
      FindClose(f);
    } else {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    }
    EXPECT_EQ(names, c.names);
  }
}

}  // namespace
