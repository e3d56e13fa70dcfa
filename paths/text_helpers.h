// NUL-terminated UTF-8 texts in fixed buffers, for the extraction's helpers.
#pragma once

// Copies src into dst of capacity size; false (dst untouched) when it does not fit.
bool CopyText(char* dst, const char* src, unsigned size);
