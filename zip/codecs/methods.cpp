// The compression methods this build decodes. A stub variant compiles this file again with
// ZIP_DECODE_<METHOD>=0 for each method it leaves out, so that the decoder is not linked in.
#include "codec.h"
#include "entry_info.h"
#include "format.h"
#include "methods.h"

using namespace zipfmt;

#ifndef ZIP_DECODE_DEFLATE64
#define ZIP_DECODE_DEFLATE64 1
#endif
#ifndef ZIP_DECODE_BZIP2
#define ZIP_DECODE_BZIP2 1
#endif
#ifndef ZIP_DECODE_LZMA
#define ZIP_DECODE_LZMA 1
#endif
#ifndef ZIP_DECODE_XZ
#define ZIP_DECODE_XZ 1
#endif
#ifndef ZIP_DECODE_ZSTD
#define ZIP_DECODE_ZSTD 1
#endif
// 0 leaves the decoders in pieces out: every entry decodes on its reader's thread.
#ifndef ZIP_DECODE_PIECES
#define ZIP_DECODE_PIECES 1
#endif

#if ZIP_DECODE_LZMA || ZIP_DECODE_XZ
#include <lzma.h>
#endif

bool ZipMethodSupported(uint16_t method)
{
    switch (method) {
    case kMethodStored:
    case kMethodDeflate:
        return true;
    case kMethodDeflate64:
        return ZIP_DECODE_DEFLATE64;
    case kMethodBzip2:
        return ZIP_DECODE_BZIP2;
    case kMethodLzma:
        return ZIP_DECODE_LZMA;
    case kMethodXz:
        return ZIP_DECODE_XZ;
    case kMethodZstd:
        return ZIP_DECODE_ZSTD;
    default:
        return false;
    }
}

std::unique_ptr<ZipDecoder> NewZipDecoder(const ZipEntryInfo& info, ZipFile* plain, uint64_t dataPos)
{
    if (!ZIP_DECODE_PIECES)
        plain = nullptr;
    switch (info.method) {
    case kMethodDeflate:
        return NewInflateDecoder();
#if ZIP_DECODE_DEFLATE64
    case kMethodDeflate64:
        return NewDeflate64Decoder();
#endif
#if ZIP_DECODE_BZIP2
    case kMethodBzip2:
        return plain ? NewBzip2PieceDecoder(*plain, dataPos, info.compressedSize) : NewBzip2Decoder();
#endif
#if ZIP_DECODE_LZMA
    case kMethodLzma:
        return NewLzmaDecoder(info.uncompressedSize, info.flags & kFlagLzmaEndMarker);
#endif
#if ZIP_DECODE_XZ
    case kMethodXz:
        return plain ? NewXzPieceDecoder(*plain, dataPos, info.compressedSize) : NewXzDecoder();
#endif
#if ZIP_DECODE_ZSTD
    case kMethodZstd:
        return plain ? NewZstdPieceDecoder(*plain, dataPos, info.compressedSize) : NewZstdDecoder();
#endif
    default:
        return nullptr;
    }
}

void ZipMakeSharedTables()
{
    ZipCrcTable();
    static const uint8_t kEmptyFixedBlock[] = {0x03, 0x00};
    const uint8_t* in = kEmptyFixedBlock;
    size_t inLen = sizeof kEmptyFixedBlock;
    uint8_t out;
    bool ended = false;
    NewInflateDecoder()->Decode(in, inLen, &out, sizeof out, &ended);
#if ZIP_DECODE_LZMA || ZIP_DECODE_XZ
    lzma_crc32(nullptr, 0, 0);
    lzma_crc64(nullptr, 0, 0);
#endif
}
