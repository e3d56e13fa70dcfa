// Damaged archives, wrong passwords and failed checks raise their condition, at the step the
// program would see it.
#include <gtest/gtest.h>

#include "test_support.h"

namespace {

// Takes damaged archives through one fixed sequence of ZipReader calls (open the archive, open an
// entry, read it to the end, close it) and checks both the error code raised and the step that
// raised it. RunSequence notes each step before entering it, so when a ZipError ends the sequence
// the last note tells where. Two further tests cover what the table cannot: a compression method
// refused without an exception, and an entry closed before all its data are read.
enum Step { kOpen, kOpenFile, kRead, kClose };

// One row: what to open, and the single condition expected. An empty password stands for none
// given.
struct Damage {
    const char* file;
    const char* entry;  // nullptr: the first entry
    const char* password;
    Step step;
    int code;
};

// GoogleTest finds this overload by argument type and uses it to show the parameter; without it a
// failure would print the struct's raw bytes.
void PrintTo(const Damage& d, std::ostream* os)
{
    *os << d.file << " " << d.code;
}

// The step matters as much as the code: 101 is expected from opening the archive, opening an entry
// and reading alike. RunSequence stops at the first exception, so a row can name only one
// condition.
const Damage kDamage[] = {
    {"bad_no_archive.bin", nullptr, "", kOpen, 120},
    {"bad_stray_end_record.bin", nullptr, "", kOpen, 101},
    {"bad_truncated_end.zip", nullptr, "", kOpen, 120},
    {"bad_truncated_half.zip", nullptr, "", kOpen, 120},
    {"bad_cd_outside.zip", nullptr, "", kOpen, 101},
    {"bad_cd_size_lies.zip", nullptr, "", kOpen, 101},
    {"bad_count_more.zip", nullptr, "", kOpen, 101},
    {"bad_count_less.zip", nullptr, "", kOpen, 101},
    {"bad_count_disk.zip", nullptr, "", kOpen, 101},
    {"bad_local_offset.zip", nullptr, "", kOpen, 101},
    {"bad_zip64_record_missing.zip", nullptr, "", kOpen, 121},
    {"bad_zip64_locator_lies.zip", nullptr, "", kOpen, 101},
    {"bad_local_signature.zip", nullptr, "", kOpenFile, 101},
    {"bad_compressed_size.zip", nullptr, "", kOpenFile, 101},
    {"bad_empty_local_disagrees.zip", nullptr, "", kOpenFile, 101},  // an empty entry, 12 bytes locally
    {"zip_pkware.zip", "hello.txt", "", kOpenFile, 113},
    {"zip_pkware.zip", "hello.txt", "wrong", kOpenFile, 113},  // the fixtures make sure the check refutes it
    {"zip_streamed_pkware.zip", nullptr, "wrong", kOpenFile, 113},
    {"7z_aes128.zip", "hello.txt", "", kOpenFile, 113},
    {"7z_aes256.zip", "docs\\text.txt", "wrong", kOpenFile, 113},
    {"bad_size_too_big.zip", nullptr, "", kRead, 101},
    {"bad_deflate_data.zip", nullptr, "", kRead, 504},
    {"bad_bzip2_data.zip", nullptr, "", kRead, 604},
    {"bad_lzma_properties.zip", nullptr, "", kRead, 709},
    {"bad_lzma_data.zip", nullptr, "", kRead, 709},
    {"bad_lzma_flipped.zip", "docs\\text.txt", "", kRead, 709},
    {"bad_xz_format.zip", nullptr, "", kRead, 707},
    {"bad_xz_data.zip", nullptr, "", kRead, 709},
    {"bad_xz_flipped.zip", "docs\\text.txt", "", kRead, 709},
    {"bad_zstd_format.zip", nullptr, "", kRead, 800},
    {"bad_zstd_flipped.zip", "docs\\text.txt", "", kRead, 803},
    {"bad_deflate64_data.zip", nullptr, "", kRead, 900},
    {"bad_lzma_dictionary.zip", nullptr, "", kRead, 706},
    {"bad_lzma_dictionary_largest.zip", nullptr, "", kRead, 709},  // taken: its data are damaged
    {"bad_lzma_dictionary_past.zip", nullptr, "", kRead, 706},
    {"bad_deflate_empty.zip", nullptr, "", kRead, 101},
    {"bad_deflate64_empty.zip", nullptr, "", kRead, 101},
    {"bad_bzip2_empty.zip", nullptr, "", kRead, 101},
    {"bad_lzma_empty.zip", nullptr, "", kRead, 101},
    {"bad_zstd_empty.zip", nullptr, "", kRead, 101},
    {"bad_xz_empty.zip", nullptr, "", kRead, 101},
    {"bad_deflate64_flipped.zip", "docs\\text.txt", "", kClose, 102},
    {"bad_crc.zip", nullptr, "", kClose, 102},
    {"bad_aes_ae1_crc.zip", "docs\\text.txt", "secret", kClose, 102},
    {"bad_aes_code.zip", "docs\\text.txt", "secret", kClose, 123},
};

class DamageTest : public testing::TestWithParam<Damage> {};

// Runs the program's sequence on the entry and returns the condition raised (0 for none) and
// the step that raised it.
int RunSequence(const Damage& d, Step* failed)
{
    ZipReader reader;
    try {
        *failed = kOpen;
        reader.Open(Fixture(d.file).c_str());
        // The lookup and the password still count as kOpen: an exception from either is reported
        // under that step.
        uint64_t index = d.entry ? IndexOf(reader, d.entry) : 0;
        reader.SetPassword(d.password);
        *failed = kOpenFile;
        // A refused method raises nothing, so -1 keeps it apart from 0 and from the codes in the
        // table.
        if (!reader.OpenFile(index))
            return -1;
        *failed = kRead;
        // The bytes are discarded, but the loop must run until ReadFile returns 0: a CRC mismatch
        // is raised at closing only when the data were read to their end.
        uint8_t chunk[2048];
        while (reader.ReadFile(chunk, sizeof chunk) > 0) {
        }
        *failed = kClose;
        reader.CloseFile();
    } catch (const ZipError& e) {
        return e.Code();
    }
    return 0;
}

TEST_P(DamageTest, RaisesItsCondition)
{
    Step failed;
    // This call must come before the step is compared: failed has no initial value, and
    // RunSequence sets it before anything can throw.
    EXPECT_EQ(RunSequence(GetParam(), &failed), GetParam().code);
    EXPECT_EQ(failed, GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamageTest, testing::ValuesIn(kDamage));

TEST(Damage, UnsupportedMethodIsRefusedWithoutError)
{
    ZipReader reader;
    reader.Open(Fixture("bad_unsupported_method.zip").c_str());
    EXPECT_EQ(reader.GetEntryInfo(0).method, 98);  // PPMd
    EXPECT_FALSE(ZipMethodSupported(reader.GetEntryInfo(0).method));
    EXPECT_FALSE(reader.OpenFile(0));
    // Reading after the refusal gives 0 bytes instead of raising an error.
    uint8_t chunk[16];
    EXPECT_EQ(reader.ReadFile(chunk, sizeof chunk), 0u);
}

// Leaving data unread skips the CRC but never the AES code.
TEST(Damage, EarlyCloseChecksOnlyTheAesCode)
{
    // Read to the end, the two CRC files give 102 in kDamage; closed early they give 0. The bad
    // AES code gives 123 both ways.
    struct Case {
        const char* file;
        int code;
    } cases[] = {
        {"bad_crc.zip", 0}, {"bad_aes_ae1_crc.zip", 0}, {"bad_aes_code.zip", 123}, {"7z_aes256.zip", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ZipReader reader;
        reader.Open(Fixture(c.file).c_str());
        uint64_t index = reader.FindFile("docs\\text.txt");
        // A fixture without that name is tested on its first entry.
        if (index == kZipNoEntry)
            index = 0;
        reader.SetPassword("secret");
        ASSERT_TRUE(reader.OpenFile(index));
        uint8_t chunk[100];
        // The entry must hold more than these 100 bytes, or nothing would be left unread.
        EXPECT_EQ(reader.ReadFile(chunk, sizeof chunk), sizeof chunk);
        int code = 0;
        // Only closing is guarded, so an exception from an earlier call fails the test instead of
        // passing for the expected code.
        try {
            reader.CloseFile();
        } catch (const ZipError& e) {
            code = e.Code();
        }
        EXPECT_EQ(code, c.code);
    }
}

}  // namespace
