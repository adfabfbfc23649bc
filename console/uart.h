// The transmit side of the SoC's 16550, polled, with the line settings that the boot loader left.
#pragma once

#include <stdint.h>

// Stores the word as it is, and returns once the UART has taken it. Waits without a bound.
void uart_put_char(int32_t character);
