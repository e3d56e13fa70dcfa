// The compression methods the kit knows, one row each: its name in the code, its ZIP number, the
// name mksfx gives it (--method, the listing), and its decoders: whole, and in pieces on threads
// (nullptr: none). What a build decodes (ZIP_DECODE_<NAME>, which a stub variant sets to 0 to leave
// a decoder out), the variants' method lists (app/CMakeLists.txt reads these rows), the names
// mksfx prints and the methods it writes all come from here: a new method is a row and a decoder
// file.
#pragma once

#include <cstdint>

#define ZIP_METHODS(M)                                                                                       \
    M(STORED, 0, "store", nullptr, nullptr)                                                                  \
    M(DEFLATE, 8, "deflate", NewInflateDecoder, nullptr)                                                     \
    M(DEFLATE64, 9, "deflate64", NewDeflate64Decoder, nullptr)                                               \
    M(BZIP2, 12, "bzip2", NewBzip2Decoder, NewBzip2PieceDecoder)                                             \
    M(LZMA, 14, "lzma", NewLzmaDecoder, nullptr)                                                             \
    M(ZSTD, 93, "zstd", NewZstdDecoder, NewZstdPieceDecoder)                                                 \
    M(XZ, 95, "xz", NewXzDecoder, NewXzPieceDecoder)

struct ZipMethodRow {
    uint16_t number;
    const char* name;
};

inline constexpr ZipMethodRow kZipMethods[] = {
#define ZIP_METHOD_NAME(id, number, name, whole, pieces) {number, name},
    ZIP_METHODS(ZIP_METHOD_NAME)
#undef ZIP_METHOD_NAME
};

// The name of method `number` in kZipMethods; null for a method the kit does not know.
inline const char* ZipMethodName(uint16_t number)
{
    for (const ZipMethodRow& method : kZipMethods)
        if (method.number == number)
            return method.name;
    return nullptr;
}

// Whether this build decodes the method (ZipEntryInfo::method). ZipReader::OpenFile refuses
// entries of the others.
bool ZipMethodSupported(uint16_t method);

// Makes the tables that this build's decoders would make at first use (the CRC-32's, zlib's fixed
// codes, liblzma's checks), so that every thread afterwards only reads them.
void ZipMakeSharedTables();
