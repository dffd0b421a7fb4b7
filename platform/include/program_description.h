// What a program says about itself when asked on its command line (--help,
// --version). The program defines DescribeProgram; the process entry
// (platform/entry) prints it, with the host paths its Windows paths map to.
#pragma once

#include <string>

struct ProgramDescription {
  std::wstring title;         // e.g. "Zozoz RI61-DI2, mapping edition"
  std::wstring version;       // e.g. "2.30"
  std::wstring settingsFile;  // Windows path of the settings file
  std::wstring dataFolder;    // Windows path the File dialog opens at first
};

ProgramDescription DescribeProgram();
