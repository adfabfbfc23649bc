#include "console/console_printf.h"

#include "console/lp_print.h"

void console_printf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    lp_Print(format, arguments);
    va_end(arguments);
}
