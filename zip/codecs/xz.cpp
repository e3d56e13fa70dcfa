// XZ (method 95): the .xz container through liblzma's stream decoder, and its blocks in pieces as
// the index at the data's end lists them.
#include <vector>

#include "codec.h"
#include "format.h"
#include "liblzma_stream.h"
#include "pieces.h"

namespace {

// An index of this size lists over a million blocks: larger ones decode on one thread.
constexpr uint64_t kIndexMax = uint64_t(16) << 20;

class XzDecoder : public ZipDecoder {
public:
    XzDecoder() { stream_.Start(lzma_stream_decoder(stream_.Get(), kLiblzmaMemoryLimit, 0)); }

    size_t Decode(const uint8_t*& in, size_t& inLen, uint8_t* out, size_t outLen, bool* ended) override
    {
        return stream_.Decode(in, inLen, out, outLen, ended);
    }

private:
    LiblzmaStream stream_;
};

struct XzPiece : ZipPiece {
    ~XzPiece() override { lzma_end(&stream); }

    bool Decode() override
    {
        stream.next_out = out.data();
        stream.avail_out = out.size();
        lzma_ret result = lzma_code(&stream, LZMA_RUN);
        outLen = out.size() - stream.avail_out;
        more = result == LZMA_OK;
        if (result == LZMA_STREAM_END) {
            bool whole = stream.avail_in == 0;
            lzma_end(&stream);
            stream = LZMA_STREAM_INIT;
            return whole;
        }
        return more && stream.avail_out == 0;
    }

    std::vector<uint8_t> packed;  // the block, header to check
    lzma_block block = {};        // the decoder writes the stored check here
    lzma_stream stream = LZMA_STREAM_INIT;
};

struct XzBlock {
    uint64_t unpadded, uncompressed;
};

class XzCutter : public ZipPieceCutter {
public:
    XzCutter(lzma_check check, std::vector<XzBlock> blocks) : check_(check), blocks_(std::move(blocks)) {}

    std::unique_ptr<ZipPiece> NewPiece() override { return std::unique_ptr<ZipPiece>(new XzPiece); }

    bool Cut(std::vector<uint8_t>& data, bool whole, ZipPiece& slot) override
    {
        size_t skip = next_ == 0 ? LZMA_STREAM_HEADER_SIZE : 0;  // checked when listed
        const XzBlock& listed = blocks_[next_];
        uint64_t padded = (listed.unpadded + 3) & ~uint64_t(3);
        if (padded > kPiecePackedMax)
            throw ZipError(kZipBadFile);
        size_t total = size_t(padded);
        if (data.size() < skip + total) {
            if (whole)
                throw ZipError(kZipBadFile);
            return false;
        }
        XzPiece& piece = static_cast<XzPiece&>(slot);
        piece.packed.assign(data.begin() + skip, data.begin() + skip + total);
        data.erase(data.begin(), data.begin() + skip + total);
        Start(piece, listed);
        ended = ++next_ == blocks_.size();
        return true;
    }

private:
    // The block decoder of the piece's header, checking the sizes against the index's.
    void Start(XzPiece& piece, const XzBlock& listed)
    {
        lzma_block& block = piece.block;
        lzma_filter filters[LZMA_FILTERS_MAX + 1];
        block = lzma_block();
        block.check = check_;
        block.header_size = lzma_block_header_size_decode(piece.packed[0]);
        block.filters = filters;
        if (piece.packed[0] == 0 || block.header_size > piece.packed.size() ||
            lzma_block_header_decode(&block, nullptr, piece.packed.data()) != LZMA_OK)
            throw ZipError(kZipBadFile);
        uint64_t memory = lzma_raw_decoder_memusage(filters);
        bool sized =
            block.uncompressed_size == LZMA_VLI_UNKNOWN || block.uncompressed_size == listed.uncompressed;
        block.uncompressed_size = listed.uncompressed;
        lzma_end(&piece.stream);
        piece.stream = LZMA_STREAM_INIT;
        bool started = sized && memory <= kLiblzmaMemoryLimit &&
                       lzma_block_compressed_size(&block, listed.unpadded) == LZMA_OK &&
                       lzma_block_decoder(&piece.stream, &block) == LZMA_OK;
        lzma_filters_free(filters, nullptr);  // the decoder took what it needs
        block.filters = nullptr;
        if (!started)
            throw ZipError(kZipBadFile);
        piece.stream.next_in = piece.packed.data() + block.header_size;
        piece.stream.avail_in = piece.packed.size() - block.header_size;
        // One byte more than the block holds lets it end in the first turn.
        uint64_t size = listed.uncompressed + 1;
        piece.out.resize(size < kPieceOutMax ? size_t(size) : kPieceOutMax);
        piece.cost = piece.packed.size() + piece.out.size() + size_t(memory);
    }

