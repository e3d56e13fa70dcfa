// Deflate entries small enough to be decoded whole and entries streamed through zlib give the
// same bytes and, when damaged, the same conditions at the same step, with the same bytes
// delivered before them.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "memory_file.h"
#include "test_support.h"

namespace {

enum class Harm { kNone, kTruncated, kBadBlockType, kSizeTooBig, kSizeTooSmall, kBadCrc };

struct Outcome {
    int code = 0;  // 0: read and closed without error
    bool atClose = false;
    Bytes delivered;
};

// Text-like data that deflates well, so that a large entry stays a small archive.
Bytes Content(size_t size)
{
    Bytes data(size);
    uint32_t state = 12345;
    for (size_t i = 0; i < size; ++i) {
        if (i % 4096 == 0)
            state = uint32_t(i / 4096 % 7) * 2654435761u;
        state = state * 1103515245u + 12345u;
        data[i] = uint8_t("abcdefgh ,.\n"[(state >> 16) % 12]);
    }
    return data;
}

Bytes RawDeflate(const Bytes& data)
{
    z_stream z = {};
    EXPECT_EQ(deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    Bytes out(deflateBound(&z, uLong(data.size())));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = uInt(data.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

void Put(Bytes& b, uint32_t v, int n)
{
    for (int i = 0; i < n; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

// One Deflate entry "data.txt" holding `packed`, with the sizes and CRC given.
Bytes OneEntryZip(const Bytes& packed, uint32_t size, uint32_t crc)
{
    const char name[] = "data.txt";
    const uint32_t nameLen = sizeof name - 1;
    Bytes zip;
    auto common = [&] {
        Put(zip, 20, 2);
        Put(zip, 0, 2);
        Put(zip, 8, 2);
        Put(zip, 0, 2);
        Put(zip, 0x21, 2);
        Put(zip, crc, 4);
        Put(zip, uint32_t(packed.size()), 4);
        Put(zip, size, 4);
        Put(zip, nameLen, 2);
        Put(zip, 0, 2);
    };
    Put(zip, 0x04034b50, 4);
    common();
    zip.insert(zip.end(), name, name + nameLen);
    zip.insert(zip.end(), packed.begin(), packed.end());
    uint32_t directory = uint32_t(zip.size());
    Put(zip, 0x02014b50, 4);
    Put(zip, 20, 2);
    common();
    Put(zip, 0, 2);
    Put(zip, 0, 2);
    Put(zip, 0, 2);
    Put(zip, 0, 4);
    Put(zip, 0, 4);
    zip.insert(zip.end(), name, name + nameLen);
    uint32_t directorySize = uint32_t(zip.size()) - directory;
    Put(zip, 0x06054b50, 4);
    Put(zip, 0, 2);
    Put(zip, 0, 2);
    Put(zip, 1, 2);
    Put(zip, 1, 2);
    Put(zip, directorySize, 4);
    Put(zip, directory, 4);
    Put(zip, 0, 2);
    return zip;
}

Outcome Extract(const Bytes& content, Harm harm)
{
    Bytes packed = RawDeflate(content);
    uint32_t size = uint32_t(content.size());
    uint32_t crc = uint32_t(crc32(0, content.data(), uInt(content.size())));
    switch (harm) {
    case Harm::kNone:
        break;
    case Harm::kTruncated:
        packed.resize(packed.size() / 2);
        break;
    case Harm::kBadBlockType:
        packed[0] |= 0x06;
        break;
    case Harm::kSizeTooBig:
        ++size;
        break;
    case Harm::kSizeTooSmall:
        --size;
        break;
    case Harm::kBadCrc:
        crc ^= 1;
        break;
    }
    ZipReader reader;
    reader.Open(std::unique_ptr<ZipFile>(new ZipMemoryFile(OneEntryZip(packed, size, crc))));
    Outcome outcome;
    try {
        EXPECT_TRUE(reader.OpenFile(0));
        uint8_t chunk[2048];
        while (size_t n = reader.ReadFile(chunk, sizeof chunk))
            outcome.delivered.insert(outcome.delivered.end(), chunk, chunk + n);
        outcome.atClose = true;
        reader.CloseFile();
    } catch (const ZipError& error) {
        outcome.code = error.Code();
    }
    return outcome;
}

struct Case {
    const char* label;
    Harm harm;
    int code;
    bool atClose;
};

const Case kCases[] = {
    {"intact", Harm::kNone, 0, true},
    {"truncated", Harm::kTruncated, kZipBadFile, false},
    {"bad block type", Harm::kBadBlockType, kZipZlibData, false},
    {"declared size too big", Harm::kSizeTooBig, kZipBadFile, false},
    {"declared size too small", Harm::kSizeTooSmall, kZipBadCrc, true},
    {"bad crc", Harm::kBadCrc, kZipBadCrc, true},
};

// 64 KB is decoded whole; 40 MB is beyond the whole-entry bound and streams.
const size_t kSizes[] = {65536, 40u << 20};

TEST(DeflatePathsTest, DamageGivesTheSameConditionDecodedWholeOrStreamed)
{
    for (size_t size : kSizes) {
        Bytes content = Content(size);
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.label << ", " << size << " bytes");
            Outcome outcome = Extract(content, c.harm);
            EXPECT_EQ(outcome.code, c.code);
            EXPECT_EQ(outcome.atClose, c.atClose);
            // Whatever was delivered is the entry's own data, from its start.
            ASSERT_LE(outcome.delivered.size(), content.size());
            EXPECT_TRUE(std::equal(outcome.delivered.begin(), outcome.delivered.end(), content.begin()));
            if (c.harm == Harm::kNone)
                EXPECT_EQ(outcome.delivered.size(), content.size());
        }
    }
}

TEST(DeflatePathsTest, SizesAroundTheChunkReadBackExactly)
{
    const size_t sizes[] = {1, 2047, 2048, 2049, 70000};
    for (size_t size : sizes) {
        SCOPED_TRACE(size);
        Bytes content = Content(size);
        Outcome outcome = Extract(content, Harm::kNone);
        EXPECT_EQ(outcome.code, 0);
        EXPECT_EQ(outcome.delivered, content);
    }
}

// Readers held open at once, as the file workers hold theirs, over an entry each would decode whole:
// the whole-entry budget lets a few do so and the others stream, and every one reads it exactly.
TEST(DeflatePathsTest, ReadersBeyondTheWholeEntryBudgetStream)
{
    Bytes content = Content(30u << 20);
    Bytes zip = OneEntryZip(RawDeflate(content), uint32_t(content.size()),
                            uint32_t(crc32(0, content.data(), uInt(content.size()))));
    const int kReaders = 6;
    ZipReader readers[kReaders];
    Bytes delivered[kReaders];
    uint8_t chunk[65536];
    for (int i = 0; i < kReaders; ++i) {
        readers[i].Open(std::unique_ptr<ZipFile>(new ZipMemoryFile(zip)));
        ASSERT_TRUE(readers[i].OpenFile(0));
        size_t n = readers[i].ReadFile(chunk, sizeof chunk);
        delivered[i].assign(chunk, chunk + n);
    }
    for (int i = 0; i < kReaders; ++i) {
        SCOPED_TRACE(i);
        while (size_t n = readers[i].ReadFile(chunk, sizeof chunk))
            delivered[i].insert(delivered[i].end(), chunk, chunk + n);
        readers[i].CloseFile();
        EXPECT_TRUE(delivered[i] == content);
    }
}

}  // namespace
