/*
 * Counts UTF-8 text in UTF-16 units from lead bytes alone, and finds options by key. Both length
 * functions use the same two helpers, so their counts agree.
 */
#include "option_keys.h"

#include "entry_names.h"

// Any byte but a continuation byte.
static bool StartsCharacter(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// A four-byte form, past U+FFFF, takes a surrogate pair.
static size_t Utf16Units(char lead)
{
    return static_cast<unsigned char>(lead) >= 0xF0 ? 2 : 1;
}

size_t Utf16Length(const char* text)
{
    size_t units = 0;
    for (; *text; ++text)
        if (StartsCharacter(*text))
            units += Utf16Units(*text);
    return units;
}

size_t Utf8CutLength(const char* text, unsigned size)
{
    size_t units = 0, i = 0;
    for (; text[i]; ++i) {
        if (!StartsCharacter(text[i]))
            continue;
        units += Utf16Units(text[i]);
        // One unit stays free for the terminator: at size 5, "abcde" is cut to 4 bytes.
        if (units >= size)
            break;
    }
    return i;
}

OptionSlot FindOptionKey(const char* key)
{
    int slot = 0;
    while (slot < kOptionCount && !EqualIgnoringCase(kOptionKeys[slot].key, key))
        ++slot;
    return static_cast<OptionSlot>(slot);
}
