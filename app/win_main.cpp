// wWinMain: the run. It opens the program's own archive once, reads the options from it,
// prepares the banner, settles the destination (asking the dialog when the options say so),
// extracts with the dialog or boxes alone as the view, and starts the programs the options name.
// Every archive error ends here.
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <optional>
#include <string>

#include "../extract/extract_files.h"
#include "../paths/folder_helpers.h"
#include "../rules/destination.h"
#include "../rules/messages.h"
#include "../rules/options_file.h"
#include "../ui/license_dialog.h"
#include "../ui/message_box.h"
#include "../ui/resource_ids.h"
#include "../ui/run_log.h"
#include "../zip/platform/win32/wide_text.h"
#include "../zip/platform/win32/win32_hooks.h"
#include "destination.h"
#include "extractor_state.h"
#include "language.h"
#include "launch.h"
#include "options.h"
#include "process_tree.h"
#include "system_libraries.h"
#include "run_folder.h"

static bool extracted;   // every entry written or kept
static bool codeIsRuns;  // with Wait: the exit code is Run's, told apart in the log

// Opens /LOG='s file, its %NAME% expanded as /D='s are, and begins the log with what the run
// was given; false after the message that refuses it.
static bool BeginLog(const CommandLine& line)
{
    static char path[kDestinationSize], message[sizeof path + 256];
    const char* refusal = ExpandEnvironment(line.log, path);
    if (!refusal && !OpenRunLog(path)) {
        snprintf(message, sizeof message, Text(Message::kLogNotOpened), path);
        refusal = message;
    }
    if (refusal) {
        ShowMessage(refusal);
        return false;
    }
    LogLine("self-extractor: %s", extractor.modulePath);
    if (line.param[0])
        LogLine("switches: none (the line is the password)");
    else
        LogLine("switches:%s%s%s%s /LOG=%s", line.unattended ? " /S" : "",
                line.password[0] ? " /P=(a password)" : "", line.destination ? " /D=" : "",
                line.destination ? line.destination : "", line.log);
    return true;
}

