// Zstandard (method 93) through zstd's streaming decompressor. Frames whose window passes
// zstd's default limit (128 MiB; the zstd tool writes larger ones only with --long) are
// refused.
#include <zstd.h>
#include <zstd_errors.h>

#include "codec.h"
#include "zip_error.h"

namespace {

int ZstdCondition(size_t result)
{
    switch (ZSTD_getErrorCode(result)) {
    case ZSTD_error_prefix_unknown:
    case ZSTD_error_version_unsupported:
    case ZSTD_error_frameParameter_unsupported:
        return kZipZstdFormat;
    case ZSTD_error_frameParameter_windowTooLarge:
        return kZipZstdWindow;
    case ZSTD_error_checksum_wrong:
        return kZipZstdChecksum;
    case ZSTD_error_memory_allocation:
        return kZipZstdMemory;
    case ZSTD_error_dictionary_wrong:
        return kZipZstdDictionary;
    default:
        return kZipZstdData;
    }
}

class ZstdDecoder : public ZipDecoder {
public:
    ZstdDecoder() : context_(ZSTD_createDStream())
    {
        if (!context_)
            throw ZipError(kZipZstdMemory);
    }
    ~ZstdDecoder() override { ZSTD_freeDStream(context_); }

    size_t Decode(const uint8_t*& in, size_t& inLen, uint8_t* out, size_t outLen, bool* ended) override
    {
        ZSTD_inBuffer input = {in, inLen, 0};
        ZSTD_outBuffer output = {out, outLen, 0};
        size_t result = ZSTD_decompressStream(context_, &output, &input);
        if (ZSTD_isError(result))
            throw ZipError(ZstdCondition(result));
        in += input.pos;
        inLen -= input.pos;
        // A frame's end is not the entry's: frames may follow (mksfx cuts large entries so).
        // The entry ends at its size, or as damaged data where its data run out before.
        (void)ended;
        return output.pos;
    }

private:
    ZSTD_DStream* context_;
};

}  // namespace

std::unique_ptr<ZipDecoder> NewZstdDecoder()
{
    return std::unique_ptr<ZipDecoder>(new ZstdDecoder);
}
