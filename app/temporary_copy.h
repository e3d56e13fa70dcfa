// The temporary copies of the options file and the banner picture.
#pragma once

#include <cstdint>

#include "../zip/zip_reader.h"

// Writes entry index (not open yet) to path, creating missing folders, with the entry's time and
// its attributes less read-only; nothing for an entry the kit cannot open. Throws ZipError: the
// kit's, or a C runtime error number when the file cannot be created or written.
void WriteTemporaryCopy(ZipReader& archive, uint64_t index, const char* path);
