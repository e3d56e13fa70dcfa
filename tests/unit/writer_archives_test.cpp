// Archives of the writer libraries that programs use: entries flagged with more than they hold
// read as what they are, MS-DOS dates that are no date give no time, unmarked UTF-8 names read
// as UTF-8.
#include <gtest/gtest.h>

#include <ctime>

#include "test_support.h"

namespace {

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

struct EmptyEntry {
    const char* name;
    bool folder;
};

void PrintTo(const EmptyEntry& e, std::ostream* os)
{
    *os << e.name;
}

// Folders that claim bytes that are not there, and empty files flagged with an encryption or a
// method that needs data: all made from the name, with no password.
const EmptyEntry kEmptyEntries[] = {
    {"pkware_folder\\", true},    // archiver-zip-encrypted: 12 bytes of a header that is not there
    {"aes_folder\\", true},       // the same with AES-256: 28 bytes
    {"ppmd_folder\\", true},      // a method the kit cannot read, 100 bytes
    {"aes_empty.txt", false},     // AES-128 with no salt, verifier or code
    {"pkware_empty.txt", false},  // traditional PKWARE with no header
    {"ppmd_empty.txt", false},     {"strong_empty.txt", false},  // PKWARE strong encryption
    {"streamed_empty.txt", false},
};

class EmptyEntryTest : public testing::TestWithParam<EmptyEntry> {};

TEST_P(EmptyEntryTest, ReadsEmptyWithoutAPassword)
{
    ZipReader reader;
    reader.Open(Fixture("built_empty_entries.zip").c_str());
    uint64_t index = IndexOf(reader, GetParam().name);
    const ZipEntryInfo& info = reader.GetEntryInfo(index);
    EXPECT_EQ(info.isFolder, GetParam().folder);
    EXPECT_EQ(info.encryption, kEncNone);
    EXPECT_EQ(info.method, 0);
    EXPECT_EQ(info.compressedSize, 0u);
    EXPECT_EQ(info.uncompressedSize, 0u);
    EXPECT_TRUE(ReadEntry(reader, index).empty());
    EXPECT_EQ(ReadEntry(reader, IndexOf(reader, "after.txt")), Text("written after them all"));
}

INSTANTIATE_TEST_SUITE_P(Writers, EmptyEntryTest, testing::ValuesIn(kEmptyEntries));

int64_t LocalTime(int year, int month, int day)
{
    std::tm tm = {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_isdst = -1;
    return int64_t(std::mktime(&tm));
}

TEST(WriterArchives, DosDatesThatAreNoDateGiveNoTime)
{
    struct Case {
        const char* file;
        const char* name;
        int64_t modificationTime;
        bool exact;
    } cases[] = {
        {"go_no_time.zip", "hello.txt", kZipNoTime, false},  // Go's zip.Create: date and time 0
        {"go_no_time.zip", "dir\\", kZipNoTime, false},
        {"go_no_time.zip", "dir\\empty.txt", kZipNoTime, false},
        {"dos_no_dates.zip", "zero.txt", kZipNoTime, false},
        {"dos_no_dates.zip", "month0.txt", kZipNoTime, false},
        {"dos_no_dates.zip", "day0.txt", kZipNoTime, false},
        {"dos_no_dates.zip", "first.txt", LocalTime(1980, 1, 1), false},
        {"dos_no_dates.zip", "exact.txt", 1614834368, true},  // its extended timestamp
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.name);
        ZipReader reader;
        reader.Open(Fixture(c.file).c_str());
        const ZipEntryInfo& info = reader.GetEntryInfo(IndexOf(reader, c.name));
        EXPECT_EQ(info.modificationTime, c.modificationTime);
        EXPECT_EQ(info.timesExact, c.exact);
    }
    ZipReader reader;
    reader.Open(Fixture("go_no_time.zip").c_str());
    EXPECT_EQ(ReadEntry(reader, IndexOf(reader, "hello.txt")), Text("Hello, world!\r\n"));
}

// minizip as Debian ships it stores the file system's UTF-8 bytes, "made on MS-DOS", unflagged.
TEST(WriterArchives, MinizipNamesReadAsUtf8)
{
    ZipReader reader;
    reader.Open(Fixture("minizip_names.zip").c_str());
    ASSERT_EQ(reader.GetCount(), 2u);
    const ZipEntryInfo& utf8 = reader.GetEntryInfo(0);
    EXPECT_EQ(utf8.name, "\xE4\xB8\xAD\xE6\x96\x87\\na\xC3\xAFve.txt");  // 中文\naïve.txt
    EXPECT_EQ(utf8.nameRule, kNameUtf8Bytes);
    EXPECT_EQ(utf8.madeBy >> 8, 0);
    EXPECT_EQ(utf8.flags & 0x800, 0);
    EXPECT_EQ(ReadEntry(reader, 0), Text("minizip"));
    // ASCII alone is as OEM text as it is UTF-8.
    EXPECT_EQ(reader.GetEntryInfo(1).name, "plain.txt");
    EXPECT_EQ(reader.GetEntryInfo(1).nameRule, kNameOem);
}

}  // namespace
