// Reading the central directory of an archive that may sit behind other data.
#pragma once

#include <cstdint>
#include <vector>

#include "entry_info.h"
#include "hooks.h"

struct ZipEntry {
    ZipEntryInfo info;
    uint16_t storedMethod = 0;  // 99 for WinZip AES, info.method holds the real one
    uint16_t aesVersion = 0;    // 1 (AE-1) or 2 (AE-2) for WinZip AES entries
    // Where the next entry's local header or the central directory begins: the entry's header,
    // name, extra field and data must end there. An entry sharing its header with another one
    // gets its own header position, so that nothing of it fits.
    uint64_t dataLimit = 0;
};

struct ZipDirectory {
    uint64_t prefixSize = 0;
    std::vector<ZipEntry> entries;  // ordered by local header position
};

// Throws ZipError: 120 no end record, 121 Zip64 end record missing, 101 damaged directory,
// 103 spanned archive, 5 read failure.
ZipDirectory ReadZipDirectory(ZipFile& file);
