// The keys of the [Options] section of sfx.ini, in the order they are read, with what each
// means. The stub reads its options by this table; mksfx checks, lists and explains them by it.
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
    kOptionCount
};

struct OptionKey {
    const char* key;
    const char* defaultValue;  // when the key is missing; nullptr keeps the field's value
    unsigned size;             // the field's size in UTF-16 code units: see Utf8CutLength
    const char* builtIn;       // the value when the archive has no options file
    const char* meaning;       // one line for mksfx's help and listing
};

inline constexpr OptionKey kOptionKeys[kOptionCount] = {
    {"DefaultDir", nullptr, 255, "",
     "proposed destination; TEMP: the temporary folder, PARAM: the command line; a bare name is "
     "joined to the current folder"},
    {"PromptDir", nullptr, 255, "", "0: no dialog to wait for, extract into DefaultDir at once"},
    {"RunBefore", nullptr, 255, "",
     "program (relative to the destination) started and waited for, parameters from its first /"},
    {"Run", nullptr, 255, "", "program or document handed to the shell after the extraction"},
    {"ExtractAll", "1", 5, "", "0: extract only the entry named by Run"},
    {"DoneBox", "0", 5, "", "0 (the default with an options file): no \"N files extracted!\" message"},
    {"Title", "", 100, "ZIP self-extractor", "the dialog's title"},
    {"Caption", "Choose destination folder", 100, "Choose destination folder", "the dialog's heading"},
    {"Note", "", 400, "", "the dialog's note below the destination"},
    {"OK", "OK", 10, "", "the OK button's text"},
    {"Cancel", "Cancel", 10, "", "the Cancel button's text"},
    {"AskOverwrite", "0", 10, "0", "1: ask before replacing a file"},
    {"Silent", "0", 10, "0",
     "empty: no dialog; any other value but 0: no dialog, no overwrite question, no final message"},
    {"Banner", "", 255, "", "an archive entry holding a bitmap shown at the top of the dialog"},
    {"Wait", "0", 10, "0",
     "1: Run is waited for and its exit code is the self-extractor's (9009 when it cannot start)"},
    {"Cleanup", "0", 10, "0",
     "1: extract into a new folder of the run's own in the temporary folder without asking, wait "
     "for Run, then remove that folder; implies Wait=1"},
};

// The slot of the key so named in any letter case, as the stub's reader matches keys, or
// kOptionCount when there is none.
OptionSlot FindOptionKey(const char* key);

// How many UTF-16 code units UTF-8 `text` takes: two for each character past U+FFFF.
size_t Utf16Length(const char* text);

// The bytes of UTF-8 `text` that the stub keeps in a field of `size` UTF-16 code units: the whole
// characters that fit in size - 1 of them, as a reader given that buffer returns them, except
// that a character needing two units is never split.
size_t Utf8CutLength(const char* text, unsigned size);
