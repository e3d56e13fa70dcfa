// bzip2 (method 12) through libbzip2.
#include <bzlib.h>
#include <climits>

#include "codec.h"
#include "zip_error.h"

#ifdef BZ_NO_STDIO
// libbzip2 built without stdio reports its internal assertion failures here.
extern "C" void bz_internal_error(int)
{
    // libbzip2 must not carry on after a failed assertion, so control leaves through its C frames
    // by exception.
    throw ZipError(kZipBzInternal);
}
#endif

namespace {

// BZ_SEQUENCE_ERROR (-1) .. BZ_CONFIG_ERROR (-9) map onto 600 .. 608.
int BzipCondition(int result)
{
    // For example, -1 gives 600 - 1 + 1 = 600, and -9 gives 608.
    return kZipBzSequence - 1 - result;
}

class Bzip2Decoder : public ZipDecoder {
public:
    Bzip2Decoder()
    {
        // When this fails the constructor throws, so the destructor never ends a stream that was
        // not set up.
        int result = BZ2_bzDecompressInit(&stream_, 0, 0);
        if (result != BZ_OK)
            throw ZipError(BzipCondition(result));
    }
    ~Bzip2Decoder() override { BZ2_bzDecompressEnd(&stream_); }

    size_t Decode(const uint8_t*& in, size_t& inLen, uint8_t* out, size_t outLen, bool* ended) override
    {
        stream_.next_in = const_cast<char*>(reinterpret_cast<const char*>(in));
        // libbzip2 counts in unsigned int; input beyond that stays in inLen for a later call.
        stream_.avail_in = unsigned(inLen > UINT_MAX ? UINT_MAX : inLen);
        stream_.next_out = reinterpret_cast<char*>(out);
        stream_.avail_out = unsigned(outLen > UINT_MAX ? UINT_MAX : outLen);
        unsigned outStart = stream_.avail_out;
        unsigned inStart = stream_.avail_in;
        int result = BZ2_bzDecompress(&stream_);
        // Only what libbzip2 consumed is taken off, so bytes after the stream's end remain with
        // the caller.
        size_t used = inStart - stream_.avail_in;
        in += used;
        inLen -= used;
        if (result == BZ_STREAM_END)
            *ended = true;
        else if (result != BZ_OK)
            throw ZipError(BzipCondition(result));
        // May be 0 without an error, when the input ran out before a block was complete.
        return outStart - stream_.avail_out;
    }

private:
    bz_stream stream_ = {};
};

}  // namespace

std::unique_ptr<ZipDecoder> NewBzip2Decoder()
{
    return std::unique_ptr<ZipDecoder>(new Bzip2Decoder);
}
