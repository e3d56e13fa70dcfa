#include "temporary_copy.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "../extract/entry_writer.h"
#include "../extract/text_helpers.h"
#include "../zip/win32/runtime_errors.h"

namespace {

char runFolder[MAX_PATH];        // with a trailing backslash; empty until made
char copies[2][MAX_PATH];        // the copies written there, at most one of each kind
int copyCount;

void RemoveRunFolder()
{
    for (int i = 0; i < copyCount; ++i)
        DeleteFileA(copies[i]);
    RemoveDirectoryA(runFolder);
}

// Making a folder that exists fails, so the first name this process makes is its own; the
// process id keeps the names of runs at the same time apart, the counter those of leftovers.
// False when no name fits.
bool MakeRunFolder()
{
    char temp[MAX_PATH];
    DWORD length = GetTempPathA(sizeof temp, temp);
    if (!length || length >= sizeof temp)
        return false;
    for (unsigned attempt = 0;; ++attempt) {
        char folder[MAX_PATH];
        int used = snprintf(folder, sizeof folder, "%ssfx-%lx-%u", temp, GetCurrentProcessId(), attempt);
        if (used < 0 || used >= static_cast<int>(sizeof folder) - 1)
            return false;
        if (CreateDirectoryA(folder, nullptr)) {
            strcpy(runFolder, folder);
            strcat(runFolder, "\\");
            atexit(RemoveRunFolder);
            return true;
        }
        DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS || attempt == 9999)
            throw ZipError(RuntimeErrorNumber(error, kErrnoIo));
    }
}

} // namespace

bool TemporaryCopyPath(const char* name, char* path, unsigned size)
{
    if (!runFolder[0] && !MakeRunFolder())
        return false;
    return CopyText(path, runFolder, size) && AppendText(path, name, size);
}

void WriteTemporaryCopy(ZipReader& archive, uint64_t index, const char* path)
{
    if (!archive.OpenFile(index))
        return;
    if (copyCount < 2)
        strcpy(copies[copyCount++], path);
    // A read-only copy could not be deleted at the end.
    const ZipEntryInfo& info = archive.GetEntryInfo(index);
    DWORD attributes = info.attributes & ~FILE_ATTRIBUTE_READONLY;
    if (!attributes)
        attributes = FILE_ATTRIBUTE_NORMAL;
    EntryWriteResult result = WriteOpenEntry(archive, info, path, attributes, nullptr);
    switch (result.failure) {
    case EntryWriteResult::kNone:
        archive.CloseFile();
        return;
    case EntryWriteResult::kCreate:
    case EntryWriteResult::kWrite:
        throw ZipError(RuntimeErrorNumber(result.windowsError, kErrnoIo));
    case EntryWriteResult::kArchive:
        break;
    }
    throw ZipError(result.zipCode);
}