    lzma_check check_;
    std::vector<XzBlock> blocks_;
    size_t next_ = 0;
};

// The blocks that the stream's index lists, when the data are one stream of two blocks or more,
// its header, index and footer agree and nothing follows; null otherwise.
std::unique_ptr<ZipPieceCutter> NewXzCutter(ZipFile& file, uint64_t dataPos, uint64_t packedSize)
{
    const size_t kFlagsSize = LZMA_STREAM_HEADER_SIZE;
    uint8_t header[kFlagsSize], footer[kFlagsSize];
    lzma_stream_flags headerFlags, footerFlags;
    if (!file.ReadAt(dataPos, header, kFlagsSize) ||
        !file.ReadAt(dataPos + packedSize - kFlagsSize, footer, kFlagsSize) ||
        lzma_stream_header_decode(&headerFlags, header) != LZMA_OK ||
        lzma_stream_footer_decode(&footerFlags, footer) != LZMA_OK ||
        lzma_stream_flags_compare(&headerFlags, &footerFlags) != LZMA_OK ||
        !lzma_check_is_supported(headerFlags.check))
        return nullptr;
    uint64_t indexSize = footerFlags.backward_size;
    if (indexSize > kIndexMax || indexSize > packedSize - 2 * kFlagsSize)
        return nullptr;
    uint64_t blocksEnd = packedSize - kFlagsSize - indexSize;
    std::vector<uint8_t> index(static_cast<size_t>(indexSize));
    if (!file.ReadAt(dataPos + blocksEnd, index.data(), index.size()))
        return nullptr;
    // The indicator, the count, each block's unpadded and uncompressed size, padding, CRC-32.
    size_t pos = 1, end = index.size() - 4;
    lzma_vli count = 0;
    if (index[0] != 0 || lzma_vli_decode(&count, nullptr, index.data(), &pos, end) != LZMA_OK || count < 2 ||
        count > end)
        return nullptr;
    std::vector<XzBlock> blocks(static_cast<size_t>(count));
    uint64_t offset = kFlagsSize;
    for (XzBlock& block : blocks) {
        if (lzma_vli_decode(&block.unpadded, nullptr, index.data(), &pos, end) != LZMA_OK ||
            lzma_vli_decode(&block.uncompressed, nullptr, index.data(), &pos, end) != LZMA_OK ||
            block.unpadded < 5 || block.unpadded > blocksEnd)
            return nullptr;
        offset += (block.unpadded + 3) & ~uint64_t(3);
    }
    size_t padding = pos;
    while (pos < end && index[pos] == 0)
        ++pos;
    if (pos != end || pos % 4 != 0 || pos - padding > 3 || offset != blocksEnd ||
        lzma_crc32(index.data(), end, 0) != zipfmt::Le32(index.data() + end))
        return nullptr;
    return std::unique_ptr<ZipPieceCutter>(new XzCutter(headerFlags.check, std::move(blocks)));
}

}  // namespace

std::unique_ptr<ZipDecoder> NewXzDecoder()
{
    return std::unique_ptr<ZipDecoder>(new XzDecoder);
}

std::unique_ptr<ZipDecoder> NewXzPieceDecoder(ZipFile& file, uint64_t dataPos, uint64_t packedSize)
{
    return NewZipPieceDecoder(NewXzCutter, NewXzDecoder, file, dataPos, packedSize);
}
