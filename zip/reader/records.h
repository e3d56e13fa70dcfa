// Where an archive's records lie in its file: the end records, the central headers and every
// offset they store. The directory reader finds its way with these; a tool that moves an archive
// learns from them each field it must rewrite. Errors are thrown as ZipError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hooks.h"

// A little-endian number in a record: where it lies, its width (4 or 8 bytes) and its value.
struct ZipField {
    uint64_t position = 0;
    int width = 0;
    uint64_t value = 0;
};

// The end records and what they say; positions count from the start of the file.
struct ZipEndRecords {
    uint64_t fileEnd = 0;  // where the archive's part of the file ends: its size, or the
                           // start of a signed program's certificate table
    uint64_t end = 0;      // the classic end record
    bool zip64 = false;    // whether a Zip64 end record and its locator precede it
    uint64_t zip64End = 0;
    uint64_t zip64Locator = 0;
    uint64_t prefix = 0;  // bytes in front of the archive that its offsets do not count
    uint64_t count = 0;   // central headers
    uint64_t directoryStart = 0;
    uint64_t directorySize = 0;
};

// Finds the last end record within the 65,557 bytes before fileEnd and the Zip64 records it
// defers to. Throws ZipError: 120 no end record, 121 Zip64 end record missing, 101 damaged,
// 103 spanned archive, 5 read failure.
ZipEndRecords FindZipEndRecords(ZipFile& file);

// The central headers of the directory an end record describes, handed out one by one.
class ZipCentralHeaders {
public:
    // Reads the directory. Throws ZipError: 101 when it cannot hold end.count headers, 5 read
    // failure.
    ZipCentralHeaders(ZipFile& file, const ZipEndRecords& end);
    // The next header, wholly inside the directory, or nullptr after end.count of them. Throws
    // ZipError(kZipBadFile) when a header is missing or overruns, or when one more follows the last.
    const uint8_t* Next();
    // Where a header that Next() gave lies in the file.
    uint64_t PositionOf(const uint8_t* header) const { return start_ + uint64_t(header - bytes_.data()); }

private:
    std::vector<uint8_t> bytes_;
    uint64_t start_;
    uint64_t left_;
    size_t pos_ = 0;
};

// The fields of a central header that Zip64 widens, positions counting from the header: each
// its 32-bit field or, when that holds all ones, the next value of the Zip64 extra field.
struct ZipWideFields {
    ZipField uncompressedSize, compressedSize, localHeaderOffset;
};

// `header` is one that ZipCentralHeaders gave. Throws ZipError(kZipBadFile) when a value the header
// defers to Zip64 is missing.
ZipWideFields ReadZipWideFields(const uint8_t* header);

// Every offset an archive stores; positions count from the start of the file.
struct ZipOffsets {
    ZipEndRecords end;
    std::vector<ZipField> localHeaders;  // each central header's, in directory order
    // The Zip64 end record's directory offset and the locator's offset of that record, then the
    // classic end record's directory offset unless it defers to Zip64 (all ones).
    std::vector<ZipField> endRecords;
};

// Throws as FindZipEndRecords and ZipCentralHeaders do.
ZipOffsets ReadZipOffsets(ZipFile& file);
