// The temporary copies of the options file and the banner picture, in a folder of this run's
// own inside the temporary folder: runs started together never share one. The folder goes,
// with every copy in it, when the process ends.
#pragma once

#include <cstdint>

#include "../zip/zip_reader.h"

// The path of the copy called name in the run's folder (made on the first call), in path of
// capacity size; false when no such path fits. Throws ZipError with a C runtime error number when
// the folder cannot be made.
bool TemporaryCopyPath(const char* name, char* path, unsigned size);

// Writes entry index (not open yet) to path, a TemporaryCopyPath, with the entry's time and its
// attributes less read-only; nothing for an entry the kit cannot open. Throws ZipError: the
// kit's, or a C runtime error number when the file cannot be created or written.
void WriteTemporaryCopy(ZipReader& archive, uint64_t index, const char* path);
