// Locks shared between a reader thread and the user-interface thread.
#pragma once

#include <windows.h>

// A new initialised critical section, kept for the program's life; callers
// hold it in a function-local static so it exists before first use.
inline CRITICAL_SECTION* NewCriticalSection() {
  auto* section = new CRITICAL_SECTION;
  InitializeCriticalSection(section);
  return section;
}
