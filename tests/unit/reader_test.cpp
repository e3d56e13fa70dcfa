// What the reader reports about entries, and how its operations behave around them.
#include <gtest/gtest.h>

#include "test_support.h"

namespace {

// U+FFFD, in place of each invalid sequence.
#define FFFD "\xEF\xBF\xBD"

// Marks the names that went through the hook; what it returns is checked like any other name.
std::string TagOem(const std::string& name)
{
    return "oem:" + name;
}

TEST(Reader, NamesAreDecodedByTheirOrigin)
{
    // Starts from the current hooks, so that only the decoding of OEM names differs.
    ZipHooks hooks = GetZipHooks();
    hooks.oemToUtf8 = TagOem;
    ScopedHooks scoped(hooks);
    ZipReader reader;
    reader.Open(Fixture("names.zip").c_str());
    // In index order. Each byte of a broken sequence gets its own U+FFFD: ED A0 80 gives three, F4
    // 90 80 80 four. Valid bytes between broken ones stay, as CD BB in the last name.
    const char* expected[] = {
        "oem:caf" FFFD ".txt",                     // MS-DOS host, no UTF-8 marks: the hook (which
                                                   // left the byte 0x82, no UTF-8)
        "utf8-\xC3\xA9.txt",                       // UTF-8 flag
        "unicode-\xC3\xA9.txt",                    // Unicode Path field matching the stored name
        "oem:caf" FFFD ".txt",                     // stale Unicode Path field: ignored
        "unix\\\xC3\xBC.txt",                      // Unix host: as stored
        "unix\\overlong-" FFFD FFFD ".txt",        // C0 AF, an overlong '/', is no separator
        "flag-" FFFD FFFD FFFD ".txt",             // ED A0 80, a surrogate
        "field-" FFFD FFFD FFFD FFFD ".txt",       // F4 90 80 80, past U+10FFFF
        "unmarked\\\xE4\xB8\xAD\xE6\x96\x87.txt",  // MS-DOS host, valid UTF-8 beyond ASCII
        "oem:" FFFD "\xCD\xBB " FFFD ".txt",       // MS-DOS host, C9 CD BB E0: not UTF-8
    };
    // Parallel to the names above. The rule tells where a name came from, not whether it was
    // valid: the eighth is still kNameUnicodePath though its text holds only replacements. The two
    // Unix names differ because only the first is valid UTF-8.
    const uint8_t rules[] = {kNameOem,      kNameUtf8Flag, kNameUnicodePath, kNameOem,       kNameUtf8Bytes,
                             kNameAsStored, kNameUtf8Flag, kNameUnicodePath, kNameUtf8Bytes, kNameOem};
    // Stops here on a mismatch, since the loop uses the reader's count to index both arrays.
    ASSERT_EQ(reader.GetCount(), sizeof expected / sizeof expected[0]);
    for (uint64_t i = 0; i < reader.GetCount(); i++) {
        EXPECT_EQ(reader.GetEntryInfo(i).name, expected[i]);
        EXPECT_EQ(reader.GetEntryInfo(i).nameRule, rules[i]) << expected[i];
    }
}

TEST(Reader, AttributesFromEachHost)
{
    // Attributes are the DOS bits: 0x01 read-only, 0x02 hidden, 0x10 folder, 0x20 archive, so 0x22
    // is hidden and archive. 0x80 means normal and stands alone, where no other bit applies.
    // dos_folder and mac_folder have no trailing backslash, so the name alone cannot decide
    // isFolder.
    struct Expected {
        const char* name;
        uint32_t attributes;
        bool folder;
    } expected[] = {
        {"dos_readonly.txt", 0x01, false},
        {"dos_folder", 0x10, true},
        {"ntfs_hidden_archive.txt", 0x22, false},
        {"vfat_plain.txt", 0x80, false},
        {"unix_file.txt", 0x80, false},
        {"unix_readonly.txt", 0x01, false},
        {"unix_folder\\", 0x10, true},
        {"mac_folder", 0x10, true},
        {"unknown_folder\\", 0x10, true},
        {"unknown_file.txt", 0x80, false},
        {"empty_attributes_folder\\", 0x10, true},
    };
    ZipReader reader;
    reader.Open(Fixture("attributes.zip").c_str());
    ASSERT_EQ(reader.GetCount(), sizeof expected / sizeof expected[0]);
    for (uint64_t i = 0; i < reader.GetCount(); i++) {
        const ZipEntryInfo& info = reader.GetEntryInfo(i);
        SCOPED_TRACE(info.name);
        EXPECT_EQ(info.name, expected[i].name);
        EXPECT_EQ(info.attributes, expected[i].attributes);
        EXPECT_EQ(info.isFolder, expected[i].folder);
    }
}

TEST(Reader, EntriesFollowTheirLocalHeaders)
{
    ZipReader reader;
    reader.Open(Fixture("order.zip").c_str());
    ASSERT_EQ(reader.GetCount(), 2u);
    EXPECT_EQ(reader.GetEntryInfo(0).name, "a.txt");
    EXPECT_EQ(reader.GetEntryInfo(1).name, "b.txt");
    // Reading by the same index shows that the data goes with the name at that position.
    Bytes a = ReadEntry(reader, 0);
    EXPECT_EQ(std::string(a.begin(), a.end()), "hello");
}

// Both files hold the same two entries. In the appended one the stored offsets count from the
// start of the archive, so offset n lies at 5000 + n in the file; in the adjusted one they already
// count from the start of the file and the prefix is 0.
TEST(Reader, Zip64BehindAProgramImage)
{
    struct Case {
        const char* file;
        uint64_t prefix;
    } cases[] = {{"built_zip64_appended.zip", 5000}, {"built_zip64_adjusted.zip", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ZipReader reader;
        reader.Open(Fixture(c.file).c_str());
        EXPECT_EQ(reader.PrefixSize(), c.prefix);
        ASSERT_EQ(reader.GetCount(), 2u);
        Bytes a = ReadEntry(reader, 0), b = ReadEntry(reader, 1);
        EXPECT_EQ(std::string(a.begin(), a.end()), "hello");
        EXPECT_EQ(b.size(), 900u);
    }
}

TEST(Reader, FindFileComparesWholeNamesIgnoringAsciiCase)
{
    ZipReader reader;
    reader.Open(Fixture("zip_deflate.zip").c_str());
    uint64_t text = reader.FindFile("docs\\text.txt");
    // The index is used on the next line, and kZipNoEntry is not one.
    ASSERT_NE(text, kZipNoEntry);
    EXPECT_EQ(reader.GetEntryInfo(text).name, "docs\\text.txt");
    EXPECT_EQ(reader.FindFile("DOCS\\TEXT.TXT"), text);
    // Only letter case is folded. A slash does not match the backslash of the reported names, and
    // neither the last part of a path nor a shortened name is enough.
    EXPECT_EQ(reader.FindFile("docs/text.txt"), kZipNoEntry);
    EXPECT_EQ(reader.FindFile("text.txt"), kZipNoEntry);
    EXPECT_EQ(reader.FindFile("docs\\text.tx"), kZipNoEntry);
    // A folder's own entry is found under its name with the trailing backslash.
    EXPECT_NE(reader.FindFile("Docs\\"), kZipNoEntry);
}

TEST(Reader, OneEntryOpenAtATime)
{
    ZipReader reader;
    reader.Open(Fixture("built_good.zip").c_str());
    ASSERT_TRUE(reader.OpenFile(0));
    // A second open is refused by returning false, not by raising an error, and leaves the first
    // entry open and readable.
    EXPECT_FALSE(reader.OpenFile(1));
    uint8_t chunk[64];
    EXPECT_EQ(reader.ReadFile(chunk, sizeof chunk), 5u);  // still entry 0
    // Closing the entry is what lets another be opened.
    reader.CloseFile();
    EXPECT_TRUE(reader.OpenFile(1));
    reader.CloseFile();
}

// Stored data has no end mark of its own, so only the entry's size keeps a large request from
// running into the records after it. The first call gives the 15 bytes there are, not the 4096
// asked for, and the next gives 0, which ends a read loop.
TEST(Reader, ReadStopsAtTheUncompressedSize)
{
    ZipReader reader;
    reader.Open(Fixture("zip_stored.zip").c_str());
    uint64_t hello = IndexOf(reader, "hello.txt");
    ASSERT_TRUE(reader.OpenFile(hello));
    uint8_t big[4096];
    EXPECT_EQ(reader.ReadFile(big, sizeof big), 15u);
    EXPECT_EQ(reader.ReadFile(big, sizeof big), 0u);
    reader.CloseFile();
}

TEST(Reader, CloseForgetsEntriesAndPassword)
{
    ZipReader reader;
    reader.Open(Fixture("zip_pkware.zip").c_str());
    reader.SetPassword("secret");
    // Looked up before Close, which drops the entries. The index still fits later because the same
    // file is opened again.
    uint64_t hello = IndexOf(reader, "hello.txt");
    reader.Close();
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.GetCount(), 0u);
    reader.Open(Fixture("zip_pkware.zip").c_str());
    EXPECT_TRUE(reader.IsOpen());
    try {
        // No password has been set since the reopening, so the encrypted entry must raise 113. Had
        // the old one survived Close, this call would succeed and reach the failure below.
        reader.OpenFile(hello);
        ADD_FAILURE() << "opened without a password";
    } catch (const ZipError& e) {
        EXPECT_EQ(e.Code(), 113);
    }
}

TEST(Reader, MissingFileRaisesTheRuntimeError)
{
    ZipReader reader;
    try {
        reader.Open(Fixture("no-such-file.zip").c_str());
        ADD_FAILURE() << "opened a missing file";
    } catch (const ZipError& e) {
        // 2 is ENOENT, the C runtime's number for a missing file, passed on as the error's code.
        // The description is compared whole, with its full stop.
        EXPECT_EQ(e.Code(), 2);
        EXPECT_EQ(e.Description(), "No such file or directory.");
    }
}

}  // namespace
