// XZ (method 95): the .xz container through liblzma's stream decoder, and its blocks in pieces as
// the index at the data's end lists them.
#include <cstdlib>
#include <cstring>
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

struct XzBlock {
    uint64_t unpadded, uncompressed;
};

// liblzma's allocator for the filters' options that each block's header allocates and frees:
// kept for the next block, as the heap's lock makes threads that allocate at once wait for each
// other (under Wine, decoding tiny blocks on eight threads took twice their time on one).
class OptionsCache {
public:
    OptionsCache() = default;
    OptionsCache(const OptionsCache&) = delete;
    OptionsCache& operator=(const OptionsCache&) = delete;
    ~OptionsCache()
    {
        for (void* block : kept_)
            if (block)
                std::free(static_cast<uint8_t*>(block) - kHeader);
    }
    const lzma_allocator* Get() const { return &allocator_; }

private:
    static constexpr size_t kHeader = 16;  // the size, keeping the block aligned

    static void* Allocate(void* self, size_t count, size_t size)
    {
        size *= count;
        for (void*& block : static_cast<OptionsCache*>(self)->kept_)
            if (block && std::memcmp(static_cast<uint8_t*>(block) - kHeader, &size, sizeof size) == 0) {
                void* found = block;
                block = nullptr;
                return found;
            }
        uint8_t* block = static_cast<uint8_t*>(std::malloc(kHeader + size));
        if (!block)
            return nullptr;
        std::memcpy(block, &size, sizeof size);
        return block + kHeader;
    }
    static void Release(void* self, void* block)
    {
        if (!block)
            return;
        for (void*& kept : static_cast<OptionsCache*>(self)->kept_)
            if (!kept) {
                kept = block;
                return;
            }
        std::free(static_cast<uint8_t*>(block) - kHeader);
    }

    void* kept_[4] = {};
    lzma_allocator allocator_ = {Allocate, Release, this};
};

// The header of the block at p (avail bytes from it) into block, its filters into filters (freed by
// the caller), checked against what the index lists; false on what does not match.
bool DecodeHeader(const uint8_t* p, size_t avail, lzma_check check, const XzBlock& listed, lzma_block& block,
                  lzma_filter* filters, const lzma_allocator* allocator)
{
    block = lzma_block();
    block.check = check;
    block.header_size = lzma_block_header_size_decode(p[0]);
    block.filters = filters;
    filters[0].id = LZMA_VLI_UNKNOWN;
    if (p[0] == 0 || block.header_size > avail || lzma_block_header_decode(&block, allocator, p) != LZMA_OK)
        return false;
    bool sized =
        block.uncompressed_size == LZMA_VLI_UNKNOWN || block.uncompressed_size == listed.uncompressed;
    block.uncompressed_size = listed.uncompressed;
    return sized && lzma_block_compressed_size(&block, listed.unpadded) == LZMA_OK;
}

uint64_t Padded(const XzBlock& block)
{
    return (block.unpadded + 3) & ~uint64_t(3);
}

struct XzPiece : ZipPiece {
    ~XzPiece() override { lzma_end(&stream); }

    // Each block through liblzma's block decoder on one stream, which keeps its dictionary from
    // block to block.
    bool Decode() override
    {
        stream.next_out = out.data();
        stream.avail_out = out.size();
        bool ok = true;
        more = false;
        while (ok && next < blocks.size()) {
            if (!open && !(ok = Open()))
                break;
            lzma_ret result = lzma_code(&stream, LZMA_RUN);
            if (result == LZMA_STREAM_END) {
                open = false;
                at += size_t(Padded(blocks[next++]));
                ok = stream.next_in == packed.data() + at;  // it ends where the index says
            } else if (result == LZMA_OK && stream.avail_out == 0) {
                more = true;
                break;
            } else {
                ok = false;  // damaged, or its bytes ended before it did
            }
        }
        outLen = out.size() - stream.avail_out;
        if (!more) {
            lzma_end(&stream);
            stream = LZMA_STREAM_INIT;
        }
        return ok;
    }

