#include "entry_names.h"

#include <string.h>

#include "stub_settings.h"

static bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

static char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// word is upper case.
static bool EqualsIgnoringCase(const char* text, size_t length, const char* word)
{
    if (strlen(word) != length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (UpperAscii(text[i]) != word[i])
            return false;
    return true;
}

bool EqualIgnoringCase(const char* a, const char* b)
{
    for (; *a && UpperAscii(*a) == UpperAscii(*b); ++a, ++b) {
    }
    return UpperAscii(*a) == UpperAscii(*b);
}

// A port number, all of text[0..length): 1-9, or the superscripts ¹ ² ³ (U+00B9, U+00B2,
// U+00B3 in UTF-8), which Windows also takes for device numbers.
static bool IsPortNumber(const char* text, size_t length)
{
    if (length == 1)
        return text[0] >= '1' && text[0] <= '9';
    return length == 2 && text[0] == '\xC2' && (text[1] == '\xB9' || text[1] == '\xB2' || text[1] == '\xB3');
}

// CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM1-9 and LPT1-9 open devices whatever extension follows.
static bool IsDeviceName(const char* component, size_t length)
{
    const char* dot = static_cast<const char*>(memchr(component, '.', length));
    size_t base = dot ? static_cast<size_t>(dot - component) : length;
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : kDevices)
        if (EqualsIgnoringCase(component, base, device))
            return true;
    if (base > 3 && IsPortNumber(component + 3, base - 3))
        return EqualsIgnoringCase(component, 3, "COM") || EqualsIgnoringCase(component, 3, "LPT");
    return false;
}

static bool ComponentLeadsOut(const char* component, size_t length)
{
    if (length == 0)
        return false;  // a doubled separator or the trailing one of a folder name
    char last = component[length - 1];
    return last == '.' || last == ' ' || IsDeviceName(component, length);
}

bool NameLeadsOut(const char* name)
{
    if (IsSeparator(name[0]) || strchr(name, ':'))
        return true;
    const char* component = name;
    for (;;) {
        const char* end = component;
        while (*end && !IsSeparator(*end))
            ++end;
        if (ComponentLeadsOut(component, static_cast<size_t>(end - component)))
            return true;
        if (!*end)
            return false;
        component = end + 1;
    }
}

const char* EntrySkipReason(const char* name, bool extractAll, const char* run)
{
    if (!extractAll && !EqualIgnoringCase(name, run))
        return "not the Run entry (ExtractAll=0)";
    if (EqualIgnoringCase(name, kOptionsFileName))
        return "the options file";
    if (NameLeadsOut(name))
        return "leads out of the destination folder";
    return nullptr;
}
