// Entries handled on several threads, each with a ZipReader of its own over the archive.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zip_reader.h"

// Calls work(reader, index) for every index in `indices` on up to `threads` threads (one runs
// them in order on the calling thread). After an exception no further entries are begun; the
// first exception is rethrown once every thread has ended.
void ForEachEntry(const std::string& archive, const std::vector<uint64_t>& indices, unsigned threads,
                  const std::function<void(ZipReader&, uint64_t)>& work);

// The threads worth using for entries: one per processor, at most 8 (each reader holds up to 64 MB
// of whole-entry buffers, all readers together 128 MB).
unsigned EntryThreads();
