#include "console/console_write.h"

#include "console/uart.h"

void console_write(uint32_t /*unused*/, const char* chunk, int32_t length) {
    if (length == 1 && chunk[0] == '\0') {
        return;
    }
    for (int32_t i = 0; i < length; ++i) {
        uart_put_char(static_cast<int8_t>(chunk[i]));
        if (chunk[i] == '\n') {
            uart_put_char('\r');
        }
    }
}
