// A folder of this run's own inside the temporary folder, for the copy of the banner picture
// and, with Cleanup, the extracted files: runs started together never share
// one. The folder goes, with everything in it, when the process ends.
#pragma once

#include <wchar.h>

#include <string>

#include "../zip/reader/zip_reader.h"

// The path of the copy called name (UTF-8) in the run's folder (made on the first call), in path
// of capacity size units; false when no such path fits. Throws ZipError with a C runtime error
// number when the folder cannot be made.
bool TemporaryCopyPath(const char* name, wchar_t* path, unsigned size);

// The folder (UTF-8, ending in a backslash) in the run's folder that a Cleanup run extracts into,
// made here, in path of capacity size bytes; false when no such path fits. Throws as
// TemporaryCopyPath does.
bool MakeCleanupDestination(char* path, unsigned size);

// Writes an entry's bytes, read already, to path, a TemporaryCopyPath, with the entry's time and
// its attributes less read-only. Throws ZipError with a C runtime error number when the file
// cannot be created or written.
void WriteTemporaryFile(const ZipEntryInfo& info, const std::string& bytes, const wchar_t* path);
