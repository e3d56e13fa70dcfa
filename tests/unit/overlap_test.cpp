// Entries whose data reaches into another entry's header or data, or into the central
// directory, are refused when opened, before any of their data is delivered.
#include <gtest/gtest.h>

#include "test_support.h"

namespace {

struct Case {
    const char* file;
    const char* entry;
    int code;  // raised by OpenFile; 0: the entry reads as `content`
    const char* content;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.file << " " << c.entry;
}

const Case kCases[] = {
    {"overlap_into_next.zip", "outer.txt", 101, nullptr},
    {"overlap_into_next.zip", "inner.txt", 0, "inner data"},
    {"overlap_shared_header.zip", "one.txt", 101, nullptr},
    {"overlap_shared_header.zip", "two.txt", 101, nullptr},
    {"overlap_into_directory.zip", "first.txt", 0, "first"},
    {"overlap_into_directory.zip", "last.txt", 101, nullptr},
    {"bad_local_size.zip", "plain.txt", 101, nullptr},
};

class OverlapTest : public testing::TestWithParam<Case> {};

TEST_P(OverlapTest, RefusedAtOpenOrReadInFull)
{
    const Case& c = GetParam();
    ZipReader reader;
    reader.Open(Fixture(c.file).c_str());
    uint64_t index = IndexOf(reader, c.entry);
    int code = 0;
    try {
        EXPECT_TRUE(reader.OpenFile(index));
    } catch (const ZipError& e) {
        code = e.Code();
    }
    ASSERT_EQ(code, c.code);
    if (code != 0) {
        // Nothing is open afterwards: no data comes out.
        uint8_t chunk[64];
        EXPECT_EQ(reader.ReadFile(chunk, sizeof chunk), 0u);
        return;
    }
    reader.CloseFile();
    Bytes data = ReadEntry(reader, index);
    EXPECT_EQ(std::string(data.begin(), data.end()), c.content);
}

INSTANTIATE_TEST_SUITE_P(Cases, OverlapTest, testing::ValuesIn(kCases));

}  // namespace
