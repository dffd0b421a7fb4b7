// FormatMessageW: the system's words for the error codes the layer gives.
#include <windows.h>

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "kernel/objects.h"
#include "kernel_test_root.h"

namespace {

const DWORD kSystem = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;

std::wstring SystemText(DWORD code) {
  wchar_t text[256];
  DWORD length = FormatMessageW(kSystem, nullptr, code, 0, text, 256, nullptr);
  return length ? std::wstring(text, length) : L"(none: error " + std::to_wstring(GetLastError()) + L")";
}

TEST(FormatMessage, GivesWindowsOwnTextOfTheCommonFileErrors) {
  const struct {
    DWORD code;
    const wchar_t* text;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, L"The system cannot find the file specified.\r\n"},
      {ERROR_PATH_NOT_FOUND, L"The system cannot find the path specified.\r\n"},
      {ERROR_ACCESS_DENIED, L"Access is denied.\r\n"},
      {ERROR_WRITE_PROTECT, L"The media is write protected.\r\n"},
      {ERROR_SHARING_VIOLATION,
       L"The process cannot access the file because it is being used by another process.\r\n"},
      {ERROR_DISK_FULL, L"There is not enough space on the disk.\r\n"},
      {ERROR_INVALID_NAME, L"The filename, directory name, or volume label syntax is incorrect.\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(SystemText(c.code), c.text) << c.code;
  // The language of the thread or of the system, or English by name.
  wchar_t text[64];
  EXPECT_EQ(FormatMessageW(kSystem, nullptr, ERROR_ACCESS_DENIED, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text,
                           64, nullptr),
            19u);
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED,
                           MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT), text, 64, nullptr),
            19u);
}

// Whatever a failed file, folder or port call leaves in GetLastError, the
// program can put into words.
TEST(FormatMessage, EveryCodeTheLayerGivesForAHostErrorHasItsText) {
  for (int host = 1; host < 134; ++host) {
    DWORD code = plat::ErrorFromErrno(host);
    EXPECT_NE(SystemText(code).substr(0, 5), L"(none") << "errno " << host << " gives " << code;
  }
}

// From a failed call to its words, as the program does it.
class FormatMessageRoot : public KernelRootTest {};

TEST_F(FormatMessageRoot, PutsAFailedCreateIntoWords) {
  HANDLE file = CreateFileW(L"C:\\NO SUCH FOLDER\\LINE.T61", GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_EQ(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(SystemText(GetLastError()), L"The system cannot find the path specified.\r\n");
}

TEST(FormatMessage, FailsWithoutWritingWhatItCannotGive) {
  wchar_t text[32];
  const struct {
    DWORD flags, code, language, size, error;
  } cases[] = {
      {kSystem, 0x2345, 0, 32, ERROR_MR_MID_NOT_FOUND},  // no such message
      {kSystem, ERROR_PATH_NOT_FOUND, 0, 32, ERROR_INSUFFICIENT_BUFFER},  // 44 characters and the terminator
      {kSystem, ERROR_ACCESS_DENIED, 0, 19, ERROR_INSUFFICIENT_BUFFER},   // 19 and no room for the terminator
      {kSystem, ERROR_ACCESS_DENIED, MAKELANGID(0x07, SUBLANG_DEFAULT), 32, ERROR_RESOURCE_LANG_NOT_FOUND},
      {kSystem | FORMAT_MESSAGE_ALLOCATE_BUFFER, ERROR_ACCESS_DENIED, 0, 32, ERROR_INVALID_PARAMETER},
      {kSystem | 80, ERROR_ACCESS_DENIED, 0, 32, ERROR_INVALID_PARAMETER},  // a line width
      {FORMAT_MESSAGE_FROM_STRING, ERROR_ACCESS_DENIED, 0, 32, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    std::fill(std::begin(text), std::end(text), L'#');
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(FormatMessageW(c.flags, nullptr, c.code, c.language, text, c.size, nullptr), 0u) << c.code;
    EXPECT_EQ(GetLastError(), c.error) << c.code;
    EXPECT_EQ(text[0], L'#') << c.code;
  }
}

}  // namespace
