// tools/rc: compiles a resource script into C++ tables.
//   rc <script.rc> <output.cpp>
// Exits non-zero with "file:line: error: ..." on a bad script.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "rc_script.h"

namespace {

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: rc <script.rc> <output.cpp>\n";
    return 2;
  }
  const std::string input = argv[1];
  const std::string output = argv[2];
  auto text = ReadFile(input);
  if (!text) {
    std::cerr << input << ": error: cannot read the script\n";
    return 1;
  }
  std::string code;
  try {
    rc::Script script = rc::Parse(*text, input, ReadFile);
    code = rc::GenerateCpp(script, ReadFile);
  } catch (const rc::Error& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  // Write beside the target and rename, so an interrupted build never leaves
  // a half-written table that looks up to date.
  const std::string temp = output + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << code;
    if (!out.flush()) {
      std::cerr << output << ": error: cannot write the output\n";
      return 1;
    }
  }
  if (std::rename(temp.c_str(), output.c_str()) != 0) {
    std::cerr << output << ": error: cannot write the output\n";
    return 1;
  }
  return 0;
}
