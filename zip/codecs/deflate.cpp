// Deflate (method 8): zlib's raw inflate with a 32 KB window.
#include <climits>
#include <zlib.h>

#include "codec.h"
#include "zip_error.h"

namespace {

// Turns a zlib result other than success into the condition a ZipError carries; a code not listed
// counts as damaged data.
int ZlibCondition(int result)
{
    switch (result) {
    case Z_STREAM_ERROR:
        return kZipZlibStream;
    case Z_MEM_ERROR:
        return kZipNoMemory;
    case Z_BUF_ERROR:
        return kZipZlibBuffer;
    case Z_VERSION_ERROR:
        return kZipZlibVersion;
    default:
        return kZipZlibData;  // Z_DATA_ERROR, Z_NEED_DICT
    }
}

class InflateDecoder : public ZipDecoder {
public:
    InflateDecoder()
    {
        // Negative window bits make zlib expect bare Deflate, with no zlib header before it and no
        // checksum after it.
        int result = inflateInit2(&stream_, -MAX_WBITS);
        if (result != Z_OK)
            throw ZipError(ZlibCondition(result));
    }
    ~InflateDecoder() override { inflateEnd(&stream_); }

    size_t Decode(const uint8_t*& in, size_t& inLen, uint8_t* out, size_t outLen, bool* ended) override
    {
        stream_.next_in = const_cast<Bytef*>(in);
        // zlib counts in uInt, so a longer buffer is offered only in part; in and inLen move by
        // what was used, and a further call can offer the rest.
        stream_.avail_in = uInt(inLen > UINT_MAX ? UINT_MAX : inLen);
        stream_.next_out = out;
        stream_.avail_out = uInt(outLen > UINT_MAX ? UINT_MAX : outLen);
        uInt outStart = stream_.avail_out;
        uInt inStart = stream_.avail_in;
        int result = inflate(&stream_, Z_NO_FLUSH);
        size_t used = inStart - stream_.avail_in;
        in += used;
        inLen -= used;
        if (result == Z_STREAM_END)
            *ended = true;
        // Z_BUF_ERROR only says no progress was possible; the caller decides if that is damage.
        else if (result != Z_OK && result != Z_BUF_ERROR)
            throw ZipError(ZlibCondition(result));
        return outStart - stream_.avail_out;
    }

private:
    // Zeroed before inflateInit2 reads it: null allocator fields select zlib's own.
    z_stream stream_ = {};
};

}  // namespace

std::unique_ptr<ZipDecoder> NewInflateDecoder()
{
    return std::unique_ptr<ZipDecoder>(new InflateDecoder);
}
