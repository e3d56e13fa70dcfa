// Which archive entries the stub writes, and which names may be written at all (mksfx applies
// the same rules). Names are UTF-8, as the kit hands them over.
#pragma once

// True when a name (either separator) would lead out of the current folder or onto something
// that is not a plain file: a leading separator, a drive letter or any colon, a ".." component,
// a reserved device name, or a component that Windows would silently strip of a final dot or blank.
bool NameLeadsOut(const char* name);

// True when a and b are equal ignoring the case of the ASCII letters.
bool EqualIgnoringCase(const char* a, const char* b);

// True when two entry names are the same ignoring the case of the ASCII letters and which
// separator each uses.
bool SameEntryName(const char* a, const char* b);

// Why the loop is not to write the entry of this name, given whether all entries are extracted
// or only Run's: another entry than Run's, or the options file; nullptr when it is.
const char* EntryPassReason(const char* name, bool extractAll, const char* run);
// Why NameLeadsOut refuses a name, or nullptr.
const char* NameRefusal(const char* name);
// Either of the two, as the loop passes over the entry; nullptr when it writes it.
const char* EntrySkipReason(const char* name, bool extractAll, const char* run);
