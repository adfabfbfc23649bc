#include "console/lp_print.h"

#include "console/console_write.h"
#include "console/format_number.h"
#include "console/hardware.h"

namespace {

constexpr int32_t chunk_limit = 256;
using ConversionBuffer = char[chunk_limit];

struct Directive {
    bool left_justify;
    char pad_char;
    int32_t width; // negative if its digits overflowed, and then as good as none
};

void send(const char* chunk, int32_t length) {
    console_write(0, chunk, length);
}

// The number of characters before `stop` or the terminator, whichever comes first.
int32_t length_until(const char* text, char stop) {
    int32_t length = 0;
    while (text[length] != stop && text[length] != '\0') {
        ++length;
    }
    return length;
}

void halt_if_too_long(int32_t length) {
    if (length > chunk_limit) {
        const char* message = "fatal error in lp_Print!";
        send(message, length_until(message, '\0'));
        halt();
    }
}

bool accept(const char*& format, char wanted) {
    if (*format != wanted) {
        return false;
    }
    ++format;
    return true;
}

int32_t read_decimal(const char*& format) {
    uint32_t value = 0;
    for (; *format >= '0' && *format <= '9'; ++format) {
        value = value * 10 + static_cast<uint32_t>(*format - '0');
    }
    return static_cast<int32_t>(value);
}

// Reads from behind the '%' up to the conversion character.
Directive read_directive(const char*& format) {
    accept(format, 'l');
    const bool left_justify = accept(format, '-');
    const char pad_char = accept(format, '0') ? '0' : ' ';
    const int32_t width = read_decimal(format);
    if (accept(format, '.')) {
        read_decimal(format);
    }
    return {left_justify, pad_char, width};
}

// The base in which a conversion prints its number, or 0 if it is not a numeric one.
uint32_t base_of(char conversion) {
    switch (conversion) {
    case 'b':
        return 2;
    case 'o':
    case 'O':
        return 8;
    case 'd':
    case 'D':
    case 'u':
    case 'U':
        return 10;
    case 'x':
    case 'X':
        return 16;
    default:
        return 0;
    }
}

void print_number(ConversionBuffer& buffer, Directive directive, char conversion, uint32_t word) {
    halt_if_too_long(directive.width); // no number is too long by itself

    const bool is_signed = conversion == 'd' || conversion == 'D';
    const bool negative = is_signed && static_cast<int32_t>(word) < 0;
    const uint32_t magnitude = negative ? 0 - word : word;
    const bool upper_case = conversion == 'X';
    send(buffer, format_number(buffer, magnitude, base_of(conversion), negative, directive.width,
                               directive.left_justify, directive.pad_char, upper_case));
}

void print_text(ConversionBuffer& buffer, Directive directive, const char* text, int32_t length) {
    const int32_t field_length = directive.width > length ? directive.width : length;
    halt_if_too_long(field_length);

    const int32_t start = directive.left_justify ? 0 : field_length - length;
    for (int32_t i = 0; i < field_length; ++i) {
        buffer[i] = i >= start && i < start + length ? text[i - start] : ' ';
    }
    send(buffer, field_length);
}

} // namespace

void lp_Print(const char* format, va_list& arguments) {
    ConversionBuffer buffer;

    for (;;) {
        const int32_t run_length = length_until(format, '%');
        halt_if_too_long(run_length);
        send(format, run_length);
        format += run_length;
        if (!accept(format, '%')) {
            break;
        }

        const Directive directive = read_directive(format);
        const char conversion = *format;
        if (conversion == '\0') {
            break;
        }
        if (base_of(conversion) != 0) {
            print_number(buffer, directive, conversion, va_arg(arguments, uint32_t));
        } else if (conversion == 'c') {
            const auto character = static_cast<char>(va_arg(arguments, uint32_t));
            print_text(buffer, directive, &character, 1);
        } else if (conversion == 's') {
            const char* string = va_arg(arguments, const char*);
            print_text(buffer, directive, string, length_until(string, '\0'));
        } else {
            send(format, 1);
        }
        ++format;
    }

    send("", 1); // every call ends with a lone NUL, which never reaches the wire
}
