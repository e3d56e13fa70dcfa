// What the options mean: the stub's settings, made once from the option values as read. The
// dialog, the loop and the launch take their yes and no from here; mksfx shows the same.
#pragma once

#include <stddef.h>

#include <string>

#include "option_keys.h"

// The options file: an entry with exactly this name ("./sfx.ini" too: "." parts name no
// folder); the first one is read.
constexpr char kOptionsFileName[] = "sfx.ini";
bool IsOptionsFile(const char* entryName);

// Numbers the stub sets and mksfx repeats.
constexpr unsigned kPasswordUnits = 103;  // the longest password kept, in UTF-16 units
constexpr unsigned kIconGroup = 137;      // the program's icon

// The stub's exit codes. After a whole extraction a waited-for Run's own code stands for success.
constexpr int kExitSuccess = 0;
constexpr int kExitCancelled = 1;     // the user cancelled or stopped the extraction
constexpr int kExitArchiveError = 2;  // a damaged archive or entry, a wrong password
constexpr int kExitStopped = 3;       // a file could not be written (a full disk, say): the rest neither
constexpr int kExitSkipped = 4;       // entries skipped, the others written: nothing is started
constexpr int kExitNoDestination =
    5;                                // the destination cannot be made or entered, or names an unset variable
constexpr int kExitUsage = 6;         // a word among the command line's switches is none of them
constexpr int kExitRefusedEntry = 7;  // sfx.ini or the banner is past what the stub takes: nothing extracted
constexpr int kExitNoEntries = 255;   // the archive has no entries (the program returns -1)
constexpr int kRunNotStarted = 9009;  // Run or RunBefore cannot be started (as cmd.exe's code)

struct StubSettings {
    bool showDialog;    // the destination dialog appears at all
    bool waitForOk;     // it waits for the user's OK
    bool askOverwrite;  // before replacing a file
    bool countMessage;  // "N files extracted!" at the end
    bool skipReport;    // the entries passed over, in one message at the end
    bool extractAll;    // else only the entry named by Run
    bool waitForRun;    // Run's exit code is the run's
    bool cleanup;       // a fresh temporary destination, removed after Run
};

// A switch is read by its first character: '1' is on, '0' off, and anything else (empty
// included) is neither.
inline bool IsOn(const char* value)
{
    return value[0] == '1';
}
inline bool IsOff(const char* value)
{
    return value[0] == '0';
}

// The Silent rule. "0..." (the default): the dialog is shown. Empty: it is not, but the overwrite
// question and the count message stay. Any other value: none of the three.
inline bool SilentHidesDialog(const char* silent)
{
    return !IsOff(silent);
}
inline bool SilentHidesQuestions(const char* silent)
{
    return silent[0] && !IsOff(silent);
}

// The banner the stub shows: a file of at most this many bytes and a bitmap of at most this many
// pixels each way, which is far past what the dialog shows.
constexpr unsigned long long kBannerFileLimit = 16 * 1024 * 1024;
// The most bytes a licence entry may hold.
constexpr unsigned long long kLicenseFileLimit = 1024 * 1024;
constexpr unsigned kBannerPixelLimit = 2048;
// Whether the banner file `bytes` stays within them; a file that is no bitmap does (the dialog
// shows nothing for it).
bool BannerWithinLimits(const std::string& bytes);

// RunBefore "program /parameters": the program part's length in bytes, up to the blank in front
// of the first '/' (or to that '/'); the parameters start at the '/'. Without one, all of it.
size_t RunBeforeProgramLength(const char* runBefore);

// The settings for option values indexed by OptionSlot, as the stub holds them after reading.
StubSettings InterpretOptions(const char* const (&values)[kOptionCount]);
