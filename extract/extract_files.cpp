#include "extract_files.h"

#include <windows.h>

#include <commctrl.h>
#include <direct.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "../app/extractor_state.h"
#include "../rules/entry_names.h"
#include "../ui/password_dialog.h"
#include "../ui/resource_ids.h"
#include "output_file.h"
#include "path_helpers.h"

// Hands the archive the password for this entry: none, the command line, the one typed before,
// or a newly asked one.
static void ChoosePassword(const ZipEntryInfo& info, const char* name)
{
    extractor.password[0] = '\0';
    if (info.encryption != kEncNone) {
        extractor.currentEntryName = name;
        if (extractor.commandLine && extractor.commandLine[0]) {
            strncpy(extractor.enteredPassword, extractor.commandLine, sizeof extractor.enteredPassword - 1);
            extractor.enteredPassword[sizeof extractor.enteredPassword - 1] = '\0';
        }
        if (extractor.enteredPassword[0])
            strcpy(extractor.password, extractor.enteredPassword);
        else if (DialogBoxParamA(extractor.instance, MAKEINTRESOURCEA(IDD_PASSWORD), nullptr,
                                 PasswordDialogProc, 0) == IDOK)
            strcpy(extractor.password, extractor.enteredPassword);
    }
    extractor.archive.SetPassword(extractor.password);
}

static void MakeFolderEntry(const char* name)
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
    ReplaceChar(folderPath, '\\', '/');
    CreateParentFolders(folderPath);
}

// False when the user declined; Cancel ends the process.
static bool MayOverwrite(const char* name)
{
    if (extractor.askOverwrite[0] != '1' || !FileExists(name))
        return true;
    char question[504];
    snprintf(question, sizeof question, "Overwrite file: %s?", name);
    switch (MessageBoxA(nullptr, question, "ZIP self-extractor", MB_YESNOCANCEL)) {
    case IDNO:
        ++extractor.skippedCount;
        return false;
    case IDCANCEL:
        exit(1);
    default:
        return true;
    }
}

static void ShowWriteFailure(const char* name)
{
    char reason[120] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, GetLastError(), 0,
                   reason, sizeof reason, nullptr);
    snprintf(extractor.messageText, sizeof extractor.messageText, "Couldn't write output file %s!\n%s", name,
             reason);
    ShowMessage(extractor.messageText);
}

// Copies the open entry into file; false after a failed write, with the partial file deleted.
static bool CopyEntryData(HANDLE file, const char* name, uint64_t& written, uint64_t total)
{
    char chunk[2048];
    for (size_t n; (n = extractor.archive.ReadFile(chunk, sizeof chunk)) > 0;) {
        if (extractor.progressBar)
            SendMessageA(extractor.progressBar, PBM_SETPOS, static_cast<WPARAM>(written * 100 / total), 0);
        if (!WriteAll(file, chunk, static_cast<DWORD>(n))) {
            ShowWriteFailure(name);
            CloseHandle(file);
            DeleteFileA(name);
            return false;
        }
        written += n;
    }
    return true;
}

void ExtractFiles()
{
    ZipReader& archive = extractor.archive;
    char ownPath[260];
    GetModuleFileNameA(nullptr, ownPath, 255);
    archive.Open(ownPath);
    uint64_t count = archive.GetCount();
    if (count == 0) {
        ShowMessage("Corrupted file! Exiting...\n");
        return;
    }
    uint64_t total = 0;
    for (uint64_t i = 0; i < count; ++i)
        total += archive.GetEntryInfo(i).uncompressedSize;
    uint64_t written = 0;

    char name[2048];
    for (uint64_t i = 0; i < count; ++i) {
        const ZipEntryInfo& info = archive.GetEntryInfo(i);
        if (!CopyText(name, info.name.c_str(), sizeof name) ||
            EntrySkipReason(name, extractor.extractAll, extractor.run))
            continue;
        if (strpbrk(name, "\\/")) {
            char folders[sizeof name];
            strcpy(folders, name);
            ReplaceChar(folders, '\\', '/');
            CreateParentFolders(folders);
        }
        if (extractor.statusText)
            SetWindowTextA(extractor.statusText, name);
        ChoosePassword(info, name);
        if (!archive.OpenFile(i)) {
            ShowMessage("Read error");
            return;
        }
        if (info.isFolder) {
            MakeFolderEntry(name);
            archive.CloseFile();
            continue;
        }
        if (!MayOverwrite(name)) {
            archive.CloseFile();
            continue;
        }
        HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, info.attributes, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            size_t length = strlen(name);
            if (length && name[length - 1] != '\\' && name[length - 1] != '/') {
                snprintf(extractor.messageText, sizeof extractor.messageText, "Couldn't open output file %s!", name);
                ShowMessage(extractor.messageText);
            }
            archive.CloseFile();
            continue;
        }
        if (!CopyEntryData(file, name, written, total))
            return;
        SetEntryTime(file, info.modificationTime);
        CloseHandle(file);
        SetFileAttributesA(name, info.attributes);
        archive.CloseFile();
    }

    snprintf(extractor.messageText, sizeof extractor.messageText, "%d files extracted!",
             static_cast<int>(count - static_cast<uint64_t>(extractor.skippedCount)));
    archive.Close();
    if (extractor.doneBox[0] != '0')
        ShowMessage(extractor.messageText);
}
