// Loading the program's own resources: raw resources, icons, cursors, strings.
#pragma once

#include "types.h"

// Guarded: the window-class header may name the same system resources.
#ifndef RT_CURSOR
#define RT_CURSOR MAKEINTRESOURCEW(1)
#endif
#ifndef RT_BITMAP
// Each type is a small integer wrapped by MAKEINTRESOURCEW, so it is matched by number, not by
// text.
#define RT_BITMAP MAKEINTRESOURCEW(2)
#endif
#ifndef RT_ICON
#define RT_ICON MAKEINTRESOURCEW(3)
#endif
#ifndef RT_MENU
#define RT_MENU MAKEINTRESOURCEW(4)
#endif
#ifndef RT_DIALOG
#define RT_DIALOG MAKEINTRESOURCEW(5)
#endif
#ifndef RT_STRING
#define RT_STRING MAKEINTRESOURCEW(6)
#endif
#ifndef RT_RCDATA
#define RT_RCDATA MAKEINTRESOURCEW(10)
#endif
#ifndef RT_GROUP_ICON
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)
#endif

#ifndef IDC_ARROW
// Both are 32512; LoadCursorW or LoadIconW decides which kind of resource is meant.
#define IDC_ARROW MAKEINTRESOURCEW(32512)
#endif
#ifndef IDI_APPLICATION
#define IDI_APPLICATION MAKEINTRESOURCEW(32512)
#endif

// The usual chain is FindResourceW, then LoadResource, then LockResource for the bytes and
// SizeofResource for their count. A NULL from any step means failure.
HRSRC WINAPI FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource);
LPVOID WINAPI LockResource(HGLOBAL data);
DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource);
BOOL WINAPI FreeResource(HGLOBAL data);

HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR name);
HCURSOR WINAPI LoadCursorW(HINSTANCE instance, LPCWSTR name);
BOOL WINAPI DestroyIcon(HICON icon);
// Returns the characters copied without the terminator, and 0 when the string is not found.
// bufferMax counts the terminator.
int WINAPI LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);
