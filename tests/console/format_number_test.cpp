/*
 * Checks `format_number` against a table of fields, by the length it returns and by the bytes
 * around what it writes.
 */
#include "console/format_number.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatNumber, WritesTheFieldAndNothingElse) {
    enum Flags { negative = 1, left = 2, upper = 4 };
    // The sign is a flag beside an unsigned value, so -0 is possible. Zeros go between sign and
    // digits, as in -0042, while a blank or an x goes before the sign. Left alignment fills with
    // blanks even if the pad is '0', and a negative width adds nothing. In base 11, 120 is 10 * 11
    // + 10, hence aa.
    const struct {
        uint32_t value, base;
        int flags;
        int32_t width;
        char pad;
        std::string field;
    } cases[] = {
        {0, 10, 0, 0, ' ', "0"},
        {0, 10, negative, 0, ' ', "-0"},
        {42, 10, 0, 5, '0', "00042"},
        {42, 10, 0, -5, '0', "42"},
        {42, 10, negative, 5, ' ', "  -42"},
        {42, 10, negative, 5, '0', "-0042"},
        {42, 10, negative, 5, 'x', "xx-42"},
        {42, 10, negative | left, 5, '0', "-42  "},
        {42, 10, negative, 3, '0', "-42"},
        {42, 10, negative, 2, '0', "-42"},
        {42, 10, negative, INT32_MIN, '0', "-42"},
        {7, 8, negative, 4, '0', "-007"},
        {0x9af, 16, 0, 0, ' ', "9af"},
        {0x9af, 16, upper, 0, ' ', "9AF"},
        {120, 11, 0, 0, ' ', "aa"},
        {0xffffffff, 2, negative, 0, ' ', "-" + std::string(32, '1')},
    };
    for (const auto& [value, base, flags, width, pad, field] : cases) {
        // The field starts at index 1, so a # on either side reveals a stray write or a closing
        // NUL. The longest field, 33 characters, still leaves six behind it.
        std::string buffer(40, '#');
        const int32_t length = format_number(&buffer[1], value, base, flags & negative, width,
                                             flags & left, pad, flags & upper);
        EXPECT_EQ(length, std::ssize(field)) << field;
        EXPECT_EQ(buffer, "#" + field + std::string(39 - field.size(), '#'));
    }
}

} // namespace
