// Sound playback: PlaySoundW and the message beeps.
#pragma once
#include "types.h"

#define SND_SYNC 0x0000
#define SND_ASYNC 0x0001
#define SND_NODEFAULT 0x0002
#define SND_MEMORY 0x0004
#define SND_LOOP 0x0008
#define SND_NOSTOP 0x0010
#define SND_PURGE 0x0040
#define SND_APPLICATION 0x0080
#define SND_NOWAIT 0x00002000
#define SND_ALIAS 0x00010000
#define SND_FILENAME 0x00020000
#define SND_RESOURCE 0x00040004

// Plays a WAVE sound: from the program's resources (SND_RESOURCE, by name),
// or from memory (SND_MEMORY). A null sound stops the one playing. A new
// sound replaces the one playing unless SND_NOSTOP is given, in which case
// it is refused (FALSE) while another plays.
BOOL WINAPI PlaySoundW(LPCWSTR sound, HMODULE module, DWORD flags);

// MessageBeep sound types; the message box flags of the same names share
// these values.
#ifndef MB_OK
#define MB_OK 0x00000000
#endif
#ifndef MB_ICONHAND
#define MB_ICONHAND 0x00000010
#endif
#ifndef MB_ICONQUESTION
#define MB_ICONQUESTION 0x00000020
#endif
#ifndef MB_ICONEXCLAMATION
#define MB_ICONEXCLAMATION 0x00000030
#endif
#ifndef MB_ICONASTERISK
#define MB_ICONASTERISK 0x00000040
#endif
#ifndef MB_ICONERROR
#define MB_ICONERROR MB_ICONHAND
#endif
#ifndef MB_ICONWARNING
#define MB_ICONWARNING MB_ICONEXCLAMATION
#endif
#ifndef MB_ICONINFORMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#endif

// Plays the system sound of a type; 0xFFFFFFFF is the simple beep. Returns
// at once: the beep mixes with any PlaySoundW sound.
BOOL WINAPI MessageBeep(UINT type);
