#include "entry_writer.h"

#include <time.h>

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
// offset; an unconvertible time is left out.
static void SetEntryTime(HANDLE file, int64_t localTime)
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

// Creates path; false with the failure in result.
static bool CreateOutput(const wchar_t* path, DWORD attributes, HANDLE& file, EntryWriteResult& result)
{
    file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        return true;
    result.failure = EntryWriteResult::kCreate;
    result.windowsError = GetLastError();
    return false;
}

// Writes n bytes; after a failure the file is closed and deleted.
static bool WriteOutput(HANDLE file, const wchar_t* path, const void* data, size_t n, EntryWriteResult& result)
{
    if (WriteAll(file, data, static_cast<DWORD>(n))) {
        result.written += n;
        return true;
    }
    result.failure = EntryWriteResult::kWrite;
    result.windowsError = GetLastError();
    CloseHandle(file);
    DeleteFileW(path);
    return false;
}

static void FinishOutput(HANDLE file, const wchar_t* path, const ZipEntryInfo& info, DWORD attributes)
{
    SetEntryTime(file, info.modificationTime);
    CloseHandle(file);
    SetFileAttributesW(path, attributes);
}

EntryWriteResult WriteOpenEntry(ZipReader& archive, const ZipEntryInfo& info, const wchar_t* path,
                                DWORD attributes, ChunkObserver* observer)
{
    EntryWriteResult result;
    HANDLE file;
    if (!CreateOutput(path, attributes, file, result))
        return result;
    char chunk[2048];
    try {
        for (size_t n; (n = archive.ReadFile(chunk, sizeof chunk)) > 0;) {
            if (observer && !observer->BeforeChunk(result.written)) {
                result.failure = EntryWriteResult::kStopped;
                CloseHandle(file);
                DeleteFileW(path);
                return result;
            }
            if (!WriteOutput(file, path, chunk, n, result))
                return result;
        }
    } catch (const ZipError& error) {
        result.failure = EntryWriteResult::kArchive;
        result.zipCode = error.Code();
        CloseHandle(file);
        return result;
    }
    FinishOutput(file, path, info, attributes);
    return result;
}

EntryWriteResult WriteEntryData(const ZipEntryInfo& info, const void* data, size_t size,
                                const wchar_t* path, DWORD attributes)
{
    EntryWriteResult result;
    HANDLE file;
    if (CreateOutput(path, attributes, file, result) && WriteOutput(file, path, data, size, result))
        FinishOutput(file, path, info, attributes);
    return result;
}
