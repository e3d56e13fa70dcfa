#include "extract_files.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "../rules/entry_names.h"
#include "entry_writer.h"
#include "../paths/folder_helpers.h"
#include "long_path.h"
#include "password_forms.h"
#include "../zip/win32/wide_text.h"

namespace {

// One run of the loop: the settings, the view and what the run has learnt so far.
struct Run {
    ZipReader& archive;
    const ExtractionSettings& settings;
    ExtractionView& view;
    char password[Utf8Capacity(kPasswordUnits)] = "";
    char enteredPassword[sizeof password] = "";  // typed in the prompt or taken from the command line
    bool ask = settings.askOverwrite;            // until a to-all answer
    bool keepAll = false;                        // No to all
    unsigned written = 0;                        // files
    unsigned skipped = 0;                        // entries refused or failed
    unsigned named = 0;                          // of them, those in skips: as many as there is room for
    char skips[Utf8Capacity(1200)] = "";
    char messageText[Utf8Capacity(2400)] = "";
    ExtractionResult result{ExtractionOutcome::kFinished};
    PathBase base;        // the destination, where names are joined
    wchar_t path[32768];  // the entry being written, in the \\?\ form
    FolderTrail folders;  // the folders the previous entry needed
};

// Turns the bytes written into the progress bar's share of all entries' bytes, shown when it
// changes: before each chunk and once an entry is written.
class Progress : public ChunkObserver {
public:
    Progress(ExtractionView& view, uint64_t total) : view_(view), total_(total) {}
    bool BeforeChunk(uint64_t written) override
    {
        Show(static_cast<unsigned>((done_ + written) * 100 / total_));
        return view_.KeepGoing();
    }
    void EntryDone(uint64_t written)
    {
        done_ += written;
        if (written > 0)
            Show(static_cast<unsigned>(done_ * 100 / total_));
    }
    // A finished run looks finished, whatever was skipped.
    void Finish() { Show(100); }

private:
    void Show(unsigned percent)
    {
        if (percent != shown_)
            view_.ShowProgress(percent);
        shown_ = percent;
    }

