// Names of data files: extensions, dialog filters, default names and titles.
#pragma once

#include <windows.h>

// ".T61", ".gxy", ...: the extension of default names.
const WCHAR* DataFileNameExtension();
// "KVR61DI2 Files (*.T61)" and its pattern as a dialog filter (title, NUL,
// pattern, NUL, NUL); nullptr where every file is listed.
const WCHAR* DataFileDialogFilter();
// "T61", "RX2", ...: appended by the dialog to a name typed without one.
const WCHAR* DataFileDefaultExtension();
// The title of the file at path: after the last backslash, up to the first dot.
void DataFileTitleFromPath(const WCHAR* path, char* title, int capacity);
// The folder part of path, up to and including its last backslash.
void DataFileFolderFromPath(const WCHAR* path, WCHAR* folder, int capacity);
// YYMMDD_NNN for the given date and counter.
void FormatDefaultDataFileName(WCHAR* name, int year, int month, int day, int counter);
// The text that tells the operator a file is not this program's.
const WCHAR* ForeignDataFileText();
// How many leading bytes of a file carry its type tag, and the prefix this
// product's tag starts with.
int DataFileTagBytes();
const char* DataFileTagPrefix();
