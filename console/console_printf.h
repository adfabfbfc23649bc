#pragma once

// Prints on the serial console, and returns once the UART has every byte. The format's grammar is
// that of `lp_Print`, not of the C library.
void console_printf(const char* format, ...);
