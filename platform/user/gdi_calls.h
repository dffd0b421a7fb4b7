// The drawing calls the window system makes (erasing, the caption title,
// control colours) are the drawing layer's own, declared in <windows.h>.
#pragma once

#include <windows.h>
