// A folder of this run's own inside the temporary folder, for the copies of the options file and
// the banner picture and, with Cleanup, the extracted files: runs started together never share
// one. The folder goes, with everything in it, when the process ends.
#pragma once

#include <wchar.h>

#include <cstdint>

#include "../zip/reader/zip_reader.h"

// The path of the copy called name (UTF-8) in the run's folder (made on the first call), in path
// of capacity size units; false when no such path fits. Throws ZipError with a C runtime error
// number when the folder cannot be made.
bool TemporaryCopyPath(const char* name, wchar_t* path, unsigned size);

// The folder (UTF-8, ending in a backslash) in the run's folder that a Cleanup run extracts into,
// made here, in path of capacity size bytes; false when no such path fits. Throws as
// TemporaryCopyPath does.
bool MakeCleanupDestination(char* path, unsigned size);

// Writes entry index (not open yet) to path, a TemporaryCopyPath, with the entry's time and its
// attributes less read-only; nothing for an entry the kit cannot open. Throws ZipError: the
// kit's, or a C runtime error number when the file cannot be created or written.
void WriteTemporaryCopy(ZipReader& archive, uint64_t index, const wchar_t* path);
// The same for a text entry, written as UTF-16 with its byte-order mark, which the platform's
// profile reading takes whatever the code page: the entry is read as UTF-16 when it starts with
// that mark, as UTF-8 when it starts with UTF-8's mark or is valid UTF-8, and otherwise in the
// ANSI code page, as older tools write it.
void WriteTemporaryText(ZipReader& archive, uint64_t index, const wchar_t* path);
