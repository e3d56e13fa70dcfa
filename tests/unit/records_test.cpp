// The offsets a tool rewrites to move an archive: each field lies where it says and leads to the
// record it names.
#include <gtest/gtest.h>

#include "format.h"
#include "records.h"
#include "test_support.h"

namespace {

struct Layout {
    const char* file;
    uint64_t prefix;
    bool zip64;
    int offsetWidth;  // of the first entry's local header offset
};

void PrintTo(const Layout& l, std::ostream* os)
{
    *os << l.file;
}

const Layout kLayouts[] = {
    {"zip_deflate.zip", 0, false, 4},
    {"7z_aes256.zip", 0, false, 4},
    {"sfx_zip_deflate.zip", 40000, false, 4},
    {"sfx_zip_deflate_adjusted.zip", 0, false, 4},
    {"zip_zip64.zip", 0, true, 4},
    {"sfx_zip_zip64.zip", 40000, true, 4},
    // Both sizes and the offset in the Zip64 extra field, the offset last.
    {"built_zip64_appended.zip", 5000, true, 8},
    {"built_zip64_adjusted.zip", 0, true, 8},
};

class RecordsTest : public testing::TestWithParam<Layout> {};

uint64_t Stored(ZipFile& file, uint64_t position, int width)
{
    uint8_t bytes[8] = {};
    EXPECT_TRUE(file.ReadAt(position, bytes, size_t(width)));
    return width == 8 ? zipfmt::Le64(bytes) : zipfmt::Le32(bytes);
}

TEST_P(RecordsTest, EveryOffsetLeadsToItsRecord)
{
    const Layout& l = GetParam();
    std::unique_ptr<ZipFile> file = GetZipHooks().openFile(Fixture(l.file).c_str());
    ZipOffsets offsets = ReadZipOffsets(*file);
    const ZipEndRecords& end = offsets.end;
    EXPECT_EQ(end.prefix, l.prefix);
    ASSERT_EQ(end.zip64, l.zip64);
    EXPECT_EQ(Stored(*file, end.end, 4), zipfmt::kEndSig);
    EXPECT_EQ(Stored(*file, end.directoryStart, 4), zipfmt::kCentralHeaderSig);

    ZipReader reader;
    reader.Open(Fixture(l.file).c_str());
    ASSERT_EQ(offsets.localHeaders.size(), reader.GetCount());
    EXPECT_EQ(offsets.localHeaders[0].width, l.offsetWidth);
    for (const ZipField& field : offsets.localHeaders) {
        EXPECT_EQ(Stored(*file, field.position, field.width), field.value);
        EXPECT_EQ(Stored(*file, end.prefix + field.value, 4), zipfmt::kLocalHeaderSig);
    }

    // The directory offset of each end record; with Zip64, the locator's leads to the Zip64 end
    // record, and the classic record's, all ones, is left out.
    std::vector<uint64_t> targets = {end.directoryStart};
    if (l.zip64) {
        targets.push_back(end.zip64End);
        EXPECT_EQ(Stored(*file, end.zip64End, 4), zipfmt::kZip64EndSig);
        EXPECT_EQ(Stored(*file, end.zip64Locator, 4), zipfmt::kZip64LocatorSig);
    }
    std::vector<uint64_t> found;
    for (const ZipField& field : offsets.endRecords) {
        EXPECT_EQ(Stored(*file, field.position, field.width), field.value);
        found.push_back(end.prefix + field.value);
    }
    EXPECT_EQ(found, targets);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RecordsTest, testing::ValuesIn(kLayouts));

TEST(RecordsTest, AnEmptyArchiveStoresOnlyItsDirectoryOffset)
{
    std::unique_ptr<ZipFile> file = GetZipHooks().openFile(Fixture("built_empty.zip").c_str());
    ZipOffsets offsets = ReadZipOffsets(*file);
    EXPECT_TRUE(offsets.localHeaders.empty());
    ASSERT_EQ(offsets.endRecords.size(), 1u);
    EXPECT_EQ(offsets.endRecords[0].position, 16u);
    EXPECT_EQ(offsets.endRecords[0].value, 0u);
}

}  // namespace
