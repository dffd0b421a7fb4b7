// Linked into every test executable: the environment the tests expect, set
// before any test runs (unless the caller already set it).
#include <cstdlib>

namespace {

struct TestEnvironment {
  TestEnvironment() {
    setenv("ZOZOZ_HEADLESS", "1", 0);
    setenv("ZOZOZ_SOURCE_DIR", ZOZOZ_TEST_SOURCE_DIR, 0);
    setenv("ZOZOZ_TEST_DATA_DIR", ZOZOZ_TEST_SOURCE_DIR "/tests/data", 0);
    setenv("ZOZOZ_BUILD_DIR", ZOZOZ_TEST_BUILD_DIR, 0);
  }
};

const TestEnvironment kEnvironment;

}  // namespace
