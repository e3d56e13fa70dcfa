// The compression methods this build decodes, by the rows of methods.h. Every build defines
// ZIP_DECODE_<NAME> for each row, ZIP_DECODE_PIECES and ZIP_DECODE_ONE_CALL, 1 or 0
// (cmake/zip-methods.cmake); a stub
// variant compiles this file again with 0 for what it leaves out, which is then not linked in.
#include <type_traits>

#include "codec.h"
#include "entry_info.h"
#include "format.h"
#include "methods.h"

using namespace zipfmt;

#if ZIP_DECODE_LZMA || ZIP_DECODE_XZ
#include <lzma.h>
#endif

namespace {

// A row's decoder, given the entry where it needs it; null for stored data.
template <auto make> std::unique_ptr<ZipDecoder> ForEntry(const ZipEntryInfo& info)
{
    if constexpr (std::is_invocable_v<decltype(make), const ZipEntryInfo&>)
        return make(info);
    else if constexpr (std::is_invocable_v<decltype(make)>)
        return make();
    else
        return nullptr;
}

// In pieces when the row has them and the data can be read again.
template <auto pieces>
std::unique_ptr<ZipDecoder> InPieces(const ZipEntryInfo& info, ZipFile* plain, uint64_t dataPos)
{
    if constexpr (ZIP_DECODE_PIECES && !std::is_null_pointer_v<decltype(pieces)>) {
        if (plain)
            return pieces(*plain, dataPos, info.compressedSize);
    }
    return nullptr;
}

}  // namespace

// Each row a case; a left-out method's decoders are named only in discarded statements, so they
// are not linked in.
bool ZipMethodSupported(uint16_t method)
{
    switch (method) {
#define ZIP_SUPPORTED_CASE(id, number, name, whole, pieces)                                                  \
    case number:                                                                                             \
        return ZIP_DECODE_##id;
        ZIP_METHODS(ZIP_SUPPORTED_CASE)
#undef ZIP_SUPPORTED_CASE
    }
    return false;
}

std::unique_ptr<ZipDecoder> NewZipDecoder(const ZipEntryInfo& info, ZipFile* plain, uint64_t dataPos)
{
    switch (info.method) {
#define ZIP_DECODER_CASE(id, number, name, whole, pieces)                                                    \
    case number:                                                                                             \
        if constexpr (ZIP_DECODE_##id) {                                                                     \
            if (std::unique_ptr<ZipDecoder> split = InPieces<pieces>(info, plain, dataPos))                  \
                return split;                                                                                \
            return ForEntry<whole>(info);                                                                    \
        }                                                                                                    \
        break;
        ZIP_METHODS(ZIP_DECODER_CASE)
#undef ZIP_DECODER_CASE
    }
    return nullptr;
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

std::unique_ptr<ZipWholeInflater> NewZipWholeInflater()
{
    if constexpr (ZIP_DECODE_ONE_CALL)
        return NewLibdeflateInflater();
    return nullptr;
}
