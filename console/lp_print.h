#pragma once

#include <stdarg.h>

// Interprets a format. A directive is, in this order only,
//
//     % [l] [-] [0] [width] [.precision] conversion
//
//     b  o O  u U  x X   unsigned, in base 2, 8, 10 and 16
//     d D                signed decimal
//     c                  character
//     s                  string; the argument must point to a NUL-terminated one
//
// Any other conversion character prints as itself and takes no argument. '-' justifies to the
// left, '0' fills a right-justified number with zeros, and 'l' and the precision have no effect.
//
// A field or a run of plain text above 256 bytes prints a fatal message instead, and halts.
void lp_Print(const char* format, va_list& arguments);
