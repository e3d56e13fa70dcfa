/*
 * Turns raw option strings into the yes-or-no settings, and recognizes the options file by its
 * entry name.
 */
#include "stub_settings.h"

#include <string.h>

#include "entry_names.h"

bool IsOptionsFile(const char* entryName)
{
    size_t length = 0;
    const char* part = NextNamePart(entryName, &length);
    size_t rest = 0;
    // The match is case-sensitive, and a further part, as in "sfx.ini/x", rules the entry out.
    return part && length == strlen(kOptionsFileName) && memcmp(part, kOptionsFileName, length) == 0 &&
           !NextNamePart(part + length, &rest);
}

StubSettings InterpretOptions(const char* const (&values)[kOptionCount])
{
    const char* silent = values[kSilent];
    bool cleanup = IsOn(values[kCleanup]);
    StubSettings settings;
    settings.showDialog = !SilentHidesDialog(silent) && !cleanup;
    // Only a leading '0' turns this off, so an empty PromptDir still waits.
    settings.waitForOk = !IsOff(values[kPromptDir]);
    settings.askOverwrite = IsOn(values[kAskOverwrite]) && !SilentHidesQuestions(silent);
    settings.countMessage = !IsOff(values[kDoneBox]) && !SilentHidesQuestions(silent);
    settings.skipReport = !SilentHidesQuestions(silent);
    settings.extractAll = !IsOff(values[kExtractAll]);
    // Cleanup forces the wait because the folder may go only after Run ends.
    settings.waitForRun = IsOn(values[kWait]) || cleanup;
    settings.cleanup = cleanup;
    return settings;
}

size_t RunBeforeProgramLength(const char* runBefore)
{
    const char* slash = strchr(runBefore, '/');
    if (!slash)
        return strlen(runBefore);
    // "setup.exe /S" gives 9; only one blank is dropped.
    if (slash > runBefore && slash[-1] == ' ')
        --slash;
    return static_cast<size_t>(slash - runBefore);
}
