#include "console/format_number.h"

namespace {

char digit_character(uint32_t digit, bool upper_case) {
    const uint32_t ten = upper_case ? uint32_t{'A'} : uint32_t{'a'};
    return static_cast<char>(digit < 10 ? '0' + digit : ten + (digit - 10));
}

// Lengthens the text to `width` if it is shorter, and returns its new length.
int32_t pad(char* text, int32_t length, int32_t width, char fill) {
    while (length < width) {
        text[length++] = fill;
    }
    return length;
}

void reverse(char* text, int32_t length) {
    for (int32_t low = 0, high = length - 1; low < high; ++low, --high) {
        const char held = text[low];
        text[low] = text[high];
        text[high] = held;
    }
}

} // namespace

int32_t format_number(char* buffer, uint32_t value, uint32_t base, bool negative, int32_t width,
                      bool left_justify, char pad_char, bool upper_case) {
    // Division yields the last digit first, so the field is built backwards and then turned.
    int32_t length = 0;
    do {
        buffer[length++] = digit_character(value % base, upper_case);
        value /= base;
    } while (value != 0);

    if (negative) {
        if (!left_justify && pad_char == '0' && width > length) {
            length = pad(buffer, length, width - 1, '0');
        }
        buffer[length++] = '-';
    }

    if (!left_justify) {
        length = pad(buffer, length, width, pad_char);
    }
    reverse(buffer, length);
    return pad(buffer, length, width, ' ');
}
