#include "output_file.h"

#include <string.h>
#include <time.h>

#include <vector>

#include "path_helpers.h"

int ErrnoFromLastError()
{
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return 2;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return 13;
    case ERROR_TOO_MANY_OPEN_FILES:
        return 24;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return 17;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return 28;
    case ERROR_WRITE_PROTECT:
        return 30;
    default:
        return 5;
    }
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

    if (!archive.OpenFile(index))
        return;
    char folders[MAX_PATH];
    strcpy(folders, path);
    ReplaceChar(folders, '\\', '/');
    CreateParentFolders(folders);

    // A read-only copy left in the temporary folder would make every later run fail to replace it.
    const ZipEntryInfo& info = archive.GetEntryInfo(index);
    DWORD attributes = info.attributes & ~FILE_ATTRIBUTE_READONLY;
    if (!attributes)
        attributes = FILE_ATTRIBUTE_NORMAL;
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw ZipError(ErrnoFromLastError());
    std::vector<char> buffer(65536);
    for (size_t n; (n = archive.ReadFile(buffer.data(), buffer.size())) > 0;) {
        DWORD written = 0;
        if (!WriteFile(file, buffer.data(), static_cast<DWORD>(n), &written, nullptr) || written != n) {
            int error = ErrnoFromLastError();
            CloseHandle(file);
            throw ZipError(error);
        }
    }
    SetEntryTime(file, info.modificationTime);
    CloseHandle(file);
    SetFileAttributesA(path, attributes);
    archive.CloseFile();
}
