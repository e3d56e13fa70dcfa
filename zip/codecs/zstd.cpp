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

// A decoder holding a larger window than this is freed once its frames ended.
constexpr uint64_t kKeptWindow = uint64_t(8) << 20;

struct ZstdPiece : ZipPiece {
    ~ZstdPiece() override { ZSTD_freeDStream(context); }

    bool Decode() override
    {
        ZSTD_outBuffer output = {out.data(), out.size(), 0};
        size_t result;
        do  // a frame at a time
            result = ZSTD_decompressStream(context, &output, &input);
        while (result == 0 && input.pos < input.size && output.pos < output.size);
        outLen = output.pos;
        bool failed = ZSTD_isError(result);
        more = !failed && (result != 0 || input.pos < input.size);
        if (!more && window > kKeptWindow) {
            ZSTD_freeDStream(context);
            context = nullptr;
        }
        if (more)
            return output.pos == output.size;
        return !failed;
    }

    std::vector<uint8_t> packed;  // whole frames
    ZSTD_inBuffer input = {};
    ZSTD_DStream* context = nullptr;
    uint64_t window = 0;  // the largest of its frames'
};

// A frame: its magic, the descriptor, and the window's byte unless it is a single segment. A
// skippable frame: its magic, then the size of what follows.
constexpr uint32_t kFrameMagic = 0xFD2FB528;
constexpr size_t kFrameDescriptor = 4;
constexpr size_t kFrameWindow = 5;
constexpr uint32_t kSkippableMagic = 0x184D2A50;  // to 0x184D2A5F
constexpr size_t kSkippableSize = 4;
constexpr size_t kSkippableHeaderSize = 8;
// Larger than zstd's blocks may be (128 KiB): a header was damaged.
constexpr uint32_t kBlockMax = uint32_t(128) << 10;

class ZstdCutter : public ZipPieceCutter {
public:
    std::unique_ptr<ZipPiece> NewPiece() override { return std::unique_ptr<ZipPiece>(new ZstdPiece); }

    // Takes in frames until they are packed to kPieceMin, or the next would take their output
    // past one turn's, or the data end.
    bool Cut(std::vector<uint8_t>& data, bool whole, ZipPiece& slot) override
    {
        bool full = false;
        while (frame_ < kPieceMin && Walk(data)) {
            full = frame_ > 0 && (outMax_ > kPieceOutMax || frameOut_ > kPieceOutMax - outMax_);
            if (full)
                break;  // the frame walked comes first in the next piece
            frame_ += next_;
            outMax_ += frameOut_;
            windowMax_ = window_ > windowMax_ ? window_ : windowMax_;
            next_ = 0;
        }
        if (frame_ < kPieceMin && !full) {
            if (!whole)
                return false;
            if (frame_ < data.size())
                throw ZipError(kZipBadFile);  // the data end inside a frame
            if (frame_ == 0) {
                ended = true;
                return false;
            }
        }
        ZstdPiece& piece = static_cast<ZstdPiece&>(slot);
        piece.packed.assign(data.begin(), data.begin() + size_t(frame_));
        data.erase(data.begin(), data.begin() + size_t(frame_));
        if (!piece.context && !(piece.context = ZSTD_createDStream()))
            throw ZipError(kZipBadFile);
        ZSTD_DCtx_reset(piece.context, ZSTD_reset_session_only);
        piece.input = {piece.packed.data(), piece.packed.size(), 0};
        // One byte more than the frames hold lets them end in the first turn.
        piece.out.resize(outMax_ >= kPieceOutMax ? kPieceOutMax : size_t(outMax_) + 1);
        piece.window = windowMax_;
        piece.cost = piece.packed.size() + piece.out.size() + size_t(windowMax_);
        frame_ = outMax_ = windowMax_ = 0;
        return true;
    }

private:
    // Walks the headers of the frame at frame_ in data; true once all of it came in. Sets the
    // frame's window and the most it can unpack to: its content size, or as much as its blocks
    // can hold.
    bool Walk(const std::vector<uint8_t>& data)
    {
        const uint8_t* d = data.data() + frame_;
        uint64_t in = data.size() - frame_;
        if (next_ == 0) {
            if (in < kSkippableHeaderSize)
                return false;
            uint32_t magic = zipfmt::Le32(d);
            if ((magic & 0xFFFFFFF0) == kSkippableMagic) {
                next_ = kSkippableHeaderSize + uint64_t(zipfmt::Le32(d + kSkippableSize));
                last_ = true;
                window_ = frameOut_ = 0;
            } else {
                if (magic != kFrameMagic)
                    throw ZipError(kZipBadFile);
                // The descriptor, the window, the dictionary's ID and the content size.
                uint8_t descriptor = d[kFrameDescriptor];
                bool single = descriptor >> 5 & 1;
                static const uint8_t kIdSize[4] = {0, 1, 2, 4}, kSizeSize[4] = {0, 2, 4, 8};
                unsigned sizeSize = kSizeSize[descriptor >> 6] + (single && descriptor >> 6 == 0);
                size_t headerSize = kFrameWindow + !single + kIdSize[descriptor & 3] + sizeSize;
                if (in < headerSize)
                    return false;
                next_ = headerSize;
                check_ = descriptor >> 2 & 1;
                last_ = false;
                uint64_t size = 0;
                for (unsigned i = 0; i < sizeSize; ++i)
                    size |= uint64_t(d[next_ - sizeSize + i]) << 8 * i;
                if (sizeSize == 2)
                    size += 256;
                sized_ = sizeSize > 0;
                frameOut_ = sized_ ? size : 0;
                if (single) {
                    window_ = size;
                } else {
                    uint64_t base = uint64_t(1) << (10 + (d[kFrameWindow] >> 3));
                    window_ = base + base / 8 * (d[kFrameWindow] & 7);
                }
            }
        }
        // Each block: a 3-byte header of its last flag, type and size, then its data.
        while (!last_) {
            if (next_ > kPiecePackedMax)
                throw ZipError(kZipBadFile);
            if (in < next_ + 3)
                return false;
            uint32_t header = d[next_] | d[next_ + 1] << 8 | uint32_t(d[next_ + 2]) << 16;
            uint32_t type = header >> 1 & 3, size = header >> 3;
            if (type == 3 || size > kBlockMax)
                throw ZipError(kZipBadFile);
            next_ += 3 + (type == 1 ? 1 : size);
            if (!sized_)  // raw and RLE blocks hold their size, compressed ones a block at most
                frameOut_ += type < 2 ? size : window_ < kBlockMax ? window_ : kBlockMax;
            last_ = header & 1;
            if (last_ && check_)
                next_ += 4;
        }
        if (next_ > kPiecePackedMax)
            throw ZipError(kZipBadFile);
        return in >= next_;
    }

    uint64_t frame_ = 0;  // where the frame being walked begins: the frames before it are whole
    uint64_t outMax_ = 0, windowMax_ = 0;  // those frames'
    uint64_t next_ = 0;  // where the next block header is, or the frame's end after its last
    uint64_t window_ = 0, frameOut_ = 0;
    bool last_ = false, check_ = false, sized_ = false;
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
