// Moving an archive: offsets after the move must lead the ZIP kit to the same entries.
#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "memory_file.h"
#include "posix_hooks.h"
#include "tool_error.h"
#include "zip_reader.h"
#include "zip_relocation.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& out, uint64_t value, int width)
{
    // Low byte first, as ZIP stores numbers: 0x04034b50 in 4 bytes becomes 50 4B 03 04. Bits
    // beyond the width are dropped without notice.
    for (int i = 0; i < width; ++i, value >>= 8)
        out.push_back(uint8_t(value));
}

struct Stored {
    std::string name, data;
};

// A stored-only archive whose offsets count from `origin` (the bytes already in `out` that
// the offsets include). With zip64, every size and offset lives in Zip64 fields and records.
Bytes MakeZip(const std::vector<Stored>& entries, bool zip64, const Bytes& prefix = {}, uint64_t origin = 0)
{
    // The directory grows in a buffer of its own while the entries go straight to the output,
    // since it has to follow the last entry.
    Bytes out = prefix, directory;
    for (const Stored& e : entries) {
        // With a prefix of 300 bytes the first entry gets offset 300 for origin 0 and offset 0 for
        // origin 300. The origin must not exceed the prefix's length, or the subtraction wraps.
        uint64_t offset = out.size() - origin;
        uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), uInt(e.data.size())));
        Put(out, 0x04034b50, 4);
        Put(out, 20, 2);
        Put(out, 0, 2);
        Put(out, 0, 2);
        Put(out, 0, 4);
        Put(out, crc, 4);
        // Compressed and uncompressed size are equal because the data is stored. The local header
        // keeps the real sizes even with zip64; only the directory and the end records switch to
        // Zip64 fields.
        Put(out, e.data.size(), 4);
        Put(out, e.data.size(), 4);
        Put(out, e.name.size(), 2);
        Put(out, 0, 2);
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.insert(out.end(), e.data.begin(), e.data.end());

        Put(directory, 0x02014b50, 4);
        Put(directory, 45, 2);
        Put(directory, 20, 2);
        Put(directory, 0, 2);
        Put(directory, 0, 2);
        Put(directory, 0, 4);
        Put(directory, crc, 4);
        Put(directory, zip64 ? 0xFFFFFFFF : e.data.size(), 4);
        Put(directory, zip64 ? 0xFFFFFFFF : e.data.size(), 4);
        Put(directory, e.name.size(), 2);
        // The extra field is 28 bytes: a 2-byte id, a 2-byte length and 24 bytes for three 64-bit
        // numbers. The 0xFFFFFFFF values around it send the reader there.
        Put(directory, zip64 ? 28 : 0, 2);
        Put(directory, 0, 2);
        Put(directory, 0, 2);
        Put(directory, 0, 2);
        Put(directory, 0, 4);
        Put(directory, zip64 ? 0xFFFFFFFF : offset, 4);
        directory.insert(directory.end(), e.name.begin(), e.name.end());
        if (zip64) {  // the offset follows both sizes
            Put(directory, 1, 2);
            Put(directory, 24, 2);
            Put(directory, e.data.size(), 8);
            Put(directory, e.data.size(), 8);
            Put(directory, offset, 8);
        }
    }
    uint64_t directoryOffset = out.size() - origin;
    out.insert(out.end(), directory.begin(), directory.end());
    if (zip64) {
        // Taken before the record is written, because the locator after it has to point back to
        // its first byte.
        uint64_t recordOffset = out.size() - origin;
        Put(out, 0x06064b50, 4);
        // The record's size leaves out its signature and this field itself: 56 - 12 = 44.
        Put(out, 44, 8);
        Put(out, 45, 2);
        Put(out, 45, 2);
        Put(out, 0, 4);
        Put(out, 0, 4);
        Put(out, entries.size(), 8);
        Put(out, entries.size(), 8);
        Put(out, directory.size(), 8);
        Put(out, directoryOffset, 8);
        Put(out, 0x07064b50, 4);
        Put(out, 0, 4);
        Put(out, recordOffset, 8);
        Put(out, 1, 4);
    }
    Put(out, 0x06054b50, 4);
    Put(out, 0, 2);
    Put(out, 0, 2);
    Put(out, zip64 ? 0xFFFF : entries.size(), 2);
    Put(out, zip64 ? 0xFFFF : entries.size(), 2);
    Put(out, zip64 ? 0xFFFFFFFF : directory.size(), 4);
    Put(out, zip64 ? 0xFFFFFFFF : directoryOffset, 4);
    // The 3-byte comment keeps the end record from being the last 22 bytes, so it has to be
    // searched for, and a move has to carry the comment along.
    Put(out, 3, 2);
    out.insert(out.end(), {'e', 'n', 'd'});
    return out;
}

ZipRelocation Load(const Bytes& input)
{
    ZipRelocation relocation;
    // Destroyed on return, while callers go on to ask the relocation for positions and a new
    // directory.
    ZipMemoryFile file(input);
    relocation.Load(file);
    return relocation;
}

// The ToolError's text, or empty when there is none.
template <typename Action> std::string ErrorOf(Action action)
{
    // Catches ToolError alone; another exception type escapes and fails the test.
    try {
        action();
    } catch (const ToolError& error) {
        return error.what();
    }
    return "";
}

