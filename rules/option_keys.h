// The keys of the [Options] section of sfx.ini, in the order they are read, and what each means.
// The stub reads its options by this table; mksfx checks, lists and explains them by it.
#pragma once

#include <stddef.h>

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
    kRunParameters,
    kLanguage,
    kLicense,
    kOptionCount
};

struct OptionKey {
    const char* key;
    const char* defaultValue;  // when the key is missing; nullptr keeps the field's value
    unsigned size;             // the field's size in UTF-16 code units: see Utf8CutLength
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
    {"RunParameters", "", 255, ""},
    {"Language", "", 10, ""},
    {"License", "", 255, ""},
};

// What the key means, in a line for mksfx's help and listing (the stub leaves it out).
const char* OptionMeaning(OptionSlot slot);

// The slot of the key so named in any letter case, as the stub's reader matches keys, or
// kOptionCount when there is none.
OptionSlot FindOptionKey(const char* key);

// How many UTF-16 code units UTF-8 `text` takes: two for each character past U+FFFF.
size_t Utf16Length(const char* text);

// The bytes of UTF-8 `text` that the stub keeps in a field of `size` UTF-16 code units: the whole
// characters that fit in size - 1 of them, as a reader given that buffer returns them, except
// that a character needing two units is never split.
size_t Utf8CutLength(const char* text, unsigned size);
