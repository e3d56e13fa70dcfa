// ZipEntryInfo: what the kit tells of one entry.
#pragma once

#include <cstdint>
#include <string>

// Encryption methods as ZipEntryInfo reports them.
enum ZipEncryption : uint8_t {
    kEncPkware = 0,  // traditional PKWARE
    kEncAes128 = 1,
    kEncAes192 = 2,
    kEncAes256 = 3,
    kEncNone = 255,
};

// Which rule gave an entry its name.
enum ZipNameRule : uint8_t {
    kNameAsStored,     // taken as UTF-8: made on a host that is neither MS-DOS nor Windows
    kNameUtf8Flag,     // the UTF-8 flag (general purpose bit 11)
    kNameUnicodePath,  // Info-ZIP's Unicode Path extra field
    kNameUtf8Bytes,    // no mark, but valid UTF-8 beyond ASCII, which OEM text practically never is
    kNameOem,          // the OEM code page (437 in the native tools)
};

// modificationTime of an entry whose MS-DOS date is no date: its file keeps the time it is
// written at.
constexpr int64_t kZipNoTime = INT64_MIN;

struct ZipEntryInfo {
    std::string name;  // UTF-8, U+FFFD for invalid bytes, every '/' turned into '\'
    uint8_t nameRule = kNameAsStored;
    // A folder's sizes are 0, and an entry whose sizes are both 0 is stored, not encrypted and
    // has the CRC-32 0, whatever the archive claims: nothing of theirs is read.
    uint64_t uncompressedSize = 0;
    uint64_t compressedSize = 0;  // as stored, encryption overhead included
    uint16_t method = 0;          // the real compression method (AES's 99 resolved)
    uint8_t encryption = kEncNone;
    bool isFolder = false;
    uint32_t attributes = 0;  // Windows file attributes
    // Seconds since 1970: the exact modification time when timesExact, else the MS-DOS date and
    // time read as local time, or kZipNoTime.
    int64_t modificationTime = 0;
    // From the central directory's NTFS extra field (all three), else its extended timestamp
    // (the modification time): FILETIMEs, 100 ns units since 1601-01-01 UTC, 0 when not stored.
    bool timesExact = false;
    uint64_t modifiedUtc = 0, accessedUtc = 0, createdUtc = 0;
    uint32_t crc32 = 0;
    uint16_t dosTime = 0, dosDate = 0;
    uint16_t flags = 0;              // general purpose bits
    uint16_t madeBy = 0;             // version made by (host system in the high byte)
    uint64_t localHeaderOffset = 0;  // absolute position in the file
};
