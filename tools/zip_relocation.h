// Moves a ZIP archive within a file: finds where the archive proper begins (stripping any bytes
// in front of it) and rewrites every stored offset for a new start, Zip64 records included.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Reads exactly n bytes at offset of the input; false on any shortfall.
using ReadAtFunction = std::function<bool(uint64_t offset, void* buffer, size_t n)>;

class ZipRelocation {
public:
    // Reads the end records and the central directory of an input of `size` bytes. False, with
    // the reason in `error`, when it holds no ZIP archive that can be moved.
    bool Load(const ReadAtFunction& readAt, uint64_t size, std::string* error);

    // Where the archive's first record lies in the input; everything before it is dropped.
    uint64_t ArchiveStart() const { return archiveStart_; }
    // Where the central directory begins in the input: the bytes from ArchiveStart() up to here
    // are copied unchanged, and Relocated() replaces everything from here to the end.
    uint64_t DirectoryStart() const { return directoryStart_; }
    // The central directory and end records with every offset counted from a file in which the
    // archive begins at `newStart`. False when an offset outgrows its 32-bit field.
    bool Relocated(uint64_t newStart, std::vector<uint8_t>* out, std::string* error) const;

private:
    struct Field {
        size_t position;     // in tail_
        int width;           // 4 or 8 bytes
    };
    bool ReadDirectory(std::string* error);

    std::vector<uint8_t> tail_;   // the input from the central directory to its end
    std::vector<Field> offsets_;  // every stored offset inside tail_
    uint64_t directoryStart_ = 0;
    uint64_t archiveStart_ = 0;
    uint64_t directorySize_ = 0;
    uint64_t entryCount_ = 0;
    int64_t bias_ = 0;            // input position minus stored offset
};
