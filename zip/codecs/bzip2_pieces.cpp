// bzip2 (method 12) in pieces: blocks, found by their magics, are rebuilt as a stream of their own
// and decoded on a thread while the blocks before them are delivered.
#include <bzlib.h>

#include <cstdlib>
#include <cstring>

#include "pieces.h"
#include "zip_error.h"

namespace {

constexpr uint64_t kBlockMagic = 0x314159265359;
constexpr uint64_t kEndMagic = 0x177245385090;
constexpr uint64_t kMagicMask = (uint64_t(1) << 48) - 1;
constexpr size_t kHead = 4;  // room for the rebuilt stream's header in front of the copied bits
constexpr size_t kTail = 16;

// Bits [bit, bit + count) of p, most significant first; count <= 56 and 8 bytes readable there.
uint64_t Bits(const uint8_t* p, uint64_t bit, unsigned count)
{
    p += bit / 8;
    uint64_t word = 0;
    for (int i = 0; i < 8; ++i)
        word = word << 8 | p[i];
    return (word << bit % 8) >> (64 - count);
}

// Which shifts put a magic's bits 16 + s .. 24 + s - 1 in one byte: the byte two after the one
// the magic starts in.
struct MagicTable {
    uint8_t block[256] = {}, end[256] = {};
    MagicTable()
    {
        for (unsigned s = 0; s < 8; ++s) {
            block[(kBlockMagic >> (24 + s)) & 0xFF] |= uint8_t(1 << s);
            end[(kEndMagic >> (24 + s)) & 0xFF] |= uint8_t(1 << s);
        }
    }
};

struct Bzip2Piece : ZipPiece {
    ~Bzip2Piece() override
    {
        End();
        for (Kept& k : kept)
            std::free(k.block);
    }

    bool Decode() override
    {
        if (!begun) {
            begun = true;
            Rebuild();
            live = BZ2_bzDecompressInit(&stream, 0, 0) == BZ_OK;
            if (!live)
                return false;
        }
        stream.next_out = reinterpret_cast<char*>(out.data());
        stream.avail_out = unsigned(out.size());
        int result = BZ2_bzDecompress(&stream);
        outLen = out.size() - stream.avail_out;
        if (result == BZ_STREAM_END)
            End();
        more = live;
        return result == BZ_STREAM_END || (result == BZ_OK && stream.avail_out == 0);
    }

    std::vector<uint8_t> packed;  // kHead, the bytes holding the piece's bits, kTail
    unsigned shift = 0;           // of its first bit in packed[kHead]
    uint64_t bits = 0;
    char level = 0;
    uint32_t crc = 0;  // the blocks' combined
    bz_stream stream = {};
    bool begun = false;
    bool live = false;  // stream holds more output than out took

    void End()
    {
        if (live)
            BZ2_bzDecompressEnd(&stream);
        live = false;
    }

    // libbzip2's state and block array, kept from piece to piece: fresh pages for each would cost
    // more than the threads gain (the system zeroes them, and unmapping stops every thread).
    struct Kept {
        void* block = nullptr;
        size_t size = 0;
        bool used = false;
    } kept[2];

    static void* Allocate(void* self, int n, int m)
    {
        size_t size = size_t(n) * size_t(m);
        for (Kept& k : static_cast<Bzip2Piece*>(self)->kept)
            if (!k.used && (k.size == size || !k.block)) {
                if (!k.block) {
                    k.block = std::malloc(size);
                    k.size = size;
                }
                k.used = k.block != nullptr;
                return k.block;
            }
        return std::malloc(size);
    }
    static void Release(void* self, void* block)
    {
        for (Kept& k : static_cast<Bzip2Piece*>(self)->kept)
            if (k.block == block) {
                k.used = false;
                return;
            }
        std::free(block);
    }

    // "BZh", the level, the blocks, the end magic and their combined CRC.
    void Rebuild()
    {
        const uint8_t* src = packed.data() + kHead;
        size_t whole = size_t(bits / 8);
        unsigned rest = unsigned(bits % 8);
        uint64_t tail = rest ? Bits(src, shift + bits - rest, rest) : 0;
        uint8_t* dst = packed.data();
        if (shift)
            for (size_t i = 0; i < whole; ++i)
                dst[4 + i] = uint8_t(src[i] << shift | src[i + 1] >> (8 - shift));
        else
            std::memmove(dst + 4, src, whole);
        std::memcpy(dst, "BZh", 3);
        dst[3] = uint8_t(level);
        uint8_t* p = dst + 4 + whole;
        uint64_t acc = tail;
        unsigned n = rest;
        auto put = [&](uint64_t value, unsigned count) {
            for (unsigned i = count; i-- > 0;) {
                acc = acc << 1 | (value >> i & 1);
                if (++n == 8) {
                    *p++ = uint8_t(acc);
                    acc = 0;
                    n = 0;
                }
            }
        };
        put(kEndMagic, 48);
        put(crc, 32);
        if (n)
            put(0, 8 - n);
        stream.next_in = reinterpret_cast<char*>(dst);
        stream.avail_in = unsigned(p - dst);
    }
};

// The stream's combined CRC after a block's.
uint32_t Combined(uint32_t combined, uint32_t block)
{
    return (combined << 1 | combined >> 31) ^ block;
}

class Bzip2Cutter : public ZipPieceCutter {
public:
    std::unique_ptr<ZipPiece> NewPiece() override { return std::unique_ptr<ZipPiece>(new Bzip2Piece); }

