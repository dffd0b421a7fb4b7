// The Windows API subset the program uses, as provided by our platform layer.
// Declared from public documentation: the same names, parameter order and
// constant values, so the program's code reads as it would on Windows.
#pragma once

#include "win/types.h"
#include "win/kernel.h"
#include "win/user.h"
#include "win/gdi.h"
#include "win/controls.h"
#include "win/comdlg.h"
#include "win/sound.h"
#include "win/resources.h"
