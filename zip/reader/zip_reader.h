// ZipReader: reads a ZIP archive, possibly appended to other data (a program image), in place.
// Errors are thrown as ZipError; operations that merely cannot do what is asked answer false
// or kZipNoEntry instead.
//
// Threads. SetZipHooks comes first, once, and the first Open of the program before any other
// thread uses the kit: it makes the tables that every decoder shares. After that, readers may
// be used on several threads at once, each by one thread at a time: a thread owns its reader,
// the entry open in it and its password, and may share only an open reader's entries through
// OpenShared, which reads them and leaves them as they are. The crypto hooks, the tables and the
// hooks themselves are shared (the hooks must stay as set, SetZipPieceThreads aside, which the
// program calls between extractions). An entry decoded in pieces (SetZipPieceThreads) runs
// threads of its own, which end when it is closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "entry_info.h"
#include "hooks.h"
#include "methods.h"
#include "zip_error.h"

constexpr uint64_t kZipNoEntry = ~uint64_t(0);

class ZipReader {
public:
    ZipReader();
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Opens the archive read-only and indexes its entries by the position of their data.
    // Throws ZipError (120, 101, 121, or a C runtime error number).
    void Open(const char* path);
    // The same over a file already opened (in memory for tests and fuzzing).
    void Open(std::unique_ptr<ZipFile> file);
    // Opens the archive that `other` opened by name through a file of its own, sharing other's
    // entries: each reader then reads entries on a thread of its own. other stays open meanwhile.
    void OpenShared(const ZipReader& other);
    bool IsOpen() const;
    // Releases the entries, clears the password and closes the file.
    void Close();

    uint64_t GetCount() const;
    // index < GetCount(); valid until Close().
    const ZipEntryInfo& GetEntryInfo(uint64_t index) const;
    // The entry whose whole name equals `name` ignoring ASCII case, or kZipNoEntry.
    uint64_t FindFile(const char* name) const;
    // The password for entries opened from now on; empty means none.
    void SetPassword(const char* password);

    // Prepares an entry for reading. False (nothing opened) for an unsupported method or when an
    // entry is already open. Throws 101 for a missing or mismatching local header, 113 for a
    // missing or wrong password.
    bool OpenFile(uint64_t index);
    // Up to n decompressed bytes; 0 at the end of the entry. Never more in all than its size.
    size_t ReadFile(void* buffer, size_t n);
    // Ends the open entry: CRC-32 checked when all was read (102), the AES code always (123).
    void CloseFile();
    // The whole of entry `index` in bytes, opened, read and closed as above; false when it does
    // not open. The caller bounds its size (GetEntryInfo) first.
    bool ReadWholeFile(uint64_t index, std::string& bytes);

    // Bytes in front of the archive (the program image); valid while open.
    uint64_t PrefixSize() const;

private:
    struct State;
    const struct ZipDirectory& Entries() const;
    std::unique_ptr<State> state_;
};
