// Shared helpers of the settings tests.
#pragma once

#include <string>
#include <vector>

#include "settings/settings_file.h"

// Makes this process the given product and edition with the defaults the
// frame sets before the settings file is loaded.
void ApplyProductDefaults(int product, int navEdition);

std::string FormatText();
SettingsReadResult ReadText(const std::string& text);
std::string ReadGoldenFile(const char* name);

// Replaces the whole of line n (1 = the version line) of a file text.
std::string ReplaceLine(const std::string& text, int n, const std::string& line);

// The text with its CR LF line ends replaced by ends[0], ends[1], ... in
// turn (starting over after the last), as transfer tools and editors leave
// a file; with finalEnd false the last line has no line end at all.
std::string WithLineEnds(const std::string& text, const std::vector<std::string>& ends, bool finalEnd = true);
