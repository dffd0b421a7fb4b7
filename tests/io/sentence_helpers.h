// Builds test sentences with a correct checksum, computed here on its own
// rather than by the code under test.
#pragma once

#include <cstdio>
#include <string>

inline std::string WithChecksum(const std::string& body) {
  unsigned sum = 0;
  for (std::size_t i = 1; i < body.size(); ++i) sum ^= static_cast<unsigned char>(body[i]);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X", sum);
  return body + tail;
}

#include <cstdlib>

// The folder with the recorded device captures (the test environment sets it).
inline std::string TestDataDir() {
  const char* dir = std::getenv("ZOZOZ_TEST_DATA_DIR");
  return dir != nullptr ? dir : "";
}

#include <unistd.h>

// A root folder of this test process's own, for the emulators' port links.
inline std::string UseFreshRoot() {
  const char* build = std::getenv("ZOZOZ_BUILD_DIR");
  std::string root = std::string(build && *build ? build : "/tmp") + "/io-root-" + std::to_string(getpid());
  setenv("ZOZOZ_ROOT", root.c_str(), 1);
  return root;
}
