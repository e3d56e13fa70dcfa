// Which archive entries the stub writes, and which names may be written at all (mksfx applies
// the same rules). Names are UTF-8, as the kit hands them over.
#pragma once

#include <stddef.h>

// The first part of a name at or after `at`: the text up to the next separator (either), past
// separators and "." parts, which name the folder they stand in; nullptr when none is left.
// Sets *length. A template for the wide form of a name too: \\?\ paths take "." literally.
template <class Char> const Char* NextNamePart(const Char* at, size_t* length)
{
    for (;;) {
        while (*at == '\\' || *at == '/')
            ++at;
        if (!*at)
            return nullptr;
        const Char* end = at;
        while (*end && *end != '\\' && *end != '/')
            ++end;
        if (end - at != 1 || *at != '.') {
            *length = static_cast<size_t>(end - at);
            return at;
        }
        at = end;
    }
}

// True when a name (either separator) would lead out of the current folder or onto something
// that is not a plain file: a leading separator, a drive letter or any colon, a ".." part, a
// reserved device name, or a part that Windows would silently strip of a final dot or blank.
// "." parts are dropped ("./a.txt" is a.txt), not refused.
bool NameLeadsOut(const char* name);

// True when a and b are equal ignoring the case of the ASCII letters.
bool EqualIgnoringCase(const char* a, const char* b);

// True when two entry names have the same parts (NextNamePart) ignoring the case of the ASCII
// letters: "./Setup.exe" is setup.exe, "bin/x" is bin\x.
bool SameEntryName(const char* a, const char* b);

// Why the loop is not to write the entry of this name, given whether all entries are extracted
// or only Run's: another entry than Run's, or the options file; nullptr when it is.
const char* EntryPassReason(const char* name, bool extractAll, const char* run);
// Why NameLeadsOut refuses a name, or nullptr.
const char* NameRefusal(const char* name);
// Either of the two, as the loop passes over the entry; nullptr when it writes it.
const char* EntrySkipReason(const char* name, bool extractAll, const char* run);
