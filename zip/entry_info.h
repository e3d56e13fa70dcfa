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

struct ZipEntryInfo {
    std::string name;  // UTF-8, U+FFFD for invalid bytes, every '/' turned into '\'
    uint64_t uncompressedSize = 0;
    uint64_t compressedSize = 0;  // as stored, encryption overhead included
    uint16_t method = 0;          // the real compression method (AES's 99 resolved)
    uint8_t encryption = kEncNone;
    bool isFolder = false;
    uint32_t attributes = 0;       // Windows file attributes
    int64_t modificationTime = 0;  // seconds since 1970, from the DOS date and time read as local time
    uint32_t crc32 = 0;
    uint16_t dosTime = 0, dosDate = 0;
    uint16_t flags = 0;              // general purpose bits
    uint16_t madeBy = 0;             // version made by (host system in the high byte)
    uint64_t localHeaderOffset = 0;  // absolute position in the file
};
