// Writing one archive entry's data to a file: creation, time stamp, attributes.
#pragma once

#include <windows.h>

#include <cstdint>

#include "../zip/zip_reader.h"

// Writes all n bytes; a nearly full disk takes part of a write and reports no error, so the rest
// is written again until the disk gives its reason. False with the last error set.
bool WriteAll(HANDLE file, const void* data, DWORD n);
// Sets the creation, last-access and last-write times to a local calendar time (seconds since
// 1970) turned into UTC with the time zone's present offset; an unconvertible time is left out.
void SetEntryTime(HANDLE file, int64_t localTime);
// Extracts entry index (not open yet) to folder (trailing separators dropped) + '\' + newName,
// creating missing folders; the file gets the entry's time and attributes, less read-only. Throws ZipError,
// with a C runtime error number when the file cannot be created or written.
void ExtractEntryTo(ZipReader& archive, uint64_t index, const char* folder, const char* newName);
