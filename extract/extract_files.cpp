#include "extract_files.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <atomic>
#include <memory>

#include "../rules/entry_names.h"
#include "entry_writer.h"
#include "file_workers.h"
#include "../paths/folder_helpers.h"
#include "long_path.h"
#include "password_forms.h"
#include "../zip/platform/win32/wide_text.h"
#include "../rules/messages.h"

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
    PathBase base;             // the destination, where names are joined
    wchar_t path[kPathUnits];  // the entry being written, in the \\?\ form
    FolderTrail folders;       // the folders the previous entry needed
    FileWorkers* workers = nullptr;
    bool stopped = false;  // the user said Yes to stopping
};

enum class FileStep { kNext, kStop, kCancel };

// False once the user has chosen to stop. The workers hold while the question is open, as the
// window thread's own writing does, so that Yes stops what there was when it was asked.
bool KeepGoing(Run& run)
{
    if (run.stopped || run.view.KeepGoing())
        return !run.stopped;
    run.workers->Pause();
    run.stopped = run.view.ConfirmStop();
    if (run.stopped)
        run.workers->Halt();
    run.workers->Resume();
    return !run.stopped;
}

// Turns the bytes written, by the workers and by the window thread, into the progress bar's share
// of all entries' bytes, shown when it changes.
class Progress : public ChunkObserver {
public:
    Progress(Run& run, uint64_t total) : run_(run), total_(total) {}
    // The window thread's own writing.
    bool BeforeChunk(uint64_t written) override
    {
        Count(written);
        Show();
        return KeepGoing(run_);
    }
    void EntryDone(uint64_t written)
    {
        Count(written);
        counted_ = 0;
        Show();
    }
    void Show()
    {
        if (total_)
            Show(static_cast<unsigned>(written * 100 / total_));
    }
    // A finished run looks finished, whatever was skipped.
    void Finish() { Show(100); }

    std::atomic<uint64_t> written{0};

private:
    void Show(unsigned percent)
    {
        if (percent != shown_)
            run_.view.ShowProgress(percent);
        shown_ = percent;
    }
    void Count(uint64_t entryWritten)
    {
        written += entryWritten - counted_;
        counted_ = entryWritten;
    }

    Run& run_;
    uint64_t total_;
    uint64_t counted_ = 0;  // of the window thread's entry
    unsigned shown_ = ~0u;
};

FileStep Drain(Run& run, Progress& progress);

