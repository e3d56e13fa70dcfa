// Shared helpers of the kit's tests: fixture paths, source files, reading whole entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zip_reader.h"

using Bytes = std::vector<uint8_t>;

// Path of a file made by make_fixtures.py (the folder comes from --fixtures=DIR).
std::string Fixture(const std::string& name);
// A file of the fixtures' src/ folder; `name` uses '/' or '\'.
Bytes SourceFile(const std::string& name);
// Modification time of a src/ file, seconds since 1970.
int64_t SourceTime(const std::string& name);
// The whole entry, read in 2048-byte chunks and closed.
Bytes ReadEntry(ZipReader& reader, uint64_t index);
// Index of the entry named `name`, failing the test when absent.
uint64_t IndexOf(const ZipReader& reader, const char* name);

// Puts hooks in place for one test and restores the previous ones afterwards.
class ScopedHooks {
public:
    explicit ScopedHooks(const ZipHooks& hooks) : saved_(GetZipHooks()) { SetZipHooks(hooks); }
    ~ScopedHooks() { SetZipHooks(saved_); }

private:
    ZipHooks saved_;
};