    // Looks for the magics in what came in and cuts the piece before the first one that ends a
    // block with the piece packed to kPieceMin or holding a turn's output, or the end magic, whose
    // combined CRC must be that of the blocks' CRCs: libbzip2 checks each block's, and only the
    // blocks' reach it.
    bool Cut(std::vector<uint8_t>& data, bool, ZipPiece& piece) override
    {
        if (level_ == 0) {
            if (data.size() < 16)
                return false;
            if (std::memcmp(data.data(), "BZh", 3) != 0 || data[3] < '1' || data[3] > '9' ||
                Bits(data.data(), 32, 48) != kBlockMagic)
                throw ZipError(kZipBadFile);
            level_ = char(data[3]);
            start_ = block_ = 32;
            scan_ = 4 + 3;
        }
        // A block of the level's size packs into about as much; well beyond it, a magic was lost.
        size_t limit = size_t(level_ - '0') * 125000 + 1024;
        static const MagicTable table;
        const uint8_t* d = data.data();
        for (; scan_ + 6 < data.size(); ++scan_) {
            unsigned block = table.block[d[scan_]], end = table.end[d[scan_]];
            for (unsigned s = 0; (block | end) >> s; ++s) {
                uint64_t bit = uint64_t(scan_ - 2) * 8 + s;
                uint64_t word = Bits(d, bit, 48);
                bool isEnd = (end >> s & 1) && word == kEndMagic;
                if (!isEnd && !((block >> s & 1) && word == kBlockMagic))
                    continue;
                // The end magic's CRC follows it.
                if (isEnd && data.size() < (bit + 48 + 32 + 7) / 8)
                    return false;
                uint32_t crc = uint32_t(Bits(d, block_ + 48, 32));
                pieceCrc_ = Combined(pieceCrc_, crc);
                ++pieceBlocks_;
                streamCrc_ = Combined(streamCrc_, crc);
                block_ = bit;
                if (isEnd && streamCrc_ != StoredCrc(d, bit + 48))
                    throw ZipError(kZipBadFile);
                if (isEnd || (bit - start_) / 8 >= kPieceMin || pieceBlocks_ * BlockOut() >= kPieceOutMax) {
                    CutAt(data, bit, isEnd, static_cast<Bzip2Piece&>(piece));
                    return true;
                }
                break;
            }
            if (scan_ - block_ / 8 > limit)
                throw ZipError(kZipBadFile);
        }
        return false;
    }

private:
    // Runs make a block unpack to more than the level's size; the rest then comes in turns.
    size_t BlockOut() const { return size_t(level_ - '0') * 200000; }

    // The 32 bits at bit of d, read a byte at a time: the stream may end with them.
    static uint32_t StoredCrc(const uint8_t* d, uint64_t bit)
    {
        uint64_t word = 0;
        for (uint64_t i = bit / 8; i <= (bit + 31) / 8; ++i)
            word = word << 8 | d[i];
        unsigned after = unsigned(7 - (bit + 31) % 8);
        return uint32_t(word >> after);
    }

    // The piece [start_, bit) of data, which then begins in the byte of bit.
    void CutAt(std::vector<uint8_t>& data, uint64_t bit, bool end, Bzip2Piece& piece)
    {
        size_t first = size_t(start_ / 8), last = size_t((bit + 7) / 8);
        piece.packed.assign(kHead, 0);
        piece.packed.insert(piece.packed.end(), data.begin() + first, data.begin() + last);
        piece.packed.insert(piece.packed.end(), kTail, 0);
        piece.shift = unsigned(start_ % 8);
        piece.bits = bit - start_;
        piece.level = level_;
        piece.crc = pieceCrc_;
        size_t out = pieceBlocks_ * BlockOut();
        piece.out.resize(out < kPieceOutMax ? out : kPieceOutMax);
        // The packed blocks, their output and libbzip2's tables of 4 bytes a block byte.
        piece.cost = piece.packed.size() + piece.out.size() + size_t(level_ - '0') * 400000;
        piece.End();
        piece.begun = false;
        piece.stream = bz_stream();
        piece.stream.bzalloc = Bzip2Piece::Allocate;
        piece.stream.bzfree = Bzip2Piece::Release;
        piece.stream.opaque = &piece;
        data.erase(data.begin(), data.begin() + size_t(bit / 8));
        start_ = block_ = bit % 8;
        scan_ = 3;
        pieceCrc_ = 0;
        pieceBlocks_ = 0;
        ended = end;
        if (end)
            data.clear();
    }

    uint64_t start_ = 0;  // bit of the current piece's first magic in data
    uint64_t block_ = 0;  // bit of its last block's
    size_t scan_ = 0;     // next byte of data to look up
    char level_ = 0;
    uint32_t pieceCrc_ = 0, streamCrc_ = 0;  // combined over the blocks found
    size_t pieceBlocks_ = 0;
};

std::unique_ptr<ZipPieceCutter> NewBzip2Cutter(ZipFile&, uint64_t, uint64_t)
{
    return std::unique_ptr<ZipPieceCutter>(new Bzip2Cutter);
}

}  // namespace

std::unique_ptr<ZipDecoder> NewBzip2PieceDecoder(ZipFile& file, uint64_t dataPos, uint64_t packedSize)
{
    return NewZipPieceDecoder(NewBzip2Cutter, NewBzip2Decoder, file, dataPos, packedSize);
}
