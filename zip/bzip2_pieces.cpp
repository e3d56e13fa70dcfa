// bzip2 (method 12) in pieces: each block, found by its magic, is rebuilt as a one-block stream
// and decoded on a thread of its own while the blocks before it are delivered.
#include <bzlib.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "codec.h"
#include "zip_error.h"

namespace {

constexpr uint64_t kBlockMagic = 0x314159265359;
constexpr uint64_t kEndMagic = 0x177245385090;
constexpr uint64_t kMagicMask = (uint64_t(1) << 48) - 1;
constexpr size_t kHead = 4;  // room for the rebuilt stream's header in front of the copied bits
constexpr size_t kTail = 16;
// Data packed to this size or more decode in pieces: below it the blocks are few, and the file
// workers keep the processors busy with other entries.
constexpr uint64_t kPiecesFrom = uint64_t(4) << 20;
// One entry at a time decodes in pieces, so that threads and memory stay those of one decoder
// however many large entries the file workers open at once; the others decode as before.
std::atomic<bool> piecesTaken{false};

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

struct Piece {
    std::vector<uint8_t> packed;  // kHead, the bytes holding the piece's bits, kTail
    unsigned shift = 0;           // of its first bit in packed[kHead]
    uint64_t bits = 0;
    char level = 0;
    std::vector<uint8_t> out;
    size_t outLen = 0, served = 0;
    bz_stream stream = {};
    bool live = false;  // stream holds more output than out took
    bool failed = false;
    std::unique_ptr<ZipThread> thread;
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
        for (Kept& k : static_cast<Piece*>(self)->kept)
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
        for (Kept& k : static_cast<Piece*>(self)->kept)
            if (k.block == block) {
                k.used = false;
                return;
            }
        std::free(block);
    }
    void FreeKept()
    {
        for (Kept& k : kept) {
            std::free(k.block);
            k = Kept();
        }
    }

    void End()
    {
        if (live)
            BZ2_bzDecompressEnd(&stream);
        live = false;
    }
    // Output into out from the stream; false on damage (or a false magic).
    bool Continue()
    {
        stream.next_out = reinterpret_cast<char*>(out.data());
        stream.avail_out = unsigned(out.size());
        int result = BZ2_bzDecompress(&stream);
        outLen = out.size() - stream.avail_out;
        served = 0;
        if (result == BZ_STREAM_END)
            End();
        return result == BZ_STREAM_END || (result == BZ_OK && stream.avail_out == 0);
    }
    // "BZh", the level, the block, the end magic and the block's CRC as the stream's.
    void Rebuild()
    {
        const uint8_t* src = packed.data() + kHead;
        uint64_t crc = Bits(src, shift + 48, 32);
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
    void Decode()
    {
        try {
            Rebuild();
            live = BZ2_bzDecompressInit(&stream, 0, 0) == BZ_OK;
            failed = !live || !Continue();
        } catch (...) {
            failed = true;  // libbzip2's internal check
        }
    }
    static void Run(void* piece) { static_cast<Piece*>(piece)->Decode(); }
};

class Bzip2PieceDecoder : public ZipDecoder {
public:
    Bzip2PieceDecoder(unsigned pieces, ZipFile& file, uint64_t dataPos, uint64_t packedSize)
        : pieces_(pieces), file_(file), dataPos_(dataPos), packedSize_(packedSize), packedLeft_(packedSize)
    {
    }
    ~Bzip2PieceDecoder() override
    {
        Stop();
        piecesTaken.store(false);
    }

    size_t Decode(const uint8_t*& in, size_t& inLen, uint8_t* out, size_t outLen, bool* ended) override
    {
        if (!sequential_) {
            try {
                size_t n = DecodePieces(in, inLen, out, outLen, ended);
                delivered_ += n;
                return n;
            } catch (const ZipError&) {
                StartOver(out, outLen);
            }
        }
        in += inLen;  // the data comes again from the file
        inLen = 0;
        return Sequential(out, outLen, ended);
    }

private:
    size_t DecodePieces(const uint8_t*& in, size_t& inLen, uint8_t* out, size_t outLen, bool* ended)
    {
        for (;;) {
            // Threads first: while one is free, the input is taken in and cut.
            if (started_ - oldest_ < pieces_.size() && !ended_) {
                if (Scan())
                    continue;
                if (inLen > 0) {
                    Append(in, inLen);
                    continue;
                }
                if (packedLeft_ > 0)
                    return 0;
            }
            if (inLen > 0 && ended_) {
                Append(in, inLen);  // what follows the stream is left alone, as by libbzip2
                continue;
            }
            Piece& oldest = pieces_[oldest_ % pieces_.size()];
            if (oldest_ < started_ && !oldest.thread) {
                if (oldest.served == oldest.outLen && oldest.live && !oldest.Continue())
                    throw ZipError(kZipBadFile);
                size_t n = oldest.outLen - oldest.served;
                if (n > 0) {
                    n = n < outLen ? n : outLen;
                    std::memcpy(out, oldest.out.data() + oldest.served, n);
                    oldest.served += n;
                    return n;
                }
                ++oldest_;
                continue;
            }
            if (oldest_ < started_) {
                oldest.thread.reset();
                if (oldest.failed)
                    throw ZipError(kZipBadFile);
                continue;
            }
            if (packedLeft_ == 0 && !ended_)
                throw ZipError(kZipBadFile);  // no end magic
            *ended = ended_;
            return 0;
        }
    }

    void Stop()
    {
        for (Piece& piece : pieces_) {
            piece.thread.reset();
            piece.End();
            piece.FreeKept();
        }
        pieces_.clear();
    }

