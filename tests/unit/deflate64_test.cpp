// The Deflate64 decoder keeps what it cannot use yet: however 7-Zip's data are cut into input
// and output pieces, the same bytes come out.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "codec.h"
#include "format.h"
#include "test_support.h"

namespace {

// The packed data of entry `name` of an unencrypted fixture archive.
Bytes PackedData(const std::string& file, const char* name)
{
    // The reader serves only to locate the entry. Its ReadFile would give decoded bytes, so the
    // packed ones are cut out of the file itself.
    ZipReader reader;
    reader.Open(Fixture(file).c_str());
    const ZipEntryInfo& info = reader.GetEntryInfo(IndexOf(reader, name));
    EXPECT_EQ(info.method, zipfmt::kMethodDeflate64);
    std::ifstream in(Fixture(file), std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    Bytes archive((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const uint8_t* header = archive.data() + info.localHeaderOffset;
    // The lengths come from the local header because its extra field may differ from the central
    // directory's. With a 30-byte header at offset 0, a 13-byte name and no extra field, the data
    // start at 43.
    size_t start = size_t(info.localHeaderOffset) + zipfmt::kLocalHeaderSize +
                   zipfmt::Le16(header + zipfmt::kLocalNameLength) +
                   zipfmt::Le16(header + zipfmt::kLocalExtraLength);
    return Bytes(archive.begin() + long(start), archive.begin() + long(start + info.compressedSize));
}

TEST(Deflate64, AnySplitOfTheDataDecodesAlike)
{
    struct Split {
        size_t in, out;
    } splits[] = {{1, 1}, {3, 4096}, {5000, 7}, {1 << 20, 1 << 20}};
    for (const char* name : {"docs\\text.txt"}) {
        Bytes packed = PackedData("7z_deflate64.zip", name);
        Bytes expected = SourceFile(name);
        for (const Split& split : splits) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(split.in) + "/" +
                         std::to_string(split.out));
            // A decoder carries its state from call to call, so each split needs a new one.
            std::unique_ptr<ZipDecoder> decoder = NewDeflate64Decoder();
            Bytes out;
            Bytes piece(split.out);
            size_t offered = 0;
            bool ended = false;
            const uint8_t* in = packed.data();
            size_t inLen = 0;
            // The one byte of slack lets a decoder that produces too much leave the loop and fail
            // the comparison, instead of running on.
            while (!ended && out.size() < expected.size() + 1) {
                // More input is offered only once the last piece is used up. The loop never
                // advances `in` itself: Decode has to move it and lower inLen.
                if (inLen == 0 && offered < packed.size()) {
                    in = packed.data() + offered;
                    inLen = std::min(split.in, packed.size() - offered);
                    offered += inLen;
                }
                size_t before = inLen;
                size_t n = decoder->Decode(in, inLen, piece.data(), piece.size(), &ended);
                out.insert(out.end(), piece.begin(), piece.begin() + long(n));
                // A call without output is normal, since a one-byte piece can end inside a code.
                // It is a failure once the call also takes no input and there is nothing left to
                // offer.
                ASSERT_FALSE(n == 0 && inLen == before && offered == packed.size() && !ended) << "stuck";
            }
            // Checked apart from the bytes: the output can be complete before the decoder has seen
            // the end of the stream.
            EXPECT_TRUE(ended);
            EXPECT_TRUE(out == expected);
        }
    }
}

}  // namespace
