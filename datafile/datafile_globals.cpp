// The open data file's name and record shape.
#include "datafile/datafile.h"

WCHAR gDataFilePath[MAX_PATH] = L"";
char gDataFileTitle[MAX_PATH] = "";
int gRecordLength = 27;
int gRecordLastIndex = 26;
int gLongTitleFlag = 0;
char gLongTitleRest[11] = "";