// Reads the options file when the archive has one; 0, or the exit code after a message that
// refuses it. No password has been asked for yet.
static int ReadOptionsEntry()
{
    ZipReader& archive = extractor.archive;
    for (uint64_t i = 0; i < archive.GetCount(); ++i) {
        if (!IsOptionsFile(archive.GetEntryInfo(i).name.c_str()))
            continue;
        if (archive.GetEntryInfo(i).uncompressedSize > kOptionsFileLimit) {
            ShowMessage(Text(Message::kOptionsTooLarge));
            return kExitRefusedEntry;
        }
        archive.SetPassword("");
        std::string bytes;
        if (archive.ReadWholeFile(i, bytes))
            ReadOptions(bytes);
        return 0;
    }
    return 0;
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

// The banner entry, checked against its limits; for a dialog that prompts, written to
// "sfxbanner." plus the last three characters of its name in the run's temporary folder, its path
// in bannerPath. 0, or the exit code after a message that refuses it.
static int PrepareBanner(uint64_t index, bool prompt, wchar_t* bannerPath, unsigned size)
{
    ZipReader& archive = extractor.archive;
    const ZipEntryInfo& info = archive.GetEntryInfo(index);
    std::string bytes;
    if (info.uncompressedSize <= kBannerFileLimit && !archive.ReadWholeFile(index, bytes))
        return 0;
    if (info.uncompressedSize > kBannerFileLimit || !BannerWithinLimits(bytes)) {
        char message[Utf8Capacity(400)];
        snprintf(message, sizeof message, Text(Message::kBannerTooLarge), info.name.c_str(),
                 kBannerPixelLimit, kBannerPixelLimit);
        ShowMessage(message);
        return kExitRefusedEntry;
    }
    char fileName[32] = "sfxbanner.";
    strcat(fileName, LastThreeCharacters(extractor.Option(kBanner)));
    if (prompt && TemporaryCopyPath(fileName, bannerPath, size))
        WriteTemporaryFile(info, bytes, bannerPath);
    return 0;
}

// The licence the options name, for the person to accept before anything is written (under /S it
// counts as accepted); 0, or the exit code.
static int AcceptLicense()
{
    const char* name = extractor.Option(kLicense);
    if (!name[0] || unattendedRun)
        return 0;
    ZipReader& archive = extractor.archive;
    uint64_t index = archive.FindFile(name);
    std::string bytes;
    if (index == kZipNoEntry || archive.GetEntryInfo(index).uncompressedSize > kLicenseFileLimit ||
        !archive.ReadWholeFile(index, bytes)) {
        char message[Utf8Capacity(400)];
        snprintf(message, sizeof message, Text(Message::kLicenseMissing), name);
        ShowMessage(message);
        return kExitRefusedEntry;
    }
    const char* title = extractor.Option(kTitle);
    bool accepted = AskLicenseDialog(extractor.instance, title[0] ? title : Text(Message::kDefaultTitle),
                                     TextOfFile(bytes).c_str());
    LogLine("question: the licence %s: %s", name, accepted ? "I accept" : "Cancel");
    return accepted ? 0 : kExitCancelled;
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
    const CommandLine& line = extractor.commandLine;
    if (line.log && !BeginLog(line))
        return kExitNoLog;
    archive.Open(extractor.modulePath);
    if (archive.GetCount() == 0) {
        ShowMessage(Text(Message::kCorruptedFile));
        return -1;  // kExitNoEntries, as the low byte of the code
    }
    if (int refused = ReadOptionsEntry())
        return refused;
    if (line.unattended)
        strcpy(extractor.options[kSilent], "1");  // and no box: unattendedRun
    SettleOptions();
    for (int i = 0; i < kOptionCount; ++i)
        LogLine("option %s=%s", kOptionKeys[i].key, extractor.options[i]);
    if (int refused = AcceptLicense())
        return refused;
    const ExtractorState& s = extractor;
    const StubSettings& settings = s.settings;
    bool prompt = settings.showDialog && settings.waitForOk;
    DestinationAsk ask{line.destination ? line.destination : s.Option(kDefaultDir),
                       line.param,
                       prompt,
                       {s.instance, IDD_DESTINATION, s.Option(kTitle), s.Option(kCaption), s.Option(kNote),
                        s.Option(kOK), s.Option(kCancel)},
                       nullptr};
    wchar_t bannerPath[MAX_PATH] = L"";
    uint64_t banner = s.Option(kBanner)[0] ? archive.FindFile(s.Option(kBanner)) : kZipNoEntry;
    if (banner != kZipNoEntry) {
        if (int refused = PrepareBanner(banner, prompt, bannerPath, MAX_PATH))
            return refused;
        ask.texts.templateId = IDD_DESTINATION_BANNER;
        ask.bannerPath = bannerPath[0] ? bannerPath : nullptr;
    }
    // Cleanup: into a fresh folder of the run's own without asking, removed when the run ends.
    static char cleanupDestination[Utf8Capacity(MAX_PATH)];
    if (settings.cleanup && MakeCleanupDestination(cleanupDestination, sizeof cleanupDestination))
        ask.defaultDir = cleanupDestination;

    char runBeforeProgram[kOptionCapacity];
    size_t programLength = RunBeforeProgramLength(s.Option(kRunBefore));
    memcpy(runBeforeProgram, s.Option(kRunBefore), programLength);
    runBeforeProgram[programLength] = '\0';
    ExtractionSettings extraction{settings.extractAll,   s.Option(kRun),        runBeforeProgram,
                                  settings.askOverwrite, settings.countMessage, settings.skipReport,
                                  line.password,         WorkersAsked()};
    // A password that nobody will be asked for is known now: nothing is made with a wrong one.
    if (line.password[0] || line.unattended)
        CheckPassword(archive, extraction);

    std::optional<DestinationDialog> dialog;
    static char destination[Utf8Capacity(MAX_PATH)];
    if (int refused = ChooseDestination(ask, dialog, destination))
        return refused;
    LogLine("destination: %s", destination);
    QuietView quiet(s.instance);
    if (dialog)
        dialog->BeginExtraction();
    ExtractionResult result = ExtractFiles(archive, destination, extraction,
                                           dialog ? static_cast<ExtractionView&>(*dialog) : quiet);
    dialog.reset();
    switch (result.outcome) {
    case ExtractionOutcome::kFinished:
        extracted = true;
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
    codeIsRuns = settings.waitForRun && code != kRunNotStarted;
    return code;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int)
{
    RestrictDllSearch();
    InstallWin32ZipHooks();
    RegisterProgressBarClass();
    extractor.instance = instance;
    ChooseLanguage("");
    // A command line past what any field or password takes is kept whole all the same.
    static char utf8CommandLine[Utf8Capacity(32768)];
    Narrow(commandLine, utf8CommandLine, sizeof utf8CommandLine);
    const CommandLine& line = extractor.commandLine = ReadCommandLine(utf8CommandLine);
    unattendedRun = line.unattended;
    if (line.help || line.unknown) {
        ShowMessage(Text(Message::kCommandLineHelp));
        return line.unknown ? kExitUsage : kExitSuccess;
    }
    ApplyBuiltInOptions();
    int code;
    try {
        code = Run();
    } catch (const ZipError& error) {
        ShowArchiveError(ArchiveErrorText(error).c_str());
        code = error.Code() == kZipBadPassword ? kExitPassword : kExitArchiveError;
    }
    // A run that ends without its files takes back the folders it made for them.
    if (!extracted)
        RemoveMadeFolders();
    int shown = code == -1 ? kExitNoEntries : code;
    int length = 0;
    const char* meaning = ExitCodeMeaning(shown, &length);
    if (codeIsRuns)
        LogLine("exit code %d: Run's own exit code", shown);
    else
        LogLine("exit code %d: %.*s", shown, length, meaning ? meaning : "");
    return code;
}
