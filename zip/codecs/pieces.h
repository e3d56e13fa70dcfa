// One large entry decoded in pieces on threads, delivered in order: the engine of bzip2, XZ and
// Zstandard, each of which cuts its input into pieces and decodes one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "codec.h"

// What pieces in flight (cut and not delivered yet) hold between their input, output and decoder
// state; a piece larger than this alone starts the entry over on one thread.
constexpr size_t kPiecesBudget = size_t(256) << 20;
// The output buffer of one piece, at most: the rest of a larger piece comes in turns.
constexpr size_t kPieceOutMax = size_t(32) << 20;
// Frames or blocks are taken into one piece until it is packed to this size, or the data end:
// smaller pieces cost more in handing over than their thread gains.
constexpr uint64_t kPieceMin = uint64_t(256) << 10;
// A piece packed larger than this starts the entry over on one thread as soon as the cutter
// knows, before its bytes are held: an entry of one large frame or block streams as before.
constexpr uint64_t kPiecePackedMax = uint64_t(64) << 20;

class ZipPiece {
public:
    virtual ~ZipPiece() = default;
    // Output into out from where the last call stopped (the first runs on the piece's thread):
    // sets outLen, and more when out was too small for the rest. False on damage.
    virtual bool Decode() = 0;

    std::vector<uint8_t> out;
    size_t outLen = 0;
    bool more = false;
    size_t cost = 0;  // bytes held until delivered, set by the cutter
    // The engine's.
    size_t served = 0;
    bool failed = false;
    bool running = false;               // handed to thread and not waited for
    std::unique_ptr<ZipThread> thread;  // the slot's, for every piece it holds
};

class ZipPieceCutter {
public:
    virtual ~ZipPieceCutter() = default;
    virtual std::unique_ptr<ZipPiece> NewPiece() = 0;
    // Cuts the next piece from the front of data (the input not cut yet) into piece, ready to
    // decode; false when it needs more input, which whole says is all in. Throws ZipError on what
    // it does not expect.
    virtual bool Cut(std::vector<uint8_t>& data, bool whole, ZipPiece& piece) = 0;

    bool ended = false;  // the last piece was cut: what follows is not read
};

using ZipCutterMaker = std::unique_ptr<ZipPieceCutter> (*)(ZipFile& file, uint64_t dataPos,
                                                           uint64_t packedSize);
using ZipDecoderMaker = std::unique_ptr<ZipDecoder> (*)();

// Data of packedSize bytes at dataPos in file decoded in pieces on the hooks' pieceThreads when
// they are large enough, no other entry has the threads and makeCutter (which may read ahead in
// the file) makes a cutter; sequential() otherwise. On anything unexpected, damage included, it
// reads the data again from their first byte with sequential(), which tells what is wrong, and
// drops what it delivered.
std::unique_ptr<ZipDecoder> NewZipPieceDecoder(ZipCutterMaker makeCutter, ZipDecoderMaker sequential,
                                               ZipFile& file, uint64_t dataPos, uint64_t packedSize);