// The password for this entry: none, the given one, the one typed before, or a newly asked one.
// The question waits for the entries handed out before: one of them may end the run.
FileStep ChoosePassword(Run& run, const ZipEntryInfo& info, const char* name, Progress& progress)
{
    run.password[0] = '\0';
    if (info.encryption == kEncNone)
        return FileStep::kNext;
    const char* given = run.settings.password;
    if (given && given[0]) {
        run.enteredPassword[0] = '\0';
        strncat(run.enteredPassword, given, sizeof run.enteredPassword - 1);
        run.enteredPassword[Utf8CutLength(run.enteredPassword, kPasswordUnits + 1)] = '\0';
    }
    if (!run.enteredPassword[0]) {
        FileStep step = Drain(run, progress);
        if (step != FileStep::kNext ||
            !run.view.AskPassword(name, kPasswordUnits, run.enteredPassword, sizeof run.enteredPassword))
            return step;
    }
    strcpy(run.password, run.enteredPassword);
    return FileStep::kNext;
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
    snprintf(run.messageText, sizeof run.messageText, Text(Message::kCannotWrite), name,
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
    char reason[Utf8Capacity(600)];
    snprintf(reason, sizeof reason, Text(Message::kCannotCreate), Reason(error).c_str());
    Skip(run, name, reason);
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

// What a file's outcome means for the run; a failure that ends it stops the workers first.
FileStep Conclude(Run& run, const char* name, const EntryWriteResult& result)
{
    switch (result.failure) {
    case EntryWriteResult::kNone:
        ++run.written;
        NoteInPlace(run, name);
        return FileStep::kNext;
    case EntryWriteResult::kCreate:
        // A name ending in a separator is a folder, made with the parent folders.
        if (!EndsWithSeparator(name))
            SkipFailedCreate(run, name, result.windowsError);
        return FileStep::kNext;
    case EntryWriteResult::kWrite:
        run.workers->Stop();
        ShowWriteFailure(run, name, result.windowsError);
        return FileStep::kStop;
    case EntryWriteResult::kStopped:
        return FileStep::kCancel;
    case EntryWriteResult::kArchive:
        break;
    }
    run.workers->Stop();
    throw result.archiveError;
}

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
    // The window thread writes only what it asked about, one file at a time.
    static char chunk[kEntryChunkSize];
    EntryWriteResult result = WriteOpenEntry(run.archive, info, run.path, info.attributes, &progress, chunk);
    if (result.failure == EntryWriteResult::kNone) {
        CloseWrittenEntry(run);
        progress.EntryDone(result.written);
    }
    return Conclude(run, name, result);
}

// The reason the kit gives no stream for an entry.
void SkipUnreadable(Run& run, const ZipEntryInfo& info, const char* name)
{
    char reason[64];
    if (ZipMethodSupported(info.method))
        snprintf(reason, sizeof reason, "%s", Text(Message::kEncryptionUnsupported));
    else
        snprintf(reason, sizeof reason, Text(Message::kMethodUnsupported), info.method);
    Skip(run, name, reason);
}

// The count and the skipped entries, each when asked for.
void Report(Run& run)
{
    if (run.settings.countMessage) {
        snprintf(run.messageText, sizeof run.messageText, Text(Message::kFilesExtracted), run.written);
        run.view.ShowMessage(run.messageText);
    }
    if (!run.skipped || !run.settings.skipReport)
        return;
    int n = snprintf(run.messageText, sizeof run.messageText,
                     Text(run.skipped == 1 ? Message::kEntrySkipped : Message::kEntriesSkipped), run.skipped,
                     run.skips);
    if (run.named < run.skipped && n > 0 && static_cast<size_t>(n) < sizeof run.messageText)
        snprintf(run.messageText + n, sizeof run.messageText - n, Text(Message::kAndMore),
                 run.skipped - run.named);
    run.view.ShowMessage(run.messageText);
}

// Waits, showing the progress and handling the dialog, until job is done; kCancel when the user
// stops first.
FileStep AwaitJob(Run& run, const FileJob& job, Progress& progress)
{
    while (!run.workers->Done(job)) {
        run.workers->Wait(10);
        progress.Show();
        if (!KeepGoing(run))
            return FileStep::kCancel;
    }
    return FileStep::kNext;
}

// Takes back the oldest job once done and does with its outcome what writing it here would have.
FileStep SettleOldest(Run& run, Progress& progress)
{
    FileWorkers& workers = *run.workers;
    FileJob& job = workers.Oldest();
    FileStep step = AwaitJob(run, job, progress);
    if (step != FileStep::kNext)
        return step;
    workers.TakeBack();
    progress.Show();
    const char* name = run.archive.GetEntryInfo(job.index).name.c_str();
    if (job.failed) {
        workers.Stop();
        throw job.error;
    }
    if (!job.readable) {
        SkipUnreadable(run, run.archive.GetEntryInfo(job.index), name);
        return FileStep::kNext;
    }
    return Conclude(run, name, job.result);
}

// Settles every job handed out: what follows happens after them, as it would on one thread.
FileStep Drain(Run& run, Progress& progress)
{
    FileStep step = FileStep::kNext;
    while (step == FileStep::kNext && run.workers->Out())
        step = SettleOldest(run, progress);
    return step;
}

// The same for the jobs already done, without waiting.
FileStep SettleDone(Run& run, Progress& progress)
{
    FileStep step = FileStep::kNext;
    while (step == FileStep::kNext && run.workers->Out() && run.workers->Done(run.workers->Oldest()))
        step = SettleOldest(run, progress);
    return step;
}

// Waits for the jobs out that write path itself or a file where one of its folders goes: the
// entries before decide, as on one thread, whether path is made and what it replaces.
FileStep AwaitPath(Run& run, const wchar_t* path, Progress& progress)
{
    FileWorkers& workers = *run.workers;
    size_t length = wcslen(path);
    for (unsigned k = 0; k < workers.Out(); ++k) {
        const FileJob& job = workers.Job(k);
        size_t jobLength = wcslen(job.path);
        if (jobLength > length || _wcsnicmp(job.path, path, jobLength) != 0 ||
            (jobLength < length && path[jobLength] != L'\\'))
            continue;
        FileStep step = AwaitJob(run, job, progress);
        if (step != FileStep::kNext)
            return step;
    }
    return FileStep::kNext;
}

// Hands the file entry at run.path to the workers, once one of the jobs is free.
FileStep HandOut(Run& run, uint64_t index, Progress& progress)
{
    FileWorkers& workers = *run.workers;
    FileStep step = FileStep::kNext;
    while (step == FileStep::kNext && workers.Full())
        step = SettleOldest(run, progress);
    if (step != FileStep::kNext)
        return step;
    FileJob& job = workers.Next();
    job.index = index;
    strcpy(job.password, run.password);
    wcscpy(job.path, run.path);
    workers.Hand();
    return SettleDone(run, progress);
}

// A note of a skipped entry, after the entries handed out before it.
FileStep SkipInTurn(Run& run, const char* name, const char* reason, Progress& progress)
{
    FileStep step = Drain(run, progress);
    if (step == FileStep::kNext)
        Skip(run, name, reason);
    return step;
}

// One entry: the window thread decides its name, folders, password and questions; a file the
// workers can write unasked is handed to them, the others are done here.
FileStep ExtractEntry(Run& run, uint64_t index, Progress& progress)
{
    const ZipEntryInfo& info = run.archive.GetEntryInfo(index);
    const char* name = info.name.c_str();
    if (EntryPassReason(name, run.settings.extractAll, run.settings.run))
        return FileStep::kNext;
    if (const char* refusal = NameRefusal(name))
        return SkipInTurn(run, name, refusal, progress);
    if (!JoinPath(run.base, name, run.path, kPathUnits))
        return SkipInTurn(run, name, Text(Message::kPathTooLongForWindows), progress);
    FileStep step = AwaitPath(run, run.path, progress);
    if (step != FileStep::kNext)
        return step;
    CreateNewParentFolders(run.path, run.base.length, run.folders);
    run.view.ShowEntry(name);
    step = ChoosePassword(run, info, name, progress);
    if (step != FileStep::kNext)
        return step;
    bool question = !info.isFolder && (run.ask || run.keepAll) && FileExists(run.path);
    if (!info.isFolder && !question)
        return HandOut(run, index, progress);
    if (question)
        step = Drain(run, progress);
    if (step != FileStep::kNext)
        return step;
    if (!OpenWithPassword(run.archive, index, run.password)) {
        step = Drain(run, progress);
        if (step == FileStep::kNext)
            SkipUnreadable(run, info, name);
        return step;
    }
    if (info.isFolder)
        MakeFolderEntry(run);
    else
        step = WriteFileEntry(run, info, name, progress);
    if (step == FileStep::kNext)
        run.archive.CloseFile();
    return step;
}

}  // namespace

