// LZMA (method 14) through liblzma's LZMA1 decoder. The data begin with the ZIP form's header:
// a 2-byte version, a 2-byte properties size (5) and the properties; general purpose bit 1
// says an end marker follows the data, else the uncompressed size ends them.
#include <algorithm>
#include <cstring>
#include <lzma.h>

#include "codec.h"
#include "entry_info.h"
#include "format.h"
#include "liblzma_stream.h"
#include "zip_error.h"

namespace {

using namespace zipfmt;

constexpr size_t kPropertiesSize = 5;

class LzmaDecoder : public ZipDecoder {
public:
    LzmaDecoder(uint64_t uncompressedSize, bool endMarker) : size_(uncompressedSize), endMarker_(endMarker) {}

    size_t Decode(const uint8_t*& in, size_t& inLen, uint8_t* out, size_t outLen, bool* ended) override
    {
        if (!stream_.Started()) {
            size_t take = std::min(inLen, kLzmaHeaderSize - headerLen_);
            std::memcpy(header_ + headerLen_, in, take);
            headerLen_ += take;
            in += take;
            inLen -= take;
            if (headerLen_ < kLzmaHeaderSize)
                return 0;
            Start();
        }
        return stream_.Decode(in, inLen, out, outLen, ended);
    }

private:
    void Start()
    {
        const uint8_t* properties = header_ + kLzmaProperties;
        uint8_t bits = properties[0];
        if (Le16(header_ + kLzmaPropertiesSize) != kPropertiesSize || bits >= 9 * 5 * 5)
            throw ZipError(kZipLzma + LZMA_DATA_ERROR);
        lzma_options_lzma options;
        std::memset(&options, 0, sizeof options);
        options.lc = bits % 9;
        options.lp = bits / 9 % 5;
        options.pb = bits / 45;
        // Nothing refers further back than the entry's start: a smaller dictionary holds it.
        options.dict_size = uint32_t(std::max<uint64_t>(
            LZMA_DICT_SIZE_MIN, std::min<uint64_t>(Le32(properties + kLzmaDictionarySize), size_)));
        options.ext_flags = endMarker_ ? LZMA_LZMA1EXT_ALLOW_EOPM : 0;
        lzma_set_ext_size(options, size_);
        lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
        if (options.dict_size > kLzmaDictionaryMax ||
            lzma_raw_decoder_memusage(filters) > kLiblzmaMemoryLimit)
            throw ZipError(kZipLzma + LZMA_MEMLIMIT_ERROR);
        stream_.Start(lzma_raw_decoder(stream_.Get(), filters));
    }

    uint64_t size_;
    bool endMarker_;
    uint8_t header_[kLzmaHeaderSize];
    size_t headerLen_ = 0;
    LiblzmaStream stream_;
};

}  // namespace

std::unique_ptr<ZipDecoder> NewLzmaDecoder(const ZipEntryInfo& info)
{
    return std::unique_ptr<ZipDecoder>(
        new LzmaDecoder(info.uncompressedSize, info.flags & kFlagLzmaEndMarker));
}
