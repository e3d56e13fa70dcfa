// Deflate (method 8) decoded in one call with libdeflate, for entries held whole in memory:
// about twice as fast as zlib's streaming inflate.
#include <libdeflate.h>

#include "codec.h"

void ZipWholeInflater::Free::operator()(libdeflate_decompressor* decompressor) const
{
    libdeflate_free_decompressor(decompressor);
}

bool ZipWholeInflater::Inflate(const uint8_t* in, size_t inLen, uint8_t* out, size_t outLen)
{
    if (!decompressor_)
        decompressor_.reset(libdeflate_alloc_decompressor());
    if (!decompressor_)
        return false;
    size_t produced = 0;
    return libdeflate_deflate_decompress(decompressor_.get(), in, inLen, out, outLen, &produced) ==
               LIBDEFLATE_SUCCESS &&
           produced == outLen;
}
