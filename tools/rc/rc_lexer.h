// Tokens of a resource script after the preprocessor: comments removed,
// #include files read in place, #define names replaced by their values.
#pragma once

#include <string>
#include <vector>

#include "rc_script.h"

namespace rc {

struct Token {
  enum Kind { kIdent, kNumber, kString, kPunct, kEnd } kind = kEnd;
  std::string text;    // identifier, punctuation, or the decoded string (UTF-8)
  long long value = 0; // for numbers
  std::string file;
  int line = 0;
};

std::vector<Token> Tokenize(const std::string& text, const std::string& fileName, const FileReader& readFile);

// The folder part of a path ("" when none), with its trailing slash.
std::string FolderOf(const std::string& path);

}  // namespace rc
