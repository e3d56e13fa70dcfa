// Moves a ZIP archive within a file: finds where the archive proper begins (stripping any bytes
// in front of it) and rewrites every stored offset for a new start, Zip64 records included.
#pragma once

#include <cstdint>
#include <vector>

#include "../../zip/reader/records.h"

class ZipRelocation {
public:
    // Reads the end records and the central directory of `file`; throws ToolError saying why
    // when it holds no ZIP archive that can be moved.
    void Load(ZipFile& file);

    // Where the archive's first record lies in the input; everything before it is dropped.
    uint64_t ArchiveStart() const { return archiveStart_; }
    // Where the central directory begins in the input: the bytes from ArchiveStart() up to here
    // are copied unchanged, and Relocated() replaces everything from here to the end record's
    // comment; bytes after that are dropped.
    uint64_t DirectoryStart() const { return directoryStart_; }
    // The central directory and end records with every offset counted from a file in which the
    // archive begins at `newStart`. Throws ToolError when an offset outgrows its 32-bit field.
    std::vector<uint8_t> Relocated(uint64_t newStart) const;

private:
    std::vector<uint8_t> tail_;     // the input from the central directory to its end
    std::vector<ZipField> fields_;  // every stored offset, all inside tail_
    uint64_t directoryStart_ = 0;
    uint64_t archiveStart_ = 0;
    uint64_t prefix_ = 0;  // bytes in front of the archive that the offsets do not count
};
