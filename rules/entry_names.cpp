#include "entry_names.h"

#include <string.h>

#include "messages.h"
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

bool SameEntryName(const char* a, const char* b)
{
    size_t aLength, bLength;
    const char* aPart = NextNamePart(a, &aLength);
    const char* bPart = NextNamePart(b, &bLength);
    for (; aPart && bPart;
         aPart = NextNamePart(aPart + aLength, &aLength), bPart = NextNamePart(bPart + bLength, &bLength)) {
        if (aLength != bLength)
            return false;
        for (size_t i = 0; i < aLength; ++i)
            if (UpperAscii(aPart[i]) != UpperAscii(bPart[i]))
                return false;
    }
    return !aPart && !bPart;
}

// A port number, all of text[0..length): 0-9, or the superscripts ¹ ² ³ (U+00B9, U+00B2,
// U+00B3 in UTF-8), which Windows also takes for device numbers.
static bool IsPortNumber(const char* text, size_t length)
{
    if (length == 1)
        return text[0] >= '0' && text[0] <= '9';
    return length == 2 && text[0] == '\xC2' && (text[1] == '\xB9' || text[1] == '\xB2' || text[1] == '\xB3');
}

// CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM0-9 and LPT0-9 open devices whatever extension follows,
// and so do they with blanks or dots after them ("CON .txt"), which Windows takes off.
static bool IsDeviceName(const char* component, size_t length)
{
    const char* dot = static_cast<const char*>(memchr(component, '.', length));
    size_t base = dot ? static_cast<size_t>(dot - component) : length;
    while (base > 0 && (component[base - 1] == ' ' || component[base - 1] == '.'))
        --base;
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : kDevices)
        if (EqualsIgnoringCase(component, base, device))
            return true;
    if (base > 3 && IsPortNumber(component + 3, base - 3))
        return EqualsIgnoringCase(component, 3, "COM") || EqualsIgnoringCase(component, 3, "LPT");
    return false;
}

// Why Windows could not hold this one part of a name, or nullptr.
static const char* PartRefusal(const char* part, size_t length)
{
    if (length == 2 && part[0] == '.' && part[1] == '.')
        return Text(Message::kLeadsOut);
    char last = part[length - 1];
    if (last == '.' || last == ' ')
        return Text(Message::kFinalDotOrBlank);
    if (IsDeviceName(part, length))
        return Text(Message::kDeviceName);
    return nullptr;
}

const char* NameRefusal(const char* name)
{
    if (IsSeparator(name[0]) || strchr(name, ':'))
        return Text(Message::kLeadsOut);
    size_t length;
    for (const char* part = NextNamePart(name, &length); part; part = NextNamePart(part + length, &length))
        if (const char* refusal = PartRefusal(part, length))
            return refusal;
    return nullptr;
}

bool NameLeadsOut(const char* name)
{
    return NameRefusal(name) != nullptr;
}

const char* EntryPassReason(const char* name, bool extractAll, const char* run)
{
    if (!extractAll && !SameEntryName(name, run))
        return Text(Message::kNotRunEntry);
    if (SameEntryName(name, kOptionsFileName))
        return Text(Message::kOptionsFileEntry);
    return nullptr;
}

const char* EntrySkipReason(const char* name, bool extractAll, const char* run)
{
    const char* reason = EntryPassReason(name, extractAll, run);
    return reason ? reason : NameRefusal(name);
}
