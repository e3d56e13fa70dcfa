// ExtractorState: the one process-wide record of option values and run state.
#pragma once

#include <windows.h>

#include "../extract/wide_text.h"
#include "../rules/option_keys.h"
#include "../zip/zip_reader.h"

// The capacity of a slot's field: the most the options reader gives, in UTF-8.
constexpr unsigned OptionCapacity(OptionSlot slot)
{
    return Utf8Capacity(kOptionKeys[slot].size - 1);
}

struct ExtractorState {
    // Options (sfx.ini), UTF-8; capacities count the terminating NUL. WinMain starts them at the
    // built-in values of kOptionKeys. Static storage: everything starts as zeros, no constructor.
    char defaultDir[OptionCapacity(kDefaultDir)];
    char promptDir[OptionCapacity(kPromptDir)];
    char runBefore[OptionCapacity(kRunBefore)];
    char run[OptionCapacity(kRun)];
    char extractAll[OptionCapacity(kExtractAll)];
    char doneBox[OptionCapacity(kDoneBox)];
    char title[OptionCapacity(kTitle)];
    char caption[OptionCapacity(kCaption)];
    char note[OptionCapacity(kNote)];
    char okText[OptionCapacity(kOK)];
    char cancelText[OptionCapacity(kCancel)];
    char askOverwrite[OptionCapacity(kAskOverwrite)];
    char silent[OptionCapacity(kSilent)];
    char banner[OptionCapacity(kBanner)];
    char wait[OptionCapacity(kWait)];  // first character '1': Run is waited for, its exit code the run's
    char cleanup[OptionCapacity(
        kCleanup)];  // first character '1': a fresh temporary destination, removed after Run

    // Run state. What only the extraction loop or a dialog uses lives there.
    HINSTANCE instance;
    const char* commandLine;  // UTF-8
    char modulePath[Utf8Capacity(1024)];
    ZipReader archive;
};

extern ExtractorState extractor;
