/*
 * Copies texts and edits them in place byte by byte, which suits UTF-8: the bytes of a multibyte
 * character are all 0x80 or more, so trimming never splits one.
 */
#include "text_helpers.h"

#include <string.h>

void ReplaceChar(char* text, char from, char to)
{
    for (; *text; ++text)
        if (*text == from)
            *text = to;
}

static bool IsBlank(char c)
{
    unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 1 && byte <= 32;
}

void TrimBlanks(char* text)
{
    size_t start = 0;
    while (IsBlank(text[start]))
        ++start;
    // The moved count includes the NUL, so the shortened text stays terminated.
    if (start)
        memmove(text, text + start, strlen(text + start) + 1);
    size_t length = strlen(text);
    while (length && IsBlank(text[length - 1]))
        text[--length] = '\0';
}

bool CopyText(char* dst, const char* src, unsigned size)
{
    size_t length = strlen(src);
    if (length >= size)
        return false;
    memcpy(dst, src, length + 1);
    return true;
}
