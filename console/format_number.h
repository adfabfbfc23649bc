#pragma once

#include <stdint.h>

// Writes the magnitude `value` as a field of at least `width` characters, without a terminator,
// and returns the field's length. A left-justified field is filled with spaces, any other with
// `pad_char`; zeros go between the sign and the digits.
//
// Requires a `base` from 2 to 16, and room in `buffer` for `width` characters or the number's
// own, whichever are more (at most 33).
int32_t format_number(char* buffer, uint32_t value, uint32_t base, bool negative, int32_t width,
                      bool left_justify, char pad_char, bool upper_case);
