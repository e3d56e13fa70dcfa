// The run's destination: the folder that the options propose on this system (rules/destination.h),
// asked of the person in the dialog when the options prompt or when it cannot be used, then made
// and entered: the process's current folder is the destination from then on, for the programs
// started afterwards.
#pragma once

#include <optional>

#include "../ui/destination_dialog.h"

struct DestinationAsk {
    const char* defaultDir;  // DefaultDir, or /D=
    const char* param;       // what PARAM stands for
    bool prompt;             // the dialog asks before anything is made
    DestinationTexts texts;
    const wchar_t* bannerPath;  // shown when the dialog prompts; null for none
};

// The destination's full path (UTF-8) in folder (capacity Utf8Capacity(MAX_PATH)), and 0; else the
// exit code, after the message. The dialog, when one was shown, stays in `dialog` for the
// extraction.
int ChooseDestination(const DestinationAsk& ask, std::optional<DestinationDialog>& dialog, char* folder);

// text (UTF-8) with each %NAME% expanded from the environment, as DefaultDir's are, in path
// (capacity kDestinationSize); null, or the message that refuses it.
const char* ExpandEnvironment(const char* text, char* path);
