// The fourteen keys of the [Options] section of sfx.ini, in the order they are read. The stub
// reads its options by this table, mksfx checks and shows them by it.
#pragma once

struct OptionKey {
    const char* key;
    const char* defaultValue;  // when the key is missing; nullptr keeps the field's value
    unsigned size;             // buffer size handed to the reader: longer values are cut to size - 1
    const char* builtIn;       // the value when the archive has no options file
};

constexpr int kOptionCount = 14;
extern const OptionKey kOptionKeys[kOptionCount];

// Index of the key named exactly so (the reader itself ignores case), or -1.
int FindOptionKey(const char* key);

// The Silent rule: a Silent value that is not empty and does not start with "0" turns off the
// overwrite question and the final message.
inline bool SilentRuleApplies(const char* silent)
{
    return silent[0] && silent[0] != '0';
}
