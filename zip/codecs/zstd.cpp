// Zstandard (method 93) through zstd's streaming decompressor, and its frames in pieces, found by
// walking the frames' and blocks' headers. Frames whose window passes zstd's default limit
// (128 MiB; the zstd tool writes larger ones only with --long) are refused.
#include <zstd.h>
#include <zstd_errors.h>

#include <vector>

#include "format.h"
#include "pieces.h"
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

    size_t Decode(const uint8_t*& in, size_t& inLen, uint8_t* out, size_t outLen, bool*) override
    {
        ZSTD_inBuffer input = {in, inLen, 0};
        ZSTD_outBuffer output = {out, outLen, 0};
        size_t result = ZSTD_decompressStream(context_, &output, &input);
        if (ZSTD_isError(result))
            throw ZipError(ZstdCondition(result));
        in += input.pos;
        inLen -= input.pos;
        return output.pos;  // frames, skippable ones too, may follow one another to the data's end
    }

private:
    ZSTD_DStream* context_;
};

// A decoder holding a larger window than this is freed once its frame ended.
constexpr uint64_t kKeptWindow = uint64_t(8) << 20;

struct ZstdPiece : ZipPiece {
    ~ZstdPiece() override { ZSTD_freeDStream(context); }

    bool Decode() override
    {
        ZSTD_outBuffer output = {out.data(), out.size(), 0};
        size_t result = ZSTD_decompressStream(context, &output, &input);
        outLen = output.pos;
        more = !ZSTD_isError(result) && result != 0;
        if (!more && window > kKeptWindow) {
            ZSTD_freeDStream(context);
            context = nullptr;
        }
        if (more)
            return output.pos == output.size;
        return result == 0 && input.pos == input.size;
    }

    std::vector<uint8_t> packed;  // one frame
    ZSTD_inBuffer input = {};
    ZSTD_DStream* context = nullptr;
    uint64_t window = 0;
};

constexpr uint32_t kFrameMagic = 0xFD2FB528;
constexpr uint32_t kSkippableMagic = 0x184D2A50;  // to 0x184D2A5F
// Larger than zstd's blocks may be (128 KiB): a header was damaged.
constexpr uint32_t kBlockMax = uint32_t(128) << 10;
// Output of a frame that does not state its size, at first.
constexpr size_t kUnsizedOut = size_t(8) << 20;

class ZstdCutter : public ZipPieceCutter {
public:
    std::unique_ptr<ZipPiece> NewPiece() override { return std::unique_ptr<ZipPiece>(new ZstdPiece); }

    bool Cut(std::vector<uint8_t>& data, bool whole, ZipPiece& slot) override
    {
        if (data.empty() && whole) {
            ended = true;
            return false;
        }
        if (!Walk(data)) {
            if (whole)
                throw ZipError(kZipBadFile);
            return false;
        }
        ZstdPiece& piece = static_cast<ZstdPiece&>(slot);
        piece.packed.assign(data.begin(), data.begin() + size_t(next_));
        data.erase(data.begin(), data.begin() + size_t(next_));
        if (!piece.context && !(piece.context = ZSTD_createDStream()))
            throw ZipError(kZipBadFile);
        ZSTD_DCtx_reset(piece.context, ZSTD_reset_session_only);
        piece.input = {piece.packed.data(), piece.packed.size(), 0};
        unsigned long long size = ZSTD_getFrameContentSize(piece.packed.data(), piece.packed.size());
        size_t out = size >= kPieceOutMax ? kPieceOutMax : size_t(size) + 1;  // also unknown and errors
        piece.out.resize(size == ZSTD_CONTENTSIZE_UNKNOWN ? kUnsizedOut : out);
        piece.window = window_;
        piece.cost = piece.packed.size() + piece.out.size() + size_t(window_);
        next_ = 0;
        return true;
    }

private:
    // Walks the headers of the frame at data's start; true once all of it came in.
    bool Walk(const std::vector<uint8_t>& data)
    {
        const uint8_t* d = data.data();
        if (next_ == 0) {
            if (data.size() < 8)
                return false;
            uint32_t magic = zipfmt::Le32(d);
            if ((magic & 0xFFFFFFF0) == kSkippableMagic) {
                next_ = 8 + uint64_t(zipfmt::Le32(d + 4));
                last_ = true;
                window_ = 0;
            } else {
                if (magic != kFrameMagic)
                    throw ZipError(kZipBadFile);
                // The descriptor, the window, the dictionary's ID and the content size.
                uint8_t descriptor = d[4];
                bool single = descriptor >> 5 & 1;
                static const uint8_t kIdSize[4] = {0, 1, 2, 4}, kSizeSize[4] = {0, 2, 4, 8};
                unsigned sizeSize = kSizeSize[descriptor >> 6] + (single && descriptor >> 6 == 0);
                size_t headerSize = 5 + !single + kIdSize[descriptor & 3] + sizeSize;
                if (data.size() < headerSize)
                    return false;
                next_ = headerSize;
                check_ = descriptor >> 2 & 1;
                last_ = false;
                if (single) {
                    window_ = 0;
                    for (unsigned i = 0; i < sizeSize; ++i)
                        window_ |= uint64_t(d[next_ - sizeSize + i]) << 8 * i;
                } else {
                    uint64_t base = uint64_t(1) << (10 + (d[5] >> 3));
                    window_ = base + base / 8 * (d[5] & 7);
                }
            }
        }
        // Each block: a 3-byte header of its last flag, type and size, then its data.
        while (!last_) {
            if (next_ > kPiecePackedMax)
                throw ZipError(kZipBadFile);
            if (data.size() < next_ + 3)
                return false;
            uint32_t header = d[next_] | d[next_ + 1] << 8 | uint32_t(d[next_ + 2]) << 16;
            uint32_t type = header >> 1 & 3, size = header >> 3;
            if (type == 3 || size > kBlockMax)
                throw ZipError(kZipBadFile);
            next_ += 3 + (type == 1 ? 1 : size);
            last_ = header & 1;
            if (last_ && check_)
                next_ += 4;
        }
        if (next_ > kPiecePackedMax)
            throw ZipError(kZipBadFile);
        return data.size() >= next_;
    }

    uint64_t next_ = 0;  // where the next block header is, or the frame's end after its last
    uint64_t window_ = 0;
    bool last_ = false, check_ = false;
};

std::unique_ptr<ZipPieceCutter> NewZstdCutter(ZipFile&, uint64_t, uint64_t)
{
    return std::unique_ptr<ZipPieceCutter>(new ZstdCutter);
}

}  // namespace

std::unique_ptr<ZipDecoder> NewZstdDecoder()
{
    return std::unique_ptr<ZipDecoder>(new ZstdDecoder);
}

std::unique_ptr<ZipDecoder> NewZstdPieceDecoder(ZipFile& file, uint64_t dataPos, uint64_t packedSize)
{
    return NewZipPieceDecoder(NewZstdCutter, NewZstdDecoder, file, dataPos, packedSize);
}
