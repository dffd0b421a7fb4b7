// Numbers of the GPS panel and the numbers panel written as printf writes
// them, without printf: a fix's texts are made up to twenty times a second
// and a reading's many times a second, and printf's general machinery costs
// more than the rest of the fix.
#pragma once

#include <cstdarg>
#include <cstddef>

// Writes value with `decimals` digits after the point (0 to 4), rounded as
// printf's "%.*f" rounds it (to the nearest, a tie to the even digit, from
// the exact binary value), padded with blanks to `width` characters: on the
// right when leftAlign (as "%-W.Df"), else on the left ("%W.Df"). Returns
// the text's length (it ends with a zero), or -1 without writing anything
// when the value is not finite or its magnitude is 1e14 or more, or the text
// and its zero do not fit in `size`: the caller then formats it with printf.
int WriteFixedDecimal(double value, int decimals, int width, bool leftAlign, char* out, int size);

// Writes value as "%*d" does with `width`; the same -1 for a negative value
// or a text that does not fit.
int WriteWholeNumber(int value, int width, char* out, int size);

// What vsnprintf writes and returns, made without printf when the format has
// only plain characters, "%%", "%s", "%c", "%Wd" and "%W.Df" (D at most 4;
// the only flags '-', and '0' with "d") and the values allow; anything else
// goes to vsnprintf.
int FormatText(char* out, size_t size, const char* format, va_list args);
// The same with the values as arguments.
__attribute__((format(printf, 3, 4))) int FormatTextOf(char* out, size_t size, const char* format, ...);
