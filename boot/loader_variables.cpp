#include "boot/loader_variables.h"

// A section of their own lets the link place them, and refuse any other writable data.
[[gnu::section(".bss.loader_variables")]] LoaderVariables loader_variables;
