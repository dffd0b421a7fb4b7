// The resource script as tools/rc understands it: the statements of the
// Windows resource-script syntax the program needs, parsed into plain data.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace rc {

// A name or an ordinal (numbers, and identifiers #defined to numbers).
struct Name {
  std::string text;  // a string name; may be empty for a control's text
  int ordinal = -1;  // -1 for a string name
  bool IsOrdinal() const { return ordinal >= 0; }
};

struct Control {
  std::string keyword;    // LTEXT, PUSHBUTTON, CONTROL, ...
  std::string className;  // BUTTON, STATIC, EDIT, LISTBOX, COMBOBOX, or as written
  Name text;              // caption (string) or an image name / ordinal
  int id = -1;
  int x = 0, y = 0, cx = 0, cy = 0;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int line = 0;
};

struct Dialog {
  Name name;
  std::string caption;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string fontFace;
  int fontPointSize = 0;
  int fontWeight = 0;
  bool fontItalic = false;
  std::vector<Control> controls;
  std::string file;  // where the statement was written, for messages
  int line = 0;
};

struct MenuItem {
  std::string text;  // empty for a separator
  int id = 0;
  uint32_t flags = 0;  // MF_ values
  std::vector<MenuItem> children;
};

struct Menu {
  Name name;
  std::vector<MenuItem> items;
  std::string file;
  int line = 0;
};

struct Binary {
  std::string type;  // upper case: ICON, BITMAP, WAVE, ...
  Name name;
  std::string path;  // as resolved against the script's folder
  std::string file;
  int line = 0;
};

struct Script {
  std::vector<Dialog> dialogs;
  std::vector<Menu> menus;
  std::vector<Binary> binaries;
  std::map<int, std::string> strings;
};

// A script error with the file and line it was found at.
struct Error : std::runtime_error {
  Error(const std::string& file, int line, const std::string& what)
      : std::runtime_error(file + ":" + std::to_string(line) + ": error: " + what) {}
};

// Returns the contents of an included file or a binary resource file, or
// nothing when it cannot be read.
using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

// Parses a script (UTF-8). Relative #include and resource file paths are
// taken from the folder of fileName. Throws Error.
Script Parse(const std::string& text, const std::string& fileName, const FileReader& readFile);

// The value of a predefined style or id name (WS_VISIBLE, BS_GROUPBOX, IDOK, ...).
std::optional<uint32_t> PredefinedSymbol(const std::string& name);

// C++ source that registers the script's tables with the platform. Binary
// resources are read through readFile and embedded. Throws Error when a
// named file cannot be read.
std::string GenerateCpp(const Script& script, const FileReader& readFile);

// UTF-8 to UTF-32 code points; invalid sequences become U+FFFD.
std::u32string DecodeUtf8(const std::string& s);

}  // namespace rc
