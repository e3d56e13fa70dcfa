// The engine of decoding in pieces: threads, order, the budget, one entry at a time.
#include "pieces.h"

#include <atomic>
#include <cstring>

#include "zip_error.h"

namespace {

// Data packed to this size or more decode in pieces: below it the pieces are few, and the file
// workers keep the processors busy with other entries.
constexpr uint64_t kPiecesFrom = uint64_t(4) << 20;
// Output buffers larger than this are freed once delivered rather than kept for the next piece.
constexpr size_t kKeptOut = size_t(4) << 20;
// One entry at a time decodes in pieces, so that threads and memory stay those of one decoder
// however many large entries the file workers open at once; the others decode as before.
std::atomic<bool> piecesTaken{false};

bool Step(ZipPiece& piece)
{
    try {
        return piece.Decode();
    } catch (...) {
        return false;  // a library's internal check, or no memory
    }
}

void Run(void* arg)
{
    ZipPiece& piece = *static_cast<ZipPiece*>(arg);
    piece.failed = !Step(piece);
}

class PieceDecoder : public ZipDecoder {
public:
    PieceDecoder(std::unique_ptr<ZipPieceCutter> cutter, ZipDecoderMaker sequential, unsigned slots,
                 ZipFile& file, uint64_t dataPos, uint64_t packedSize)
        : cutter_(std::move(cutter)), makeSequential_(sequential), packedLeft_(packedSize), file_(file),
          dataPos_(dataPos), packedSize_(packedSize)
    {
        for (unsigned i = 0; i < slots; ++i)
            pieces_.push_back(cutter_->NewPiece());
    }
    ~PieceDecoder() override { Stop(); }

    size_t Decode(const uint8_t*& in, size_t& inLen, uint8_t* out, size_t outLen, bool* ended) override
    {
        if (!sequential_) {
            try {
                size_t n = DecodePieces(in, inLen, out, outLen, ended);
                delivered_ += n;
                return n;
            } catch (...) {
                StartOver(out, outLen);
            }
        }
        in += inLen;  // the data come again from the file
        inLen = 0;
        return Sequential(out, outLen, ended);
    }

private:
    void Stop()
    {
        if (pieces_.empty())
            return;
        for (auto& piece : pieces_)
            piece->thread.reset();  // before the pieces they decode go
        pieces_.clear();
        data_ = std::vector<uint8_t>();
        piecesTaken.store(false);
    }

    // The sequential decoder from the data's first byte, past what the pieces delivered: it tells
    // what is wrong, if anything is.
    void StartOver(uint8_t* out, size_t outLen)
    {
        Stop();
        sequential_ = makeSequential_();
        for (uint64_t skip = delivered_; skip > 0;) {
            bool ended = false;
            size_t n = Sequential(out, skip < outLen ? size_t(skip) : outLen, &ended);
            if (n == 0)
                throw ZipError(kZipBadFile);
            skip -= n;
        }
    }

    // As the entry stream feeds a decoder, ending (for its error) where the data stop moving.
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

    ZipPiece& Slot(uint64_t index) { return *pieces_[index % pieces_.size()]; }

    size_t DecodePieces(const uint8_t*& in, size_t& inLen, uint8_t* out, size_t outLen, bool* ended)
    {
        for (;;) {
            // Threads first: a piece cut starts when the budget allows, and while a slot is free
            // the input is taken in and cut.
            if (cut_ > started_) {
                ZipPiece& next = Slot(started_);
                if (next.cost > kPiecesBudget)
                    throw ZipError(kZipBadFile);
                if (oldest_ == started_ || held_ + next.cost <= kPiecesBudget) {
                    held_ += next.cost;
                    next.served = next.outLen = 0;
                    next.failed = false;
                    if (!next.thread)
                        next.thread = NewZipThread();
                    next.running = next.thread != nullptr;
                    if (next.running)
                        next.thread->Start(Run, &next);
                    else
                        Run(&next);
                    ++started_;
                    continue;
                }
            } else if (cut_ - oldest_ < pieces_.size() && !cutter_->ended) {
                if (cutter_->Cut(data_, packedLeft_ == 0, Slot(cut_))) {
                    ++cut_;
                    continue;
                }
                if (cutter_->ended)
                    continue;
                if (inLen > 0) {
                    Append(in, inLen);
                    continue;
                }
                if (packedLeft_ > 0)
                    return 0;
                throw ZipError(kZipBadFile);  // the data end inside a piece
            }
            if (inLen > 0 && cutter_->ended) {
                Append(in, inLen);
                continue;
            }
            if (oldest_ == started_) {
                *ended = true;
                return 0;
            }
            ZipPiece& oldest = Slot(oldest_);
            if (oldest.running) {
                oldest.thread->Wait();
                oldest.running = false;
                if (oldest.failed)
                    throw ZipError(kZipBadFile);
                continue;
            }
            if (oldest.served == oldest.outLen && oldest.more) {
                if (!Step(oldest))
                    throw ZipError(kZipBadFile);
                oldest.served = 0;
            }
            size_t n = oldest.outLen - oldest.served;
            if (n > 0) {
                n = n < outLen ? n : outLen;
                std::memcpy(out, oldest.out.data() + oldest.served, n);
                oldest.served += n;
                return n;
            }
            held_ -= oldest.cost;
            if (oldest.out.capacity() > kKeptOut)
                std::vector<uint8_t>().swap(oldest.out);
            ++oldest_;
        }
    }

    void Append(const uint8_t*& in, size_t& inLen)
    {
        if (!cutter_->ended)
            data_.insert(data_.end(), in, in + inLen);
        packedLeft_ -= inLen;
        in += inLen;
        inLen = 0;
    }

    std::unique_ptr<ZipPieceCutter> cutter_;
    ZipDecoderMaker makeSequential_;
    std::vector<std::unique_ptr<ZipPiece>> pieces_;
    uint64_t oldest_ = 0, started_ = 0, cut_ = 0;  // pieces delivered, handed to threads, cut
    size_t held_ = 0;                              // the cost of those started and not delivered
    uint64_t packedLeft_;                          // not taken in yet
    std::vector<uint8_t> data_;                    // input not cut yet
    uint64_t delivered_ = 0;
    // Starting over.
    ZipFile& file_;
    uint64_t dataPos_, packedSize_;
    std::unique_ptr<ZipDecoder> sequential_;
    uint8_t buffer_[16384];
    const uint8_t* next_ = nullptr;
    size_t bufferLen_ = 0;
    uint64_t readPos_ = 0;
};

}  // namespace

std::unique_ptr<ZipDecoder> NewZipPieceDecoder(ZipCutterMaker makeCutter, ZipDecoderMaker sequential,
                                               ZipFile& file, uint64_t dataPos, uint64_t packedSize)
{
    unsigned slots = GetZipHooks().pieceThreads;
    if (slots < 2 || packedSize < kPiecesFrom || piecesTaken.exchange(true))
        return sequential();
    std::unique_ptr<ZipPieceCutter> cutter = makeCutter(file, dataPos, packedSize);
    if (!cutter) {
        piecesTaken.store(false);
        return sequential();
    }
    return std::unique_ptr<ZipDecoder>(
        new PieceDecoder(std::move(cutter), sequential, slots, file, dataPos, packedSize));
}
