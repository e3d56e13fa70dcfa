// Writing the open entry of an archive to a file, with its time stamp and attributes: the one
// writer behind the extraction loop and the temporary copies, which react to failures each in
// their own way.
#pragma once

#include <windows.h>

#include <cstdint>

#include "../zip/reader/zip_reader.h"

// What went wrong, if anything.
struct EntryWriteResult {
    enum Failure { kNone, kCreate, kWrite, kArchive, kStopped };
    Failure failure = kNone;
    DWORD windowsError = 0;    // kCreate, kWrite: GetLastError() of the failed call
    ZipError archiveError{0};  // kArchive: what the kit raised, to be thrown again
    uint64_t written = 0;      // bytes written to the file
};

// Told the bytes of the entry written so far before each chunk; false stops the writing.
class ChunkObserver {
public:
    virtual bool BeforeChunk(uint64_t written) = 0;
    // Asked before an existing file is replaced; false leaves it as it is and stops (kStopped).
    virtual bool MayReplace() { return true; }

protected:
    ~ChunkObserver() = default;
};

// The bytes written in one WriteFile call.
constexpr size_t kEntryChunkSize = 256 * 1024;

// Writes the entry open in archive (info is its information) to path, created with attributes
// (an existing file is replaced only once observer->MayReplace() agrees), in chunks of up to
// kEntryChunkSize through chunk (each writing thread has its own), then stamps the entry's time as
// creation, last-access and last-write time and sets exactly attributes through the handle, and
// closes the file. The entry stays open. The file is not created after kCreate and deleted after
// kWrite, kStopped and kArchive (left as it was when MayReplace() says no). observer may be null.
EntryWriteResult WriteOpenEntry(ZipReader& archive, const ZipEntryInfo& info, const wchar_t* path,
                                DWORD attributes, ChunkObserver* observer, char* chunk);
// The same for data already in memory in place of the entry's (never kArchive).
EntryWriteResult WriteEntryData(const ZipEntryInfo& info, const void* data, size_t size, const wchar_t* path,
                                DWORD attributes);
// Removes a file the writer made, read-only or not: the loop calls it when closing the
// entry finds the data damaged (CRC-32, AES code).
void DeleteOutput(const wchar_t* path);
