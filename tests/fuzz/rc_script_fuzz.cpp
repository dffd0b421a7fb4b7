// The resource compiler on a script: parsed, then turned into C++ tables. A
// bad script must end in a "file:line: error" (rc::Error), never in another
// exception or a crash. Every included or named file reads as a small header
// that defines one name, so includes are followed without recursion.
#include <optional>
#include <string>

#include "rc_script.h"

namespace {

std::optional<std::string> ReadIncluded(const std::string& path) {
  if (path.find("missing") != std::string::npos) return std::nullopt;
  return std::string("#define IDC_INCLUDED 4242\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    rc::Script script = rc::Parse(text, "fuzz.rc", ReadIncluded);
    rc::GenerateCpp(script, ReadIncluded);
  } catch (const rc::Error&) {
    // the script's own error, reported with its line
  }
  rc::DecodeUtf8(text);
  return 0;
}
