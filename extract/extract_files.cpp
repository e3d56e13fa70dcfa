#include "extract_files.h"

#include <windows.h>

#include <direct.h>
#include <stdio.h>
#include <string.h>

#include "../rules/entry_names.h"
#include "entry_writer.h"
#include "folder_helpers.h"
#include "text_helpers.h"

namespace {

// One run of the loop: the settings, the view and what the run has learnt so far.
struct Run {
    ZipReader& archive;
    const ExtractionSettings& settings;
    ExtractionView& view;
    char password[256] = "";
    char enteredPassword[104] = "";  // typed in the prompt or taken from the command line
    int skippedCount = 0;            // files whose overwrite the user declined
    char messageText[200] = "";
};

// Turns the bytes written into the progress bar's share of all entries' bytes.
class Progress : public ChunkObserver {
public:
    Progress(ExtractionView& view, uint64_t total) : view_(view), total_(total) {}
    void BeforeChunk(uint64_t written) override
    {
        view_.ShowProgress(static_cast<unsigned>((done_ + written) * 100 / total_));
    }
    void EntryDone(uint64_t written) { done_ += written; }

private:
    ExtractionView& view_;
    uint64_t total_;
    uint64_t done_ = 0;
};

// Hands the archive the password for this entry: none, the command line, the one typed before,
// or a newly asked one.
void ChoosePassword(Run& run, const ZipEntryInfo& info, const char* name)
{
    run.password[0] = '\0';
    if (info.encryption != kEncNone) {
        const char* commandLine = run.settings.commandLine;
        if (commandLine && commandLine[0]) {
            strncpy(run.enteredPassword, commandLine, sizeof run.enteredPassword - 1);
            run.enteredPassword[sizeof run.enteredPassword - 1] = '\0';
        }
        if (run.enteredPassword[0] ||
            run.view.AskPassword(name, run.enteredPassword, sizeof run.enteredPassword))
            strcpy(run.password, run.enteredPassword);
    }
    run.archive.SetPassword(run.password);
}

void MakeFolderEntry(const char* name)
{
    char folderPath[504];
    if (!_getcwd(folderPath, 255))
        return;
    size_t length = strlen(folderPath);
    if (length && folderPath[length - 1] != '\\')
        AppendText(folderPath, "\\", sizeof folderPath);
    if (!AppendText(folderPath, name, sizeof folderPath))
        return;  // too long for Windows anyway; files inside still get their folders
    // A folder entry without its trailing separator still names the folder itself.
    length = strlen(folderPath);
    if (folderPath[length - 1] != '\\' && folderPath[length - 1] != '/')
        AppendText(folderPath, "\\", sizeof folderPath);
    CreateParentFolders(folderPath);
}

bool EndsWithSeparator(const char* name)
{
    size_t length = strlen(name);
    return length && (name[length - 1] == '\\' || name[length - 1] == '/');
}

void ShowWriteFailure(Run& run, const char* name, DWORD error)
{
    char reason[120] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, reason,
                   sizeof reason, nullptr);
    snprintf(run.messageText, sizeof run.messageText, "Couldn't write output file %s!\n%s", name, reason);
    run.view.ShowMessage(run.messageText);
}

enum class FileStep { kNext, kStop, kCancel };

// The overwrite question, then the file itself.
FileStep WriteFileEntry(Run& run, const ZipEntryInfo& info, const char* name, Progress& progress)
{
    if (run.settings.askOverwrite[0] == '1' && FileExists(name)) {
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
    EntryWriteResult result = WriteOpenEntry(run.archive, info, name, info.attributes, &progress);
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
    case EntryWriteResult::kArchive:
        break;
    }
    throw ZipError(result.zipCode);
}

} // namespace

ExtractionOutcome ExtractFiles(ZipReader& archive, const ExtractionSettings& settings, ExtractionView& view)
{
    Run run{archive, settings, view};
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

    char name[2048];
    for (uint64_t i = 0; i < count; ++i) {
        const ZipEntryInfo& info = archive.GetEntryInfo(i);
        if (!CopyText(name, info.name.c_str(), sizeof name) ||
            EntrySkipReason(name, settings.extractAll, settings.run))
            continue;
        CreateParentFolders(name);
        view.ShowEntry(name);
        ChoosePassword(run, info, name);
        if (!archive.OpenFile(i)) {
            view.ShowMessage("Read error");
            return ExtractionOutcome::kStopped;
        }
        FileStep step = FileStep::kNext;
        if (info.isFolder)
            MakeFolderEntry(name);
        else
            step = WriteFileEntry(run, info, name, progress);
        if (step == FileStep::kCancel)
            return ExtractionOutcome::kCancelled;
        if (step == FileStep::kStop)
            return ExtractionOutcome::kStopped;
        archive.CloseFile();
    }

    snprintf(run.messageText, sizeof run.messageText, "%d files extracted!",
             static_cast<int>(count - static_cast<uint64_t>(run.skippedCount)));
    archive.Close();
    if (settings.doneBox[0] != '0')
        view.ShowMessage(run.messageText);
    return ExtractionOutcome::kFinished;
}