    // The sequential decoder from the data's start, past what the pieces delivered.
    void StartOver(uint8_t* out, size_t outLen)
    {
        Stop();
        data_ = std::vector<uint8_t>();
        sequential_ = NewBzip2Decoder();
        for (uint64_t skip = delivered_; skip > 0;) {
            bool ended = false;
            size_t n = Sequential(out, skip < outLen ? size_t(skip) : outLen, &ended);
            if (n == 0)
                throw ZipError(kZipBadFile);
            skip -= n;
        }
    }

    // As ZipEntryStream feeds a decoder, ending (for its error) where the data stop moving.
    size_t Sequential(uint8_t* out, size_t outLen, bool* ended)
    {
        for (;;) {
            if (bufferLen_ == 0 && readPos_ < packedSize_) {
                size_t n =
                    size_t(packedSize_ - readPos_ < sizeof buffer_ ? packedSize_ - readPos_ : sizeof buffer_);
                if (!file_.ReadAt(dataPos_ + readPos_, buffer_, n))
                    throw ZipError(kErrnoIo);
                readPos_ += n;
                next_ = buffer_;
                bufferLen_ = n;
            }
            size_t before = bufferLen_;
            size_t produced = sequential_->Decode(next_, bufferLen_, out, outLen, ended);
            if (produced > 0 || *ended)
                return produced;
            if (bufferLen_ == before && (bufferLen_ > 0 || readPos_ == packedSize_)) {
                *ended = true;
                return 0;
            }
        }
    }

    void Append(const uint8_t*& in, size_t& inLen)
    {
        size_t n = size_t(inLen < packedLeft_ ? inLen : packedLeft_);
        if (!ended_)
            data_.insert(data_.end(), in, in + n);
        packedLeft_ -= n;
        in += inLen;
        inLen = 0;
    }

    // Looks for the next magic in what came in; true when it cut a piece there.
    bool Scan()
    {
        if (level_ == 0) {
            if (data_.size() < 16)
                return false;
            if (std::memcmp(data_.data(), "BZh", 3) != 0 || data_[3] < '1' || data_[3] > '9' ||
                Bits(data_.data(), 32, 48) != kBlockMagic)
                throw ZipError(kZipBadFile);
            level_ = char(data_[3]);
            start_ = 32;
            scan_ = 4 + 3;
        }
        // A block of the level's size packs into about as much; well beyond it, a magic was lost.
        size_t limit = size_t(level_ - '0') * 125000 + 1024;
        static const MagicTable table;
        const uint8_t* d = data_.data();
        for (; scan_ + 6 < data_.size(); ++scan_) {
            unsigned block = table.block[d[scan_]], end = table.end[d[scan_]];
            for (unsigned s = 0; (block | end) >> s; ++s) {
                uint64_t bit = uint64_t(scan_ - 2) * 8 + s;
                uint64_t word = Bits(d, bit, 48);
                bool isEnd = (end >> s & 1) && word == kEndMagic;
                if (((block >> s & 1) && word == kBlockMagic) || isEnd) {
                    Cut(bit, isEnd);
                    return true;
                }
            }
            if (scan_ > limit)
                throw ZipError(kZipBadFile);
        }
        return false;
    }

    // The piece [start_, bit) goes to a thread; data_ then begins in the byte of bit.
    void Cut(uint64_t bit, bool end)
    {
        Piece& piece = pieces_[started_ % pieces_.size()];
        size_t first = size_t(start_ / 8), last = size_t((bit + 7) / 8);
        piece.packed.assign(kHead, 0);
        piece.packed.insert(piece.packed.end(), data_.begin() + first, data_.begin() + last);
        piece.packed.insert(piece.packed.end(), kTail, 0);
        piece.shift = unsigned(start_ % 8);
        piece.bits = bit - start_;
        piece.level = level_;
        // Runs make blocks unpack to more than their size: the rest then comes in turns.
        piece.out.resize(size_t(level_ - '0') * 200000);
        piece.outLen = piece.served = 0;
        piece.failed = false;
        piece.stream = bz_stream();
        piece.stream.bzalloc = Piece::Allocate;
        piece.stream.bzfree = Piece::Release;
        piece.stream.opaque = &piece;
        piece.thread = StartZipThread(Piece::Run, &piece);
        if (!piece.thread)
            piece.Decode();
        ++started_;
        size_t keep = size_t(bit / 8);
        data_.erase(data_.begin(), data_.begin() + keep);
        start_ = bit % 8;
        scan_ = 3;
        ended_ = end;
        if (end)
            data_.clear();
    }

    std::vector<Piece> pieces_;
    uint64_t oldest_ = 0, started_ = 0;  // pieces delivered, and handed to threads
    ZipFile& file_;
    uint64_t dataPos_, packedSize_;
    uint64_t packedLeft_;  // not taken in yet
    uint64_t delivered_ = 0;
    std::vector<uint8_t> data_;  // input from the byte of start_ on
    uint64_t start_ = 0;         // bit of the current piece's magic in data_
    size_t scan_ = 0;            // next byte of data_ to look up
    char level_ = 0;
    bool ended_ = false;  // the end magic was found
    // Starting over.
    std::unique_ptr<ZipDecoder> sequential_;
    uint8_t buffer_[16384];
    const uint8_t* next_ = nullptr;
    size_t bufferLen_ = 0;
    uint64_t readPos_ = 0;
};

}  // namespace

std::unique_ptr<ZipDecoder> NewBzip2PieceDecoder(ZipFile& file, uint64_t dataPos, uint64_t packedSize)
{
    unsigned pieces = GetZipHooks().pieceThreads;
    if (pieces < 2 || packedSize < kPiecesFrom || piecesTaken.exchange(true))
        return NewBzip2Decoder();
    return std::unique_ptr<ZipDecoder>(new Bzip2PieceDecoder(pieces, file, dataPos, packedSize));
}
