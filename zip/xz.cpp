// XZ (method 95): the .xz container through liblzma's stream decoder.
#include "codec.h"
#include "liblzma_stream.h"

namespace {

// Enough for every preset of xz and 7-Zip (xz -9 needs 65 MiB); more is refused (706).
constexpr uint64_t kMemoryLimit = uint64_t(256) << 20;

class XzDecoder : public ZipDecoder {
public:
    XzDecoder() { stream_.Start(lzma_stream_decoder(stream_.Get(), kMemoryLimit, 0)); }

    size_t Decode(const uint8_t*& in, size_t& inLen, uint8_t* out, size_t outLen, bool* ended) override
    {
        return stream_.Decode(in, inLen, out, outLen, ended);
    }

private:
    LiblzmaStream stream_;
};

}  // namespace

std::unique_ptr<ZipDecoder> NewXzDecoder()
{
    return std::unique_ptr<ZipDecoder>(new XzDecoder);
}
