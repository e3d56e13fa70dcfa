// The compression methods the kit knows, and which of them this build decodes.
#pragma once

#include <cstdint>

// Whether the kit decompresses this method (ZipEntryInfo::method): stored, Deflate, Deflate64,
// bzip2, LZMA, Zstandard and XZ, less those a stub variant leaves out. ZipReader::OpenFile
// refuses entries of other methods.
bool ZipMethodSupported(uint16_t method);

// Makes the tables that this build's decoders would make at first use (the CRC-32's, zlib's fixed
// codes, liblzma's checks), so that every thread afterwards only reads them.
void ZipMakeSharedTables();
