#include "entry_writer.h"

#include <time.h>

// kEntryChunkSize: each WriteFile call costs a transition into the kernel (under Wine a system
// call), while the time a chunk takes to decode bounds how often a writer can ask whether to go on.

// Writes all n bytes; a nearly full disk takes part of a write and reports no error, so the rest
// is written again until the disk gives its reason. False with the last error set.
static bool WriteAll(HANDLE file, const void* data, DWORD n)
{
    const char* next = static_cast<const char*>(data);
    while (n > 0) {
        DWORD done = 0;
        if (!WriteFile(file, next, n, &done, nullptr))
            return false;
        if (done == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        next += done;
        n -= done;
    }
    return true;
}

// A local calendar time (seconds since 1970) turned into UTC with the time zone's present
// offset; false for an unconvertible time: _localtime64 takes none before 1970, kZipNoTime
// among them.
static bool ToFileTime(int64_t localTime, LARGE_INTEGER& utc)
{
    __time64_t time = localTime;
    struct tm* local = _localtime64(&time);
    if (!local)
        return false;
    SYSTEMTIME system = {};
    system.wYear = static_cast<WORD>(local->tm_year + 1900);
    system.wMonth = static_cast<WORD>(local->tm_mon + 1);
    system.wDay = static_cast<WORD>(local->tm_mday);
    system.wHour = static_cast<WORD>(local->tm_hour);
    system.wMinute = static_cast<WORD>(local->tm_min);
    system.wSecond = static_cast<WORD>(local->tm_sec);
    FILETIME localFileTime, utcFileTime;
    SystemTimeToFileTime(&system, &localFileTime);
    LocalFileTimeToFileTime(&localFileTime, &utcFileTime);
    utc.LowPart = utcFileTime.dwLowDateTime;
    utc.HighPart = static_cast<LONG>(utcFileTime.dwHighDateTime);
    return true;
}

void DeleteOutput(const wchar_t* path)
{
    SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path);
}

// Creates path, or replaces it when observer (if any) agrees; false with the failure in result.
static bool CreateOutput(const wchar_t* path, DWORD attributes, ChunkObserver* observer, HANDLE& file,
                         EntryWriteResult& result)
{
    // The same one call as CREATE_ALWAYS for a new file, which most are.
    file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, observer ? CREATE_NEW : CREATE_ALWAYS, attributes,
                       nullptr);
    if (file == INVALID_HANDLE_VALUE && observer && GetLastError() == ERROR_FILE_EXISTS) {
        if (!observer->MayReplace()) {
            result.failure = EntryWriteResult::kStopped;
            return false;
        }
        file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr);
    }
    if (file != INVALID_HANDLE_VALUE)
        return true;
    result.failure = EntryWriteResult::kCreate;
    result.windowsError = GetLastError();
    return false;
}

// Writes n bytes; after a failure the file is closed and deleted.
static bool WriteOutput(HANDLE file, const wchar_t* path, const void* data, size_t n,
                        EntryWriteResult& result)
{
    if (WriteAll(file, data, static_cast<DWORD>(n))) {
        result.written += n;
        return true;
    }
    result.failure = EntryWriteResult::kWrite;
    result.windowsError = GetLastError();
    CloseHandle(file);
    DeleteOutput(path);
    return false;
}

// The entry's exact times, or its MS-DOS time as creation, last-access and last-write time (left
// out when unconvertible, as when the entry has none), and exactly the attributes, in one call
// through the handle: over an existing file CREATE_ALWAYS adds the archive bit, and a new file on
// NTFS gets it too.
static void FinishOutput(HANDLE file, const ZipEntryInfo& info, DWORD attributes)
{
    FILE_BASIC_INFO basic = {};
    if (info.timesExact) {
        // Times the archive does not hold (0) follow the modification time.
        basic.LastWriteTime.QuadPart = LONGLONG(info.modifiedUtc);
        basic.LastAccessTime.QuadPart = LONGLONG(info.accessedUtc ? info.accessedUtc : info.modifiedUtc);
        basic.CreationTime.QuadPart = LONGLONG(info.createdUtc ? info.createdUtc : info.modifiedUtc);
    } else if (ToFileTime(info.modificationTime, basic.CreationTime)) {
        basic.LastAccessTime = basic.LastWriteTime = basic.CreationTime;
    }
    // Zero would leave the attributes as they are; SetFileAttributesW adds the same bit.
    basic.FileAttributes = attributes | FILE_ATTRIBUTE_NORMAL;
    SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
    CloseHandle(file);
}

// Fills chunk of capacity size from the open entry; less only at the entry's end or after an
// archive error, which is kept in result so that the bytes read before it are written first.
static size_t ReadChunk(ZipReader& archive, char* chunk, size_t size, EntryWriteResult& result)
{
    size_t filled = 0;
    try {
        while (filled < size) {
            size_t n = archive.ReadFile(chunk + filled, size - filled);
            if (n == 0)
                break;
            filled += n;
        }
    } catch (const ZipError& error) {
        result.failure = EntryWriteResult::kArchive;
        result.archiveError = error;
    }
    return filled;
}

EntryWriteResult WriteOpenEntry(ZipReader& archive, const ZipEntryInfo& info, const wchar_t* path,
                                DWORD attributes, ChunkObserver* observer, char* chunk)
{
    EntryWriteResult result;
    HANDLE file;
    if (!CreateOutput(path, attributes, observer, file, result))
        return result;
    size_t n;
    do {
        n = ReadChunk(archive, chunk, kEntryChunkSize, result);
        if (n > 0 && observer && !observer->BeforeChunk(result.written)) {
            result.failure = EntryWriteResult::kStopped;
            CloseHandle(file);
            DeleteOutput(path);
            return result;
        }
        if (n > 0 && !WriteOutput(file, path, chunk, n, result))
            return result;
        if (result.failure == EntryWriteResult::kArchive) {
            // Damaged data: a file that is only partly right is not kept.
            CloseHandle(file);
            DeleteOutput(path);
            return result;
        }
    } while (n == kEntryChunkSize);
    FinishOutput(file, info, attributes);
    return result;
}

EntryWriteResult WriteEntryData(const ZipEntryInfo& info, const void* data, size_t size, const wchar_t* path,
                                DWORD attributes)
{
    EntryWriteResult result;
    HANDLE file;
    if (CreateOutput(path, attributes, nullptr, file, result) && WriteOutput(file, path, data, size, result))
        FinishOutput(file, info, attributes);
    return result;
}