    ExtractionView& view_;
    uint64_t total_;
    uint64_t done_ = 0;
    unsigned shown_ = ~0u;
};

// The password for this entry: none, the given one, the one typed before, or a newly asked one.
void ChoosePassword(Run& run, const ZipEntryInfo& info, const char* name)
{
    run.password[0] = '\0';
    if (info.encryption != kEncNone) {
        const char* given = run.settings.password;
        if (given && given[0]) {
            run.enteredPassword[0] = '\0';
            strncat(run.enteredPassword, given, sizeof run.enteredPassword - 1);
            run.enteredPassword[Utf8CutLength(run.enteredPassword, kPasswordUnits + 1)] = '\0';
        }
        if (run.enteredPassword[0] ||
            run.view.AskPassword(name, kPasswordUnits, run.enteredPassword, sizeof run.enteredPassword))
            strcpy(run.password, run.enteredPassword);
    }
}

// Opens entry index with the password, trying each byte form that archivers derive keys from.
bool OpenEntry(Run& run, uint64_t index)
{
    PasswordForms forms(run.password);
    for (unsigned i = 0;; ++i) {
        run.archive.SetPassword(forms.Form(i));
        try {
            return run.archive.OpenFile(index);
        } catch (const ZipError& error) {
            if (error.Code() != kZipBadPassword || i + 1 >= forms.Count())
                throw;
        }
    }
}

void MakeFolderEntry(Run& run)
{
    // A folder entry without its trailing separator still names the folder itself.
    size_t length = wcslen(run.path);
    if (length + 1 >= sizeof run.path / sizeof run.path[0])
        return;
    if (run.path[length - 1] != L'\\') {
        run.path[length] = L'\\';
        run.path[length + 1] = L'\0';
    }
    CreateNewParentFolders(run.path, run.base.length, run.folders);
}

bool EndsWithSeparator(const char* name)
{
    size_t length = strlen(name);
    return length && (name[length - 1] == '\\' || name[length - 1] == '/');
}

// The system's text for a Windows error code, without the line break it ends in.
std::string Reason(DWORD error)
{
    std::string text = SystemErrorText(error);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

void ShowWriteFailure(Run& run, const char* name, DWORD error)
{
    snprintf(run.messageText, sizeof run.messageText, "Couldn't write output file %s!\n%s", name,
             Reason(error).c_str());
    run.view.ShowMessage(run.messageText);
}

// Notes an entry that is passed over: its name and why, in the report at the end.
void Skip(Run& run, const char* name, const char* reason)
{
    ++run.skipped;
    size_t used = strlen(run.skips);
    size_t left = sizeof run.skips - used;
    int n = snprintf(run.skips + used, left, "\n%s: %s", name, reason);
    if (n < 0 || static_cast<size_t>(n) >= left)
        run.skips[used] = '\0';  // named in the count of the others instead
    else
        ++run.named;
}

void SkipFailedCreate(Run& run, const char* name, DWORD error)
{
    Skip(run, name, ("Windows cannot create it: " + Reason(error)).c_str());
}

// Notes that an entry Run or RunBefore names is in place.
void NoteInPlace(Run& run, const char* name)
{
    if (SameEntryName(name, run.settings.run))
        run.result.runThere = true;
    if (SameEntryName(name, run.settings.runBefore))
        run.result.runBeforeThere = true;
}

// Ends the entry just written to run.path: closing checks its CRC-32 and AES code, and a file
// whose data they refute is not kept.
void CloseWrittenEntry(Run& run)
{
    try {
        run.archive.CloseFile();
    } catch (const ZipError&) {
        DeleteOutput(run.path);
        throw;
    }
}

enum class FileStep { kNext, kStop, kCancel };

// The overwrite question, then the file itself.
FileStep WriteFileEntry(Run& run, const ZipEntryInfo& info, const char* name, Progress& progress)
{
    if ((run.ask || run.keepAll) && FileExists(run.path)) {
        OverwriteAnswer answer = run.keepAll ? OverwriteAnswer::kNo : run.view.AskOverwrite(name);
        if (answer == OverwriteAnswer::kCancel)
            return FileStep::kCancel;
        if (answer == OverwriteAnswer::kYesToAll || answer == OverwriteAnswer::kNoToAll) {
            run.ask = false;
            run.keepAll = answer == OverwriteAnswer::kNoToAll;
        }
        if (answer == OverwriteAnswer::kNo || answer == OverwriteAnswer::kNoToAll) {
            NoteInPlace(run, name);
            return FileStep::kNext;
        }
    }
    EntryWriteResult result = WriteOpenEntry(run.archive, info, run.path, info.attributes, &progress);
    switch (result.failure) {
    case EntryWriteResult::kNone:
        CloseWrittenEntry(run);
        progress.EntryDone(result.written);
        ++run.written;
        NoteInPlace(run, name);
        return FileStep::kNext;
    case EntryWriteResult::kCreate:
        // A name ending in a separator is a folder, made with the parent folders.
        if (!EndsWithSeparator(name))
            SkipFailedCreate(run, name, result.windowsError);
        return FileStep::kNext;
    case EntryWriteResult::kWrite:
        ShowWriteFailure(run, name, result.windowsError);
        return FileStep::kStop;
    case EntryWriteResult::kStopped:
        return FileStep::kCancel;
    case EntryWriteResult::kArchive:
        break;
    }
    throw result.archiveError;
}

// The reason the kit gives no stream for an entry.
void SkipUnreadable(Run& run, const ZipEntryInfo& info, const char* name)
{
    char reason[64];
    if (ZipMethodSupported(info.method))
        snprintf(reason, sizeof reason, "its encryption is not supported");
    else
        snprintf(reason, sizeof reason, "compression method %u is not supported", info.method);
    Skip(run, name, reason);
}

// The count and the skipped entries, each when asked for.
void Report(Run& run)
{
    if (run.settings.countMessage) {
        snprintf(run.messageText, sizeof run.messageText, "%u files extracted!", run.written);
        run.view.ShowMessage(run.messageText);
    }
    if (!run.skipped || !run.settings.skipReport)
        return;
    int n = snprintf(run.messageText, sizeof run.messageText, "%u %s skipped:%s", run.skipped,
                     run.skipped == 1 ? "entry" : "entries", run.skips);
    if (run.named < run.skipped && n > 0 && static_cast<size_t>(n) < sizeof run.messageText)
        snprintf(run.messageText + n, sizeof run.messageText - n, "\nand %u more", run.skipped - run.named);
    run.view.ShowMessage(run.messageText);
}

}  // namespace

ExtractionResult ExtractFiles(ZipReader& archive, const ExtractionSettings& settings, ExtractionView& view)
{
    Run run{archive, settings, view};
    ExtractionResult stopped{ExtractionOutcome::kStopped};
    ExtractionResult cancelled{ExtractionOutcome::kCancelled};
    if (!ReadCurrentFolder(run.base)) {
        view.ShowMessage("Error: can't find destination folder.");
        return stopped;
    }
    archive.Open(settings.archivePath);
    uint64_t count = archive.GetCount();
    if (count == 0) {
        view.ShowMessage("Corrupted file! Exiting...\n");
        return stopped;
    }
    uint64_t total = 0;
    for (uint64_t i = 0; i < count; ++i)
        total += archive.GetEntryInfo(i).uncompressedSize;
    Progress progress(view, total);

    for (uint64_t i = 0; i < count; ++i) {
        if (!view.KeepGoing())
            return cancelled;
        const ZipEntryInfo& info = archive.GetEntryInfo(i);
        const char* name = info.name.c_str();
        if (EntryPassReason(name, settings.extractAll, settings.run))
            continue;
        if (const char* refusal = NameRefusal(name)) {
            Skip(run, name, refusal);
            continue;
        }
        if (!JoinPath(run.base, name, run.path, sizeof run.path / sizeof run.path[0])) {
            Skip(run, name, "the path is too long for Windows");
            continue;
        }
        CreateNewParentFolders(run.path, run.base.length, run.folders);
        view.ShowEntry(name);
        ChoosePassword(run, info, name);
        if (!OpenEntry(run, i)) {
            SkipUnreadable(run, info, name);
            continue;
        }
        FileStep step = FileStep::kNext;
        if (info.isFolder)
            MakeFolderEntry(run);
        else
            step = WriteFileEntry(run, info, name, progress);
        if (step == FileStep::kCancel)
            return cancelled;
        if (step == FileStep::kStop)
            return stopped;
        archive.CloseFile();
    }

    progress.Finish();
    archive.Close();
    Report(run);
    if (run.skipped)
        run.result.outcome = ExtractionOutcome::kIncomplete;
    return run.result;
}
