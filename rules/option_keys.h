// The keys of the [Options] section of sfx.ini, in the order they are read, and the
// Silent rule. The stub reads its options by this table, mksfx checks and shows them by it.
#pragma once

// A key's place in kOptionKeys (and its field's in the stub).
enum OptionSlot {
    kDefaultDir,
    kPromptDir,
    kRunBefore,
    kRun,
    kExtractAll,
    kDoneBox,
    kTitle,
    kCaption,
    kNote,
    kOK,
    kCancel,
    kAskOverwrite,
    kSilent,
    kBanner,
    kWait,
    kCleanup,
    kOptionCount
};

struct OptionKey {
    const char* key;
    const char* defaultValue;  // when the key is missing; nullptr keeps the field's value
    unsigned size;             // buffer size handed to the reader: longer values are cut to size - 1
    const char* builtIn;       // the value when the archive has no options file
};

inline constexpr OptionKey kOptionKeys[kOptionCount] = {
    {"DefaultDir", nullptr, 255, ""},
    {"PromptDir", nullptr, 255, ""},
    {"RunBefore", nullptr, 255, ""},
    {"Run", nullptr, 255, ""},
    {"ExtractAll", "1", 5, ""},
    {"DoneBox", "0", 5, ""},
    {"Title", "", 100, "ZIP self-extractor"},
    {"Caption", "Choose destination folder", 100, "Choose destination folder"},
    {"Note", "", 400, ""},
    {"OK", "OK", 10, ""},
    {"Cancel", "Cancel", 10, ""},
    {"AskOverwrite", "0", 10, "0"},
    {"Silent", "0", 10, "0"},
    {"Banner", "", 255, ""},
    {"Wait", "0", 10, "0"},
    {"Cleanup", "0", 10, "0"},
};

// The slot of the key so named in any letter case, as the stub's reader matches keys, or
// kOptionCount when there is none.
OptionSlot FindOptionKey(const char* key);

// The Silent rule, applied once the options are read: a Silent value that is not empty and does
// not start with "0" turns off the overwrite question and the final message. silence(slot) sets
// the caller's value of that slot to "0".
template <typename Silence>
void ApplySilentRule(const char* silent, Silence silence)
{
    if (silent[0] && silent[0] != '0') {
        silence(kAskOverwrite);
        silence(kDoneBox);
    }
}
