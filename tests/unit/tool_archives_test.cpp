// Archives made by zip, 7-Zip, Python's zipfile and the zstd tool read back byte for byte.
#include <gtest/gtest.h>
#include <set>

#include "test_support.h"

namespace {

// No method number is negative, so this cannot be taken for a real one; it turns the method check
// off for its row.
constexpr int kAnyMethod = -1;

struct ToolArchive {
    const char* file;
    const char* password;
    uint8_t encryption;  // of every file entry
    int textMethod;      // real method of docs/text.txt
    uint64_t prefixSize;
};

// GoogleTest finds this by argument-dependent lookup and shows the file name for a failing
// parameter instead of the struct's raw bytes. It has to stay in the namespace of ToolArchive.
void PrintTo(const ToolArchive& a, std::ostream* os)
{
    *os << a.file;
}

// Each row becomes a test of its own. All of them hold the same source files, so a row states only
// what differs: password, encryption, the method of docs/text.txt and the PrefixSize the reader
// should report.
const ToolArchive kArchives[] = {
    {"zip_deflate.zip", "", kEncNone, 8, 0},
    {"zip_bzip2.zip", "", kEncNone, 12, 0},
    {"zip_stored.zip", "", kEncNone, 0, 0},
    {"zip_pkware.zip", "secret", kEncPkware, 8, 0},
    {"zip_zip64.zip", "", kEncNone, 8, 0},
    {"zip_streamed.zip", "", kEncNone, 8, 0},
    {"7z_aes128.zip", "secret", kEncAes128, 8, 0},
    {"7z_aes192.zip", "secret", kEncAes192, 8, 0},
    {"7z_aes256.zip", "secret", kEncAes256, 8, 0},
    {"7z_aes256_stored.zip", "secret", kEncAes256, 0, 0},
    {"7z_aes256_ae1.zip", "secret", kEncAes256, 0, 0},
    {"7z_bzip2.zip", "", kEncNone, 12, 0},
    {"7z_stored.zip", "", kEncNone, 0, 0},
    {"7z_lzma.zip", "", kEncNone, 14, 0},
    {"7z_lzma_no_marker.zip", "", kEncNone, 14, 0},
    {"7z_xz.zip", "", kEncNone, 95, 0},
    {"7z_deflate64.zip", "", kEncNone, 9, 0},
    {"7z_aes256_lzma.zip", "secret", kEncAes256, 14, 0},
    {"7z_aes128_xz.zip", "secret", kEncAes128, 95, 0},
    {"7z_pkware_deflate64.zip", "secret", kEncPkware, 9, 0},
    {"zstd_tool.zip", "", kEncNone, 93, 0},
    {"py_lzma.zip", "", kEncNone, 14, 0},
    {"py_mixed.zip", "", kEncNone, kAnyMethod, 0},
    {"sfx_zip_deflate.zip", "", kEncNone, 8, 40000},
    {"sfx_zip_deflate_adjusted.zip", "", kEncNone, 8, 0},
    {"sfx_zip_deflate_stray.zip", "", kEncNone, 8, 40001},
    {"sfx_zip_deflate_stray_adjusted.zip", "", kEncNone, 8, 0},
    {"sfx_zip_zip64.zip", "", kEncNone, 8, 40000},
    {"sfx_zip_zip64_stray.zip", "", kEncNone, 8, 40001},
};

// Names as the reader gives them, with backslashes. Folder entries are left out, because an
// archive may or may not store them.
const std::set<std::string> kSourceFiles = {
    "hello.txt", "empty.txt", "readonly.txt", "docs\\text.txt", "docs\\deep\\random.bin",
};

class ToolArchiveTest : public testing::TestWithParam<ToolArchive> {};

// Compares each entry with the source file of its name. The loop cannot notice an entry that is
// missing, so the names seen are compared with kSourceFiles at the end.
TEST_P(ToolArchiveTest, EveryFileMatchesItsSource)
{
    const ToolArchive& a = GetParam();
    ZipReader reader;
    reader.Open(Fixture(a.file).c_str());
    EXPECT_EQ(reader.PrefixSize(), a.prefixSize);
    reader.SetPassword(a.password);
    std::set<std::string> seen;
    for (uint64_t i = 0; i < reader.GetCount(); i++) {
        const ZipEntryInfo& info = reader.GetEntryInfo(i);
        SCOPED_TRACE(info.name);
        if (info.isFolder) {
            EXPECT_TRUE(info.name == "docs\\" || info.name == "docs\\deep\\");
            // 0x10 is the Windows folder attribute.
            EXPECT_EQ(info.attributes & 0x10u, 0x10u);
            continue;
        }
        EXPECT_EQ(info.encryption, a.encryption);
        Bytes expected = SourceFile(info.name);
        EXPECT_EQ(info.uncompressedSize, expected.size());
        EXPECT_TRUE(ReadEntry(reader, i) == expected);
        EXPECT_EQ(info.modificationTime, SourceTime(info.name));
        // The mask 0x11 looks at the folder and read-only bits alone, so other attributes a tool
        // stores, such as the archive bit, do not matter.
        EXPECT_EQ(info.attributes & 0x11u, info.name == "readonly.txt" ? 0x01u : 0u);
        if (info.name == "docs\\text.txt" && a.textMethod != kAnyMethod)
            EXPECT_EQ(info.method, a.textMethod);
        seen.insert(info.name);
    }
    EXPECT_EQ(seen, kSourceFiles);
}

// The instances are numbered by their place in kArchives, so a row inserted in the middle
// renumbers the tests after it.
INSTANTIATE_TEST_SUITE_P(Tools, ToolArchiveTest, testing::ValuesIn(kArchives));

// zip reading stdin cannot know the CRC before encrypting: the check byte is the time's.
TEST(ToolArchive, StreamedPkwareEntryChecksTheTimeByte)
{
    ZipReader reader;
    reader.Open(Fixture("zip_streamed_pkware.zip").c_str());
    ASSERT_EQ(reader.GetCount(), 1u);
    // Bit 3 says that the CRC and sizes follow the data; without it the fixture would not exercise
    // this case.
    EXPECT_NE(reader.GetEntryInfo(0).flags & 0x08, 0);
    reader.SetPassword("secret");
    EXPECT_TRUE(ReadEntry(reader, 0) == SourceFile("hello.txt"));
}

// Made in Japan's time zone: the extra fields' times are UTC, the MS-DOS field's the local time
// there (and 1980 for the file of 1975).
TEST(ToolArchive, ExactTimesFromTheExtraFields)
{
    // FILETIME counts steps of 100 ns from 1601, so a Unix time is multiplied by 10,000,000 and
    // added to this. 1614834368 gives 16148343680000000. The NTFS row has 9876543 steps more,
    // 0.9876543 seconds, which modificationTime drops and modifiedUtc keeps.
    constexpr uint64_t kUnixEpoch = 116444736000000000;  // 1970-01-01 in FILETIME units
    struct Case {
        const char* file;
        const char* name;
        int64_t modificationTime;
        uint64_t modifiedUtc;
    } cases[] = {
        {"zip_times_ut.zip", "1975.txt", 171000000, kUnixEpoch + 1710000000000000},
        {"zip_times_ut.zip", "2021.txt", 1614834368, kUnixEpoch + 16148343680000000},
        {"7z_times_ntfs.zip", "1975.txt", 171000000, kUnixEpoch + 1710000001234567},
        {"7z_times_ntfs.zip", "2021.txt", 1614834368, kUnixEpoch + 16148343689876543},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.name);
        ZipReader reader;
        reader.Open(Fixture(c.file).c_str());
        const ZipEntryInfo& info = reader.GetEntryInfo(IndexOf(reader, c.name));
        EXPECT_TRUE(info.timesExact);
        EXPECT_EQ(info.modificationTime, c.modificationTime);
        EXPECT_EQ(info.modifiedUtc, c.modifiedUtc);
        // The extended timestamp's central copy holds the modification time alone.
        EXPECT_EQ(info.createdUtc != 0, std::string(c.file) == "7z_times_ntfs.zip");
    }
    // The contrast: an entry with no such extra field must not claim exact times.
    ZipReader reader;
    reader.Open(Fixture("py_mixed.zip").c_str());
    EXPECT_FALSE(reader.GetEntryInfo(0).timesExact);
}

// An archive without entries opens normally and counts 0.
TEST(ToolArchive, EntriesOfAnEmptyArchive)
{
    for (const char* file : {"py_empty.zip", "built_empty.zip"}) {
        ZipReader reader;
        reader.Open(Fixture(file).c_str());
        EXPECT_EQ(reader.GetCount(), 0u) << file;
    }
}

}  // namespace
