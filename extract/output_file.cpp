/*
 * Streams one archive entry into a file in pieces of up to 65536 bytes. ExtractEntryTo builds the
 * path, opens the entry, makes the folders and the file, and hands each piece to WriteAll;
 * SetEntryTime then stamps the file through the handle that is still open. Windows error codes
 * pass through RuntimeErrorNumber into the ZipError thrown.
 */
#include "output_file.h"

#include <string.h>
#include <time.h>

#include <vector>

#include "../zip/win32/win32_hooks.h"
#include "path_helpers.h"

bool WriteAll(HANDLE file, const void* data, DWORD n)
{
    const char* next = static_cast<const char*>(data);
    while (n > 0) {
        DWORD done = 0;
        if (!WriteFile(file, next, n, &done, nullptr))
            return false;
        // A successful call that took nothing would repeat for ever; the error is set here because
        // WriteFile gave none for the caller to read.
        if (done == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        next += done;
        n -= done;
    }
    return true;
}

void SetEntryTime(HANDLE file, int64_t localTime)
{
    __time64_t time = localTime;
    struct tm* local = _localtime64(&time);
    if (!local)
        return;
    SYSTEMTIME system = {};
    system.wYear = static_cast<WORD>(local->tm_year + 1900);
    system.wMonth = static_cast<WORD>(local->tm_mon + 1);
    system.wDay = static_cast<WORD>(local->tm_mday);
    system.wHour = static_cast<WORD>(local->tm_hour);
    system.wMinute = static_cast<WORD>(local->tm_min);
    system.wSecond = static_cast<WORD>(local->tm_sec);
    FILETIME localFileTime, utc;
    SystemTimeToFileTime(&system, &localFileTime);
    LocalFileTimeToFileTime(&localFileTime, &utc);
    SetFileTime(file, &utc, &utc, &utc);
}

void ExtractEntryTo(ZipReader& archive, uint64_t index, const char* folder, const char* newName)
{
    char path[MAX_PATH];
    if (!CopyText(path, folder, sizeof path))
        throw ZipError(2);
    size_t length = strlen(path);
    while (length && (path[length - 1] == '\\' || path[length - 1] == '/'))
        path[--length] = '\0';
    if (!AppendText(path, "\\", sizeof path) || !AppendText(path, newName, sizeof path))
        throw ZipError(2);

    // Opened before this function makes anything on disk, so an entry that does not open leaves no
    // folder or empty file behind.
    if (!archive.OpenFile(index))
        return;
    char folders[MAX_PATH];
    strcpy(folders, path);
    ReplaceChar(folders, '\\', '/');
    CreateParentFolders(folders);

    // A read-only copy left in the temporary folder would make every later run fail to replace it.
    const ZipEntryInfo& info = archive.GetEntryInfo(index);
    DWORD attributes = info.attributes & ~FILE_ATTRIBUTE_READONLY;
    // An entry whose only attribute is read-only (0x01) comes down to zero here, while 0x21 keeps
    // 0x20.
    if (!attributes)
        attributes = FILE_ATTRIBUTE_NORMAL;
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw ZipError(RuntimeErrorNumber(GetLastError(), 5));
    std::vector<char> buffer(65536);
    for (size_t n; (n = archive.ReadFile(buffer.data(), buffer.size())) > 0;) {
        if (!WriteAll(file, buffer.data(), static_cast<DWORD>(n))) {
            // Read before CloseHandle, which may replace the last error.
            int error = RuntimeErrorNumber(GetLastError(), 5);
            CloseHandle(file);
            throw ZipError(error);
        }
    }
    SetEntryTime(file, info.modificationTime);
    CloseHandle(file);
    // CREATE_ALWAYS adds the archive attribute to those asked for, so they are set once more after
    // closing.
    SetFileAttributesA(path, attributes);
    archive.CloseFile();
}
