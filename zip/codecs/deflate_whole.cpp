// Deflate (method 8) decoded in one call with libdeflate, for entries held whole in memory.
#include <libdeflate.h>

#include "codec.h"

namespace {

class LibdeflateInflater final : public ZipWholeInflater {
public:
    ~LibdeflateInflater() override
    {
        if (decompressor_)
            libdeflate_free_decompressor(decompressor_);
    }

    bool Inflate(const uint8_t* in, size_t inLen, uint8_t* out, size_t outLen) override
    {
        // Kept for later calls; when the allocation fails the pointer stays null, so the next call
        // tries again.
        if (!decompressor_)
            decompressor_ = libdeflate_alloc_decompressor();
        if (!decompressor_)
            return false;
        // Given a place for the size, libdeflate also reports success for a stream shorter than
        // outLen, so the size has to be compared as well.
        size_t produced = 0;
        return libdeflate_deflate_decompress(decompressor_, in, inLen, out, outLen, &produced) ==
                   LIBDEFLATE_SUCCESS &&
               produced == outLen;
    }

private:
    libdeflate_decompressor* decompressor_ = nullptr;
};

}  // namespace

std::unique_ptr<ZipWholeInflater> NewLibdeflateInflater()
{
    return std::make_unique<LibdeflateInflater>();
}
