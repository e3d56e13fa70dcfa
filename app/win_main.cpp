// wWinMain: opens the program's own archive, reads the options, prepares the banner, shows the
// destination dialog and starts the programs the options name. Every archive error ends here.
#include <windows.h>

#include <string.h>

#include "../zip/platform/win32/wide_text.h"
#include "../ui/destination_dialog.h"
#include "../ui/message_box.h"
#include "../ui/resource_ids.h"
#include "../zip/platform/win32/win32_hooks.h"
#include "extractor_state.h"
#include "launch.h"
#include "options.h"
#include "process_tree.h"
#include "system_libraries.h"
#include "run_folder.h"

// Writes the options file to the run's temporary folder; its path, or empty.
static void ExtractOptionsFile(wchar_t* optionsPath, unsigned size)
{
    ZipReader& archive = extractor.archive;
    for (uint64_t i = 0; i < archive.GetCount(); ++i) {
        if (!IsOptionsFile(archive.GetEntryInfo(i).name.c_str()))
            continue;
        archive.SetPassword("");  // no password has been asked for yet
        // Without a temporary folder that fits, the built-in values apply.
        if (TemporaryCopyPath(kOptionsFileName, optionsPath, size))
            WriteTemporaryText(archive, i, optionsPath);
        else
            optionsPath[0] = L'\0';
        return;
    }
}

// The last three characters of text (UTF-8), or all of a shorter one.
static const char* LastThreeCharacters(const char* text)
{
    const char* start = text + strlen(text);
    for (int characters = 0; characters < 3 && start > text;) {
        --start;
        if ((static_cast<unsigned char>(*start) & 0xC0) != 0x80)
            ++characters;
    }
    return start;
}

// Writes the banner entry to "sfxbanner." plus the last three characters of its name in the
// run's temporary folder, its path in bannerPath; false when there is no such entry.
static bool ExtractBanner(wchar_t* bannerPath, unsigned size)
{
    ZipReader& archive = extractor.archive;
    const char* banner = extractor.Option(kBanner);
    if (!banner[0])
        return false;
    uint64_t index = archive.FindFile(banner);
    if (index == kZipNoEntry)
        return false;
    char fileName[32] = "sfxbanner.";
    strcat(fileName, LastThreeCharacters(banner));
    if (!TemporaryCopyPath(fileName, bannerPath, size))
        return false;
    WriteTemporaryCopy(archive, index, bannerPath);
    return true;
}

// SFX_WORKERS=N writes the files on N threads (tests run the extraction at one and at several);
// unset, one for each processor.
static unsigned WorkersAsked()
{
    wchar_t text[8];
    DWORD length = GetEnvironmentVariableW(L"SFX_WORKERS", text, 8);
    return length && length < 8 ? static_cast<unsigned>(_wtoi(text)) : 0;
}

static int Run()
{
    ZipReader& archive = extractor.archive;
    wchar_t ownPath[1024];
    DWORD length = GetModuleFileNameW(nullptr, ownPath, 1024);
    if (!length || length >= 1024 || !Narrow(ownPath, extractor.modulePath, sizeof extractor.modulePath))
        throw ZipError(kErrnoNoEntry);
    archive.Open(extractor.modulePath);
    if (archive.GetCount() == 0) {
        ShowMessage("Corrupted file! Exiting...\n");
        return -1;  // kExitNoEntries, as the low byte of the code
    }
    wchar_t optionsPath[MAX_PATH] = L"";
    ExtractOptionsFile(optionsPath, MAX_PATH);
    if (optionsPath[0])
        ReadOptions(optionsPath);
    const CommandLine& line = extractor.commandLine;
    if (line.unattended)
        strcpy(extractor.options[kSilent], "1");  // and no box: unattendedRun
    SettleOptions();
    wchar_t bannerPath[MAX_PATH] = L"";
    int templateId = ExtractBanner(bannerPath, MAX_PATH) ? IDD_DESTINATION_BANNER : IDD_DESTINATION;
    archive.Close();
    const ExtractorState& s = extractor;
    const StubSettings& settings = s.settings;
    char runBeforeProgram[kOptionCapacity];
    size_t programLength = RunBeforeProgramLength(s.Option(kRunBefore));
    memcpy(runBeforeProgram, s.Option(kRunBefore), programLength);
    runBeforeProgram[programLength] = '\0';
    DestinationRequest request{
        s.instance,
        templateId,
        s.Option(kTitle),
        s.Option(kCaption),
        s.Option(kNote),
        s.Option(kOK),
        s.Option(kCancel),
        bannerPath,
        line.destination ? line.destination : s.Option(kDefaultDir),
        line.param,
        settings.showDialog,
        settings.waitForOk,
        &extractor.archive,
        {s.modulePath, settings.extractAll, s.Option(kRun), runBeforeProgram, settings.askOverwrite,
         settings.countMessage, settings.skipReport, line.password, WorkersAsked()},
    };
    // Cleanup: into a fresh folder of the run's own without asking, removed when the run ends.
    static char cleanupDestination[Utf8Capacity(MAX_PATH)];
    if (settings.cleanup && MakeCleanupDestination(cleanupDestination, sizeof cleanupDestination)) {
        request.defaultDir = cleanupDestination;
        request.showDialog = false;
    }
    ExtractionResult result = ShowDestinationDialog(request);
    switch (result.outcome) {
    case ExtractionOutcome::kFinished:
        break;
    case ExtractionOutcome::kIncomplete:
        return kExitSkipped;
    case ExtractionOutcome::kStopped:
        return kExitStopped;
    case ExtractionOutcome::kCancelled:
        return kExitCancelled;
    case ExtractionOutcome::kNoDestination:
        return kExitNoDestination;
    }
    if (!s.Option(kRun)[0])
        return kExitSuccess;
    if (settings.cleanup)
        JoinRunJob();
    int code =
        LaunchPrograms(settings.waitForRun, {runBeforeProgram, result.runThere, result.runBeforeThere});
    if (settings.cleanup)
        WaitForRunJob();
    return code;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int)
{
    RestrictDllSearch();
    InstallWin32ZipHooks();
    RegisterProgressBarClass();
    extractor.instance = instance;
    // A command line past what any field or password takes is kept whole all the same.
    static char utf8CommandLine[Utf8Capacity(32768)];
    Narrow(commandLine, utf8CommandLine, sizeof utf8CommandLine);
    const CommandLine& line = extractor.commandLine = ReadCommandLine(utf8CommandLine);
    unattendedRun = line.unattended;
    if (line.help || line.unknown) {
        ShowMessage(kCommandLineHelp);
        return line.unknown ? kExitUsage : kExitSuccess;
    }
    ApplyBuiltInOptions();
    try {
        return Run();
    } catch (const ZipError& error) {
        ShowArchiveError(error.Description().c_str());
        return kExitArchiveError;
    }
}
