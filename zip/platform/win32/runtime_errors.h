// Windows error codes as the C runtime's error numbers, which ZipError carries and describes.
#pragma once

// The C runtime error number (2, 13, 28, ...) for a Windows error code, or fallback.
int RuntimeErrorNumber(unsigned long error, int fallback);