// What `mksfx build` writes: a new prefix, the archive's bytes, the relocated directory.
Bytes Move(const Bytes& input, const Bytes& newPrefix)
{
    ZipRelocation r = Load(input);
    Bytes out = newPrefix;
    // Local headers hold no offsets, so everything from the archive's start up to its directory is
    // copied unchanged. Only the directory and the end records are rebuilt, for an archive that
    // now begins right after the new prefix.
    out.insert(out.end(), input.begin() + long(r.ArchiveStart()), input.begin() + long(r.DirectoryStart()));
    Bytes tail = r.Relocated(newPrefix.size());
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

// Every entry as the kit reads it: name, then the data.
std::vector<std::string> ReadAll(const Bytes& file, uint64_t* firstHeader = nullptr)
{
    ZipReader reader;
    reader.Open(std::make_unique<ZipMemoryFile>(file));
    std::vector<std::string> seen;
    for (uint64_t i = 0; i < reader.GetCount(); ++i) {
        // Left untouched when the archive has no entries, so the caller must initialise it.
        if (i == 0 && firstHeader)
            *firstHeader = reader.GetEntryInfo(i).localHeaderOffset;
        seen.push_back(reader.GetEntryInfo(i).name);
        EXPECT_TRUE(reader.OpenFile(i));
        char buffer[256];
        std::string data;
        while (size_t n = reader.ReadFile(buffer, sizeof buffer))
            data.append(buffer, n);
        reader.CloseFile();
        seen.push_back(data);
    }
    return seen;
}

const std::vector<Stored> kEntries = {{"a.txt", "alpha"}, {"dir/b.txt", "bravo bravo"}};
// The reader turns the slash in a stored name into a backslash.
const std::vector<std::string> kRead = {"a.txt", "alpha", "dir\\b.txt", "bravo bravo"};

class Relocation : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { InstallPosixZipHooks(); }
};

TEST_P(Relocation, OffsetsCountFromTheStartOfTheNewFile)
{
    Bytes stub(777, 'S');
    Bytes moved = Move(MakeZip(kEntries, GetParam()), stub);
    ASSERT_TRUE(std::equal(stub.begin(), stub.end(), moved.begin()));
    uint64_t first = 0;
    EXPECT_EQ(ReadAll(moved, &first), kRead);
    // The stub is 777 bytes long and the first local header must come straight after it.
    EXPECT_EQ(first, stub.size());
    // Stored offsets now count from the file's start: no bytes are left unaccounted for.
    ZipReader reader;
    reader.Open(std::make_unique<ZipMemoryFile>(moved));
    EXPECT_EQ(reader.PrefixSize(), 0u);
}

TEST_P(Relocation, DropsAPrefixWhetherOrNotTheOffsetsCountIt)
{
    Bytes plain = MakeZip(kEntries, GetParam());
    Bytes junk(300, 'J');
    // The first round's offsets count the junk, the second's ignore it. Both must yield an archive
    // start of 300, and moving to an empty prefix must reproduce the plain archive byte for byte.
    for (uint64_t origin : {uint64_t(0), uint64_t(junk.size())}) {
        Bytes prefixed = MakeZip(kEntries, GetParam(), junk, origin);
        EXPECT_EQ(Load(prefixed).ArchiveStart(), junk.size());
        EXPECT_EQ(Move(prefixed, {}), plain) << "origin " << origin;
    }
}

INSTANTIATE_TEST_SUITE_P(Zip64, Relocation, ::testing::Bool());

TEST(RelocationErrors, RefusesWhatIsNoArchive)
{
    // Nothing at all, one byte less than the 22 of an end record, and plenty of bytes without a
    // signature.
    for (const Bytes& input : {Bytes(), Bytes(21, 0), Bytes(5000, 'x')}) {
        std::string error = ErrorOf([&] { Load(input); });
        EXPECT_NE(error.find("not a ZIP archive"), std::string::npos) << error;
    }
    Bytes truncated = MakeZip(kEntries, false);
    // The first entry takes 30 + 5 + 5 = 40 bytes, so this removes the start of the second one's
    // header. The directory then lies at 70 while the end record still says 90.
    truncated.erase(truncated.begin() + 40, truncated.begin() + 60);  // the directory no longer fits
    EXPECT_NE(ErrorOf([&] { Load(truncated); }), "");
}

TEST(RelocationErrors, A32BitOffsetPast4GiBNeedsZip64)
{
    ZipRelocation classic = Load(MakeZip(kEntries, false));
    // Only the prefix length is passed, so no huge file is needed. It lies 16 bytes below 4 GiB:
    // the first entry's offset still fits 32 bits, but the second's, 40 bytes further on, does
    // not.
    std::string error = ErrorOf([&] { classic.Relocated(0xFFFFFFF0u); });
    EXPECT_NE(error.find("4 GiB"), std::string::npos) << error;
    ZipRelocation zip64 = Load(MakeZip(kEntries, true));
    // The same move to 20 GiB succeeds, as the offsets have 64-bit fields here.
    EXPECT_EQ(ErrorOf([&] { zip64.Relocated(uint64_t(5) << 32); }), "");
}

}  // namespace
