// One large bzip2, XZ or Zstandard entry decoded in pieces on threads: the bytes and the condition
// raised are those of the decoding on one thread.
#include <gtest/gtest.h>

#include "test_support.h"

namespace {

struct PieceCase {
    const char* file;
    int code;
};

void PrintTo(const PieceCase& c, std::ostream* os)
{
    *os << c.file;
}

const PieceCase kPieceCases[] = {
    {"bzip2_pieces.zip", 0},
    {"bzip2_pieces_false_magic.zip", 0},  // a block magic inside a block's data
    {"bad_bzip2_pieces_flipped.zip", 603},
    {"xz_pieces_mt.zip", 0},  // the blocks' headers state their sizes
    {"xz_pieces_st.zip", 0},
    {"bad_xz_pieces_flipped.zip", 709},
    {"bad_xz_pieces_index.zip", 709},  // the index's records swapped: the blocks disagree
    {"zstd_pieces_pzstd.zip", 0},      // a skippable frame before each
    {"zstd_pieces_frames.zip", 0},
    {"bad_zstd_pieces_flipped.zip", 803},
    // 100,000 one-byte frames (50,000 blocks) behind a large one: decoded together.
    {"zstd_pieces_tiny.zip", 0},  // an empty skippable frame before each
    {"zstd_pieces_tiny_unsized.zip", 0},
    {"xz_pieces_tiny.zip", 0},
    {"bad_bzip2_pieces_stream_crc.zip", 603},  // the combined CRC wrong, every block right
};

struct Outcome {
    Bytes data;
    int code = 0;
};

Outcome ReadWhole(const char* file, unsigned threads)
{
    ZipHooks hooks = GetZipHooks();
    hooks.pieceThreads = threads;
    ScopedHooks scoped(hooks);
    Outcome outcome;
    ZipReader reader;
    reader.Open(Fixture(file).c_str());
    try {
        EXPECT_TRUE(reader.OpenFile(0));
        uint8_t chunk[65536];
        while (size_t n = reader.ReadFile(chunk, sizeof chunk))
            outcome.data.insert(outcome.data.end(), chunk, chunk + n);
        reader.CloseFile();
    } catch (const ZipError& e) {
        outcome.code = e.Code();
    }
    return outcome;
}

class PiecesTest : public testing::TestWithParam<PieceCase> {};

TEST_P(PiecesTest, DecodeAsOnOneThread)
{
    Outcome one = ReadWhole(GetParam().file, 1);
    EXPECT_EQ(one.code, GetParam().code);
    for (unsigned threads : {2u, 8u}) {
        SCOPED_TRACE(threads);
        Outcome pieces = ReadWhole(GetParam().file, threads);
        EXPECT_EQ(pieces.code, GetParam().code);
        EXPECT_EQ(pieces.data.size(), one.data.size());
        EXPECT_TRUE(pieces.data == one.data);
    }
    if (GetParam().code == 0) {
        ZipReader reader;
        reader.Open(Fixture(GetParam().file).c_str());
        EXPECT_EQ(one.data.size(), reader.GetEntryInfo(0).uncompressedSize);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PiecesTest, testing::ValuesIn(kPieceCases));

}  // namespace
