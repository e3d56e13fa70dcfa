/*
 * Decides whether an archive entry is left out of the extraction and gives the reason as text.
 * EntrySkipReason runs its tests in order and the first that applies supplies the reason;
 * NameLeadsOut splits the name at either slash and judges each component by itself. Letter case is
 * folded for ASCII only.
 */
#include "entry_names.h"

#include <string.h>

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
    // The end of b needs no test: its zero differs from a nonzero *a and stops the loop.
    for (; *a && UpperAscii(*a) == UpperAscii(*b); ++a, ++b) {
    }
    return UpperAscii(*a) == UpperAscii(*b);
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 open devices whatever extension follows them.
static bool IsDeviceName(const char* component, size_t length)
{
    const char* dot = static_cast<const char*>(memchr(component, '.', length));
    // The first dot ends the base, so "nul.tar.gz" is judged as "nul".
    size_t base = dot ? static_cast<size_t>(dot - component) : length;
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL"};
    for (const char* device : kDevices)
        if (EqualsIgnoringCase(component, base, device))
            return true;
    if (base == 4 && component[3] >= '1' && component[3] <= '9')
        return EqualsIgnoringCase(component, 3, "COM") || EqualsIgnoringCase(component, 3, "LPT");
    return false;
}

static bool ComponentLeadsOut(const char* component, size_t length)
{
    if (length == 0)
        return false;  // a doubled separator or the trailing one of a folder name
    char last = component[length - 1];
    // Windows drops trailing dots and spaces, so "a." would open "a"; the dot test also catches
    // "." and "..".
    return last == '.' || last == ' ' || IsDeviceName(component, length);
}

bool NameLeadsOut(const char* name)
{
    // A colon can name a drive ("C:x") or an alternate stream ("a.txt:s").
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

const char* EntrySkipReason(const char* name, const char* extractAll, const char* run)
{
    // The Run entry passes here but still faces both tests below.
    if (extractAll[0] == '0' && !EqualIgnoringCase(name, run))
        return "not the Run entry (ExtractAll=0)";
    if (EqualIgnoringCase(name, "sfx.ini"))
        return "the options file";
    if (NameLeadsOut(name))
        return "leads out of the destination folder";
    return nullptr;
}