    bool Open()
    {
        lzma_filter filters[LZMA_FILTERS_MAX + 1];
        bool opened = DecodeHeader(packed.data() + at, packed.size() - at, check, blocks[next], block,
                                   filters, options.Get()) &&
                      lzma_block_decoder(&stream, &block) == LZMA_OK;
        lzma_filters_free(filters, options.Get());  // the decoder took what it needs
        block.filters = nullptr;
        if (!opened)
            return false;
        open = true;
        stream.next_in = packed.data() + at + block.header_size;
        stream.avail_in = packed.size() - at - block.header_size;
        return true;
    }

    std::vector<uint8_t> packed;  // the blocks, header to check
    std::vector<XzBlock> blocks;  // as listed
    lzma_block block = {};        // the decoder writes the stored check here
    OptionsCache options;
    lzma_check check = LZMA_CHECK_NONE;
    size_t next = 0;  // the block being decoded, or the next
    size_t at = 0;    // where it begins in packed
    bool open = false;
    lzma_stream stream = LZMA_STREAM_INIT;
};

class XzCutter : public ZipPieceCutter {
public:
    XzCutter(lzma_check check, std::vector<XzBlock> blocks) : check_(check), blocks_(std::move(blocks)) {}

    std::unique_ptr<ZipPiece> NewPiece() override { return std::unique_ptr<ZipPiece>(new XzPiece); }

    // The blocks from next_ on until they are packed to kPieceMin, or the next would take their
    // output past one turn's, or the last.
    bool Cut(std::vector<uint8_t>& data, bool whole, ZipPiece& slot) override
    {
        size_t skip = next_ == 0 ? LZMA_STREAM_HEADER_SIZE : 0;  // checked when listed
        size_t end = next_;
        uint64_t total = 0, unpacked = 0;
        while (end < blocks_.size() &&
               (end == next_ || (total < kPieceMin && unpacked <= kPieceOutMax &&
                                 blocks_[end].uncompressed <= kPieceOutMax - unpacked))) {
            total += Padded(blocks_[end]);
            unpacked += blocks_[end++].uncompressed;
        }
        if (total > kPiecePackedMax)
            throw ZipError(kZipBadFile);
        if (data.size() < skip + total) {
            if (whole)
                throw ZipError(kZipBadFile);
            return false;
        }
        XzPiece& piece = static_cast<XzPiece&>(slot);
        piece.packed.assign(data.begin() + skip, data.begin() + skip + size_t(total));
        data.erase(data.begin(), data.begin() + skip + size_t(total));
        piece.blocks.assign(blocks_.begin() + next_, blocks_.begin() + end);
        piece.check = check_;
        piece.next = piece.at = 0;
        piece.open = false;
        lzma_end(&piece.stream);
        piece.stream = LZMA_STREAM_INIT;
        // Their headers, for what their decoder holds.
        uint64_t memory = 0;
        for (size_t at = 0, i = next_; i < end; at += size_t(Padded(blocks_[i++]))) {
            lzma_block block;
            lzma_filter filters[LZMA_FILTERS_MAX + 1];
            bool read = DecodeHeader(piece.packed.data() + at, piece.packed.size() - at, check_, blocks_[i],
                                     block, filters, options_.Get());
            uint64_t needs = read ? lzma_raw_decoder_memusage(filters) : UINT64_MAX;
            lzma_filters_free(filters, options_.Get());
            if (needs > kLiblzmaMemoryLimit)
                throw ZipError(kZipBadFile);
            memory = needs > memory ? needs : memory;
        }
        // One byte more than the blocks hold lets them end in the first turn.
        piece.out.resize(unpacked < kPieceOutMax ? size_t(unpacked) + 1 : kPieceOutMax);
        piece.cost = piece.packed.size() + piece.out.size() + size_t(memory);
        next_ = end;
        ended = next_ == blocks_.size();
        return true;
    }

private:
    lzma_check check_;
    std::vector<XzBlock> blocks_;
    size_t next_ = 0;
    OptionsCache options_;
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
