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
    int skippedCount = 0;                        // files whose overwrite the user declined
    char messageText[Utf8Capacity(200)] = "";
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

// The password for this entry: none, the command line, the one typed before, or a newly asked one.
void ChoosePassword(Run& run, const ZipEntryInfo& info, const char* name)
{
    run.password[0] = '\0';
    if (info.encryption != kEncNone) {
        const char* commandLine = run.settings.commandLine;
        if (commandLine && commandLine[0]) {
            run.enteredPassword[0] = '\0';
            strncat(run.enteredPassword, commandLine, sizeof run.enteredPassword - 1);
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

void ShowWriteFailure(Run& run, const char* name, DWORD error)
{
    wchar_t wideReason[120] = L"";
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, wideReason,
                   sizeof wideReason / sizeof wideReason[0], nullptr);
    char reason[Utf8Capacity(120)];
    Narrow(wideReason, reason, sizeof reason);
    snprintf(run.messageText, sizeof run.messageText, "Couldn't write output file %s!\n%s", name, reason);
    run.view.ShowMessage(run.messageText);
}

enum class FileStep { kNext, kStop, kCancel };

// The overwrite question, then the file itself.
FileStep WriteFileEntry(Run& run, const ZipEntryInfo& info, const char* name, Progress& progress)
{
    if (run.settings.askOverwrite && FileExists(run.path)) {
        switch (run.view.AskOverwrite(name)) {
        case OverwriteAnswer::kNo:
            ++run.skippedCount;
            return FileStep::kNext;
        case OverwriteAnswer::kCancel:
            return FileStep::kCancel;
        case OverwriteAnswer::kYes:
            break;
        }
    }
    EntryWriteResult result = WriteOpenEntry(run.archive, info, run.path, info.attributes, &progress);
    switch (result.failure) {
    case EntryWriteResult::kNone:
        progress.EntryDone(result.written);
        return FileStep::kNext;
    case EntryWriteResult::kCreate:
        if (!EndsWithSeparator(name)) {
            snprintf(run.messageText, sizeof run.messageText, "Couldn't open output file %s!", name);
            run.view.ShowMessage(run.messageText);
        }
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

}  // namespace

ExtractionOutcome ExtractFiles(ZipReader& archive, const ExtractionSettings& settings, ExtractionView& view)
{
    Run run{archive, settings, view};
    if (!ReadCurrentFolder(run.base)) {
        view.ShowMessage("Error: can't find destination folder.");
        return ExtractionOutcome::kStopped;
    }
    archive.Open(settings.archivePath);
    uint64_t count = archive.GetCount();
    if (count == 0) {
        view.ShowMessage("Corrupted file! Exiting...\n");
        return ExtractionOutcome::kStopped;
    }
    uint64_t total = 0;
    for (uint64_t i = 0; i < count; ++i)
        total += archive.GetEntryInfo(i).uncompressedSize;
    Progress progress(view, total);

    for (uint64_t i = 0; i < count; ++i) {
        if (!view.KeepGoing())
            return ExtractionOutcome::kCancelled;
        const ZipEntryInfo& info = archive.GetEntryInfo(i);
        const char* name = info.name.c_str();
        if (EntrySkipReason(name, settings.extractAll, settings.run) ||
            !JoinPath(run.base, name, run.path, sizeof run.path / sizeof run.path[0]))
            continue;
        CreateNewParentFolders(run.path, run.base.length, run.folders);
        view.ShowEntry(name);
        ChoosePassword(run, info, name);
        if (!OpenEntry(run, i)) {
            view.ShowMessage("Read error");
            return ExtractionOutcome::kStopped;
        }
        FileStep step = FileStep::kNext;
        if (info.isFolder)
            MakeFolderEntry(run);
        else
            step = WriteFileEntry(run, info, name, progress);
        if (step == FileStep::kCancel)
            return ExtractionOutcome::kCancelled;
        if (step == FileStep::kStop)
            return ExtractionOutcome::kStopped;
        archive.CloseFile();
    }

    progress.Finish();
    snprintf(run.messageText, sizeof run.messageText, "%d files extracted!",
             static_cast<int>(count - static_cast<uint64_t>(run.skippedCount)));
    archive.Close();
    if (settings.countMessage)
        view.ShowMessage(run.messageText);
    return ExtractionOutcome::kFinished;
}