ExtractionResult ExtractFiles(ZipReader& archive, const char* destination, const ExtractionSettings& settings,
                              ExtractionView& view)
{
    Run run{archive, settings, view};
    ExtractionResult stopped{ExtractionOutcome::kStopped};
    ExtractionResult cancelled{ExtractionOutcome::kCancelled};
    if (!MakePathBase(destination, run.base)) {
        view.ShowMessage(Text(Message::kNoDestination));
        return stopped;
    }
    uint64_t count = archive.GetCount();
    uint64_t total = 0;
    for (uint64_t i = 0; i < count; ++i)
        total += archive.GetEntryInfo(i).uncompressedSize;
    Progress progress(run, total);
    // As many threads for the pieces of one large entry: one worker alone then keeps them busy.
    unsigned threads = FileWorkerCount(settings.workers);
    SetZipPieceThreads(threads);
    std::unique_ptr<FileWorkers> workers(new FileWorkers(archive, threads, progress.written));
    run.workers = workers.get();

    for (uint64_t i = 0; i <= count; ++i) {
        FileStep step = FileStep::kCancel;
        try {
            if (KeepGoing(run))
                step = i < count ? ExtractEntry(run, i, progress) : Drain(run, progress);
        } catch (const ZipError&) {
            // The window thread's own entry fails after those handed out before it.
            step = Drain(run, progress);
            if (step == FileStep::kNext)
                throw;
        }
        // The files done by a stop are kept, those in flight deleted; none begins after it.
        if (step == FileStep::kCancel) {
            run.workers->Halt();
            if (SettleDone(run, progress) != FileStep::kStop)
                return cancelled;
        }
        if (step != FileStep::kNext)
            return stopped;
    }

    workers.reset();
    progress.Finish();
    Report(run);
    if (run.skipped)
        run.result.outcome = ExtractionOutcome::kIncomplete;
    return run.result;
}
