// A liblzma stream behind a ZipDecoder: what the LZMA and XZ decoders share.
#pragma once

#include <climits>
#include <lzma.h>

#include "zip_error.h"

// Enough for every preset of xz and 7-Zip (xz -9 needs 65 MiB); a larger dictionary is refused
// (706) rather than reserved whatever an archive claims.
constexpr uint64_t kLzmaDictionaryMax = uint64_t(256) << 20;
// What liblzma holds for such a dictionary: it and the coders' state (some 64 KB with any
// filters). XZ's next dictionary size, 384 MiB, is past it.
constexpr uint64_t kLiblzmaMemoryLimit = kLzmaDictionaryMax + (uint64_t(1) << 20);

class LiblzmaStream {
public:
    LiblzmaStream() = default;
    LiblzmaStream(const LiblzmaStream&) = delete;
    LiblzmaStream& operator=(const LiblzmaStream&) = delete;
    ~LiblzmaStream() { lzma_end(&stream_); }

    lzma_stream* Get() { return &stream_; }
    bool Started() const { return started_; }
    // Takes the result of the decoder's initialisation on Get().
    void Start(lzma_ret result)
    {
        if (result != LZMA_OK)
            throw ZipError(kZipLzma + result);
        started_ = true;
    }

    // As ZipDecoder::Decode.
    size_t Decode(const uint8_t*& in, size_t& inLen, uint8_t* out, size_t outLen, bool* ended)
    {
        stream_.next_in = in;
        stream_.avail_in = inLen;
        stream_.next_out = out;
        stream_.avail_out = outLen;
        lzma_ret result = lzma_code(&stream_, LZMA_RUN);
        size_t used = inLen - stream_.avail_in;
        in += used;
        inLen -= used;
        if (result == LZMA_STREAM_END)
            *ended = true;
        // LZMA_BUF_ERROR only says no progress was possible; the caller decides if that is damage.
        else if (result != LZMA_OK && result != LZMA_BUF_ERROR)
            throw ZipError(kZipLzma + result);
        return outLen - stream_.avail_out;
    }

private:
    lzma_stream stream_ = LZMA_STREAM_INIT;
    bool started_ = false;
};
