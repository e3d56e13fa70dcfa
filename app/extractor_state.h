// ExtractorState: the one process-wide record of option values and run state.
#pragma once

#include <windows.h>

#include "../rules/command_line.h"
#include "../rules/option_keys.h"
#include "../rules/stub_settings.h"
#include "../zip/platform/win32/wide_text.h"
#include "../zip/reader/zip_reader.h"

// The most the options reader gives for any key, in UTF-8 with the NUL.
constexpr unsigned kOptionCapacity = Utf8Capacity(400 - 1);

struct ExtractorState {
    // The option values (sfx.ini), UTF-8, indexed by OptionSlot; WinMain starts them at the
    // built-in values of kOptionKeys. Static storage: everything starts as zeros, no constructor.
    char options[kOptionCount][kOptionCapacity];
    StubSettings settings;  // what the values mean, made once they are read

    // Run state. What only the extraction loop or a dialog uses lives there.
    HINSTANCE instance;
    CommandLine commandLine;  // its texts UTF-8
    char modulePath[Utf8Capacity(1024)];
    ZipReader archive;

    const char* Option(OptionSlot slot) const { return options[slot]; }
};

extern ExtractorState extractor;
