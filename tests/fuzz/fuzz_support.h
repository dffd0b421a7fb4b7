// What the fuzz targets share: a private program root for the parsers that
// read their input from a file through the platform layer, quiet answers for
// the operator's boxes, and a check that stops the run when a parser breaks
// its promise (a finding, like a crash).
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fuzz {

// A fresh folder, made at the first call and removed at exit, set as
// ZOZOZ_ROOT with an empty drive C. The program runs headless. It is made in
// memory (/dev/shm) where there is one: the parsers' files are synced to
// disk, which would slow each input down to a disk's pace. Returns the host
// folder of drive C.
inline const std::string& PrivateDriveC() {
  static const std::string drive = [] {
    std::string tmpl = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/zozoz-fuzz-XXXXXX"
                                                                 : "/tmp/zozoz-fuzz-XXXXXX";
    std::vector<char> pattern(tmpl.begin(), tmpl.end());
    pattern.push_back('\0');
    if (!mkdtemp(pattern.data())) {
      std::perror("fuzz: mkdtemp");
      std::abort();
    }
    static std::string root = pattern.data();
    setenv("ZOZOZ_ROOT", root.c_str(), 1);
    setenv("ZOZOZ_HEADLESS", "1", 1);
    std::filesystem::create_directories(root + "/C");
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(root, ignored);
    });
    return root + "/C";
  }();
  return drive;
}

// Writes the input as the file "C:\<relative>" (relative with '/').
inline void WriteDriveFile(const std::string& relative, const uint8_t* data, size_t size) {
  std::filesystem::path path = PrivateDriveC() + "/" + relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A promise of the parser that the input broke: reported and stopped, so the
// fuzzer keeps the input as a finding.
#define FUZZ_EXPECT(condition)                                                                   \
  do {                                                                                           \
    if (!(condition)) {                                                                          \
      std::fprintf(stderr, "fuzz: %s:%d: expected %s\n", __FILE__, __LINE__, #condition);      \
      std::abort();                                                                              \
    }                                                                                            \
  } while (0)

}  // namespace fuzz
