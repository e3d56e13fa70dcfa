/*
 * Copies a text with its terminator, so size 4 holds three bytes.
 */
#include "text_helpers.h"

#include <string.h>

bool CopyText(char* dst, const char* src, unsigned size)
{
    size_t length = strlen(src);
    if (length >= size)
        return false;
    memcpy(dst, src, length + 1);
    return true;
}
