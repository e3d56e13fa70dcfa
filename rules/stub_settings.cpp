#include "stub_settings.h"

#include <stdint.h>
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

bool BannerWithinLimits(const std::string& bytes)
{
    if (bytes.size() > kBannerFileLimit)
        return false;
    if (bytes.size() < 26 || bytes.compare(0, 2, "BM") != 0)
        return true;
    auto field = [&bytes](size_t at, int size) {
        uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
        return value;
    };
    // A core header holds 16-bit sizes, the others signed 32-bit ones (a negative height is a
    // bitmap stored top down).
    bool core = field(14, 4) == 12;
    int64_t width = core ? field(18, 2) : static_cast<int32_t>(field(18, 4));
    int64_t height = core ? field(20, 2) : static_cast<int32_t>(field(22, 4));
    return (width < 0 ? -width : width) <= kBannerPixelLimit &&
           (height < 0 ? -height : height) <= kBannerPixelLimit;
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
