// The resource tree written and read back, hostile trees and program headers refused with a
// ToolError (and, under ASan, without a stray read), and the version numbers of a version
// resource.
#include <gtest/gtest.h>

#include <cstring>

#include "../../zip/base/format.h"
#include "branding.h"
#include "pe_image.h"
#include "pe_resources.h"
#include "tool_error.h"

namespace {

// Data entries hold addresses counted from the image's start, not from the section's, so writer
// and reader must be given the same base. A base other than 0 makes a forgotten addition or
// subtraction show up.
constexpr uint32_t kRva = 0x1E000;

Resource Make(ResourceId type, ResourceId name, uint16_t language, const std::string& data)
{
    return {type, name, language, 1252, Bytes(data.begin(), data.end())};
}

ResourceId Number(uint16_t n)
{
    // The empty text is what marks an id as a number; Describe tells the two kinds apart by it.
    return {n, {}};
}
ResourceId Text(const char16_t* text)
{
    return {0, text};
}

std::vector<Resource> Sample()
{
    // Out of order on purpose: named types and names come first, without regard to case.
    return {
        Make(Number(24), Number(1), 0x409, "<assembly/>"),
        Make(Number(5), Number(130), 0x409, "dialog 130"),
        Make(Text(u"zeta"), Number(7), 0, "z"),
        Make(Number(5), Number(103), 0x407, "Dialog 103, German"),
        Make(Number(5), Number(103), 0x409, "dialog 103"),
        Make(Text(u"ALPHA"), Text(u"Beta"), 0x409, "odd-length"),
        Make(Text(u"ALPHA"), Text(u"alpha"), 0x409, ""),
    };
}

std::string Describe(const ResourceId& id)
{
    // Narrows UTF-16 units to char one by one, which is enough for the ASCII names used here.
    return id.text.empty() ? std::to_string(id.number) : std::string(id.text.begin(), id.text.end());
}

// Flattens each resource to one line, so that a single comparison covers order, ids, language,
// code page and data, and a mismatch prints readably.
std::vector<std::string> Describe(const std::vector<Resource>& resources)
{
    std::vector<std::string> out;
    for (const Resource& r : resources)
        out.push_back(Describe(r.type) + "/" + Describe(r.name) + "/" + std::to_string(r.language) + "/" +
                      std::to_string(r.codePage) + ":" + std::string(r.data.begin(), r.data.end()));
    return out;
}

TEST(PeResources, WrittenTreesReadBackInDirectoryOrder)
{
    Bytes section = WriteResources(Sample(), kRva);
    // ALPHA/alpha before ALPHA/Beta shows that case is ignored: by plain code units "B" (0x42)
    // would come before "a" (0x61). Numbers follow the names in ascending order, and for dialog
    // 103 language 0x407 (1031) precedes 0x409 (1033). The empty resource must survive the round
    // trip too.
    std::vector<std::string> expected = {
        "ALPHA/alpha/1033/1252:",
        "ALPHA/Beta/1033/1252:odd-length",
        "zeta/7/0/1252:z",
        "5/103/1031/1252:Dialog 103, German",
        "5/103/1033/1252:dialog 103",
        "5/130/1033/1252:dialog 130",
        "24/1/1033/1252:<assembly/>",
    };
    EXPECT_EQ(Describe(ReadResources(section, kRva)), expected);
}

TEST(PeResources, TwoResourcesInOnePlaceAreRefused)
{
    std::vector<Resource> twice = Sample();
    // Differs from Sample's ALPHA/Beta/0x409 in case alone, so duplicates have to be found with
    // the same comparison that sorts the names.
    twice.push_back(Make(Text(u"alpha"), Text(u"BETA"), 0x409, "again"));
    EXPECT_THROW(WriteResources(twice, kRva), ToolError);
}

struct Damage {
    const char* what;
    void (*apply)(Bytes& section);
};

// Googletest finds this overload through the argument's type and names the failing row by it
// instead of dumping the struct's bytes.
void PrintTo(const Damage& d, std::ostream* os)
{
    *os << d.what;
}

void Put32(Bytes& b, size_t at, uint32_t v)
{
    // Overwrites four bytes in place and does not grow the buffer: at + 4 must not exceed its
    // size.
    zipfmt::PutLe32(&b[at], v);
}

// Offsets in the tree WriteResources makes of one resource 3/1/0x409: the root at 0, its entry at
// 16, the type's directory at 24 (entry at 40), the name's at 48 (entry at 64), the data entry
// at 72, the data at 88.
Bytes OneIcon(uint32_t rva = kRva)
{
    return WriteResources({Make(Number(3), Number(1), 0x409, "pixels")}, rva);
}

// In a directory entry the first word is the id and the second the offset; the top bit marks a
// string name in the first and a subdirectory in the second. The data entry holds the address at
// 72 and the size at 76. A size of 0xFFFFFFFF also catches a bounds check that wraps: 88 +
// 0xFFFFFFFF is 87 in 32 bits.
const Damage kDamage[] = {
    {"root cut short", [](Bytes& b) { b.resize(12); }},
    {"more root entries than bytes", [](Bytes& b) { b[14] = 0xFF; }},
    {"type directory outside", [](Bytes& b) { Put32(b, 20, 0x80000000 | 0xFFFFF0); }},
    {"string name outside", [](Bytes& b) { Put32(b, 16, 0x80000000 | uint32_t(b.size() - 1)); }},
    {"empty string name",
     [](Bytes& b) {
         // The two zero bytes are a string length of 0 that lies wholly inside the section, so the
         // name is refused for being empty and not for being out of bounds.
         b.resize(b.size() + 2, 0);
         Put32(b, 16, 0x80000000 | uint32_t(b.size() - 2));
     }},
    {"number above 65535", [](Bytes& b) { Put32(b, 16, 0x10000); }},
    {"data entry where a directory belongs", [](Bytes& b) { Put32(b, 20, 72); }},
    {"directory where a data entry belongs", [](Bytes& b) { Put32(b, 68, 0x80000000); }},
    {"a loop back to the root", [](Bytes& b) { Put32(b, 44, 0x80000000); }},
    {"language by name", [](Bytes& b) { Put32(b, 64, 0x80000000 | 16); }},
    {"data before the section", [](Bytes& b) { Put32(b, 72, kRva - 8); }},
    {"data past the section", [](Bytes& b) { Put32(b, 76, 0xFFFFFFFF); }},
};

class PeResourceDamage : public testing::TestWithParam<Damage> {};

TEST_P(PeResourceDamage, IsRefused)
{
    Bytes section = OneIcon();
    // Proves the tree good before it is damaged; otherwise a reader that refused everything would
    // pass.
    ASSERT_EQ(ReadResources(section, kRva).size(), 1u);
    GetParam().apply(section);
    EXPECT_THROW(ReadResources(section, kRva), ToolError);
}

INSTANTIATE_TEST_SUITE_P(Trees, PeResourceDamage, testing::ValuesIn(kDamage));

TEST(PeResources, AFanOfEntriesIntoOneDirectoryEnds)
{
    // Root and type directory of 3000 entries each, all leading to one empty name directory:
    // nine million visits unless the reader stops counting.
    const size_t fan = 3000;
    // Zero-filled, so the name directory in the last 16 bytes has no entries. With 3000 entries
    // the type directory starts at 24016 and the name directory at 48032.
    Bytes b(16 + 8 * fan + 16 + 8 * fan + 16);
    size_t typeAt = 16 + 8 * fan, nameAt = typeAt + 16 + 8 * fan;
    for (size_t dir : {size_t(0), typeAt}) {
        // The count of numbered entries, low byte first: 3000 is 0x0BB8, stored as B8 0B.
        b[dir + 14] = uint8_t(fan);
        b[dir + 15] = uint8_t(fan >> 8);
        for (size_t i = 0; i < fan; ++i) {
            Put32(b, dir + 16 + 8 * i, uint32_t(i));
            Put32(b, dir + 20 + 8 * i, 0x80000000 | uint32_t(dir == 0 ? typeAt : nameAt));
        }
    }
    EXPECT_THROW(ReadResources(b, kRva), ToolError);
}

// ---- program headers ----

// A PE32+ image of two sections, .text and the resources last, as the stub's link lays it out.
Bytes Program()
{
    // Headers in the first 0x200 bytes and .text's data in the next 0x200; the resources are
    // appended behind them at 0x400.
    Bytes b(0x400);
    b[0] = 'M';
    b[1] = 'Z';
    Put32(b, 60, 0x80);
    std::memcpy(&b[0x80], "PE\0\0", 4);
    b[0x86] = 2;    // sections
    // The 112 fixed bytes of a PE32+ optional header plus 16 data directories of 8 bytes each. It
    // must agree with the directory count set below, since the section table is found by this
    // size.
    b[0x94] = 240;  // optional header size
    // The PE header at 0x80, then 4 bytes of signature and 20 of file header.
    size_t opt = 0x98;
    b[opt] = 0x0B;
    b[opt + 1] = 0x02;
    Put32(b, opt + 32, 0x1000);  // section alignment
    Put32(b, opt + 36, 0x200);   // file alignment
    Put32(b, opt + 56, 0x3000);  // image size
    Put32(b, opt + 108, 16);     // data directories
    Bytes resources = OneIcon(0x2000);
    // The resource directory is entry 2 of the data directories, hence 2 * 8 = 16 bytes into them:
    // address first, then size.
    Put32(b, opt + 112 + 16, 0x2000);
    Put32(b, opt + 112 + 20, uint32_t(resources.size()));
    // Section headers take 40 bytes each, with virtual size at 8, address at 12, size in the file
    // at 16 and file offset at 20. The second one's fields therefore start at table + 48.
    size_t table = opt + 240;
    std::memcpy(&b[table], ".text", 5);
    Put32(b, table + 8, 0x10);
    Put32(b, table + 12, 0x1000);
    Put32(b, table + 16, 0x200);
    Put32(b, table + 20, 0x200);
    std::memcpy(&b[table + 40], ".rsrc", 5);
    Put32(b, table + 48, uint32_t(resources.size()));
    Put32(b, table + 52, 0x2000);
    Put32(b, table + 56, 0x200);
    Put32(b, table + 60, 0x400);
    b.insert(b.end(), resources.begin(), resources.end());
    // Pads the resources to the 0x200 bytes their section header claims in the file.
    b.resize(0x600);
    return b;
}

TEST(PeImage, ResourcesAreReplacedWithTheHeadersFollowing)
{
    PeImage image(Program());
    uint32_t rva = image.ResourcesAddress();
    std::vector<Resource> resources = ReadResources(image.Resources(), rva);
    EXPECT_EQ(rva, 0x2000u);
    // Large enough to outgrow one 4096-byte page, so the image size has to change as well. Type 16
    // sorts after the existing type 3, which keeps this list in directory order for the last
    // comparison.
    resources.push_back(Make(Number(16), Number(1), 0x409, std::string(5000, 'v')));
    Bytes section = WriteResources(resources, rva);
    image.ReplaceResources(section);

    const Bytes& b = image.Data();
    size_t opt = 0x98, table = opt + 240;
    EXPECT_EQ(zipfmt::Le32(&b[table + 48]), section.size());  // virtual size
    // The size in the file is rounded up to the file alignment, while the virtual size stays
    // exact: 5000 bytes would take 5120.
    EXPECT_EQ(zipfmt::Le32(&b[table + 56]), (section.size() + 511) / 512 * 512);
    EXPECT_EQ(b.size(), 0x400 + (section.size() + 511) / 512 * 512);
    EXPECT_EQ(zipfmt::Le32(&b[opt + 56]), 0x2000 + (section.size() + 4095) / 4096 * 4096);
    EXPECT_EQ(zipfmt::Le32(&b[opt + 112 + 20]), section.size());
    EXPECT_EQ(Describe(ReadResources(PeImage(b).Resources(), rva)), Describe(resources));
}

struct BadProgram {
    const char* what;
    void (*apply)(Bytes& program);
};

void PrintTo(const BadProgram& d, std::ostream* os)
{
    *os << d.what;
}

// Offsets are those Program lays out. A PE header at 0xFFFFFFF0 also tests for wrapping: adding
// 0x18 in 32 bits gives 8. Seventeen directories need 112 + 17 * 8 = 248 bytes, more than the 240
// declared, and 255 section headers of 40 bytes overrun the 0x600-byte file.
const BadProgram kBadPrograms[] = {
    {"PE header past the file", [](Bytes& b) { Put32(b, 60, 0xFFFFFFF0); }},
    {"headers cut short", [](Bytes& b) { b.resize(0x100); }},
    {"unknown optional header", [](Bytes& b) { b[0x98] = 0x07; }},
    {"seventeen data directories", [](Bytes& b) { Put32(b, 0x98 + 108, 17); }},
    {"file alignment 0", [](Bytes& b) { Put32(b, 0x98 + 36, 0); }},
    {"file alignment not a power of two", [](Bytes& b) { Put32(b, 0x98 + 36, 0x300); }},
    {"section table past the file", [](Bytes& b) { b[0x86] = 0xFF; }},
    {"section data past the file", [](Bytes& b) { Put32(b, 0x98 + 240 + 60, 0x10000); }},
};

class PeImageDamage : public testing::TestWithParam<BadProgram> {};

TEST_P(PeImageDamage, IsRefused)
{
    Bytes b = Program();
    GetParam().apply(b);
    // Braces are needed: PeImage(b) as a statement would declare a variable named b.
    EXPECT_THROW(PeImage{b}, ToolError);
}

INSTANTIATE_TEST_SUITE_P(Headers, PeImageDamage, testing::ValuesIn(kBadPrograms));

TEST(PeImage, OnlyTheLastSectionsResourcesAreRewritten)
{
    // In the first case .text moves to 0x4000, above the resources at 0x2000, so they are last in
    // the file but no longer in memory. In the second, a byte follows the last section's data.
    struct Case {
        const char* what;
        void (*apply)(Bytes& b);
    } cases[] = {
        {"resources before .text", [](Bytes& b) { Put32(b, 0x98 + 240 + 12, 0x4000); }},
        {"data after the last section", [](Bytes& b) { b.push_back(0); }},
    };
    for (const Case& c : cases) {
        Bytes b = Program();
        c.apply(b);
        PeImage image(b);
        // Read wherever they lie (mksfx list), rewritten only at the end of the file.
        Bytes resources = image.Resources();
        // The section goes back unchanged, so its contents and size give no reason for the
        // refusal.
        EXPECT_THROW(image.ReplaceResources(resources), ToolError) << c.what;
    }
    Bytes b = Program();
    Put32(b, 0x98 + 112 + 20, 0);
    EXPECT_THROW(PeImage{b}.Resources(), ToolError) << "no resource directory";
}

TEST(VersionResource, NumbersComeFromTheLeadingVersion)
{
    struct Case {
        const char *file, *product;
        // Each word packs two 16-bit numbers, the first in the high half: 1.2 is 0x10002. Missing
        // numbers count as 0, a fifth one and trailing text are dropped, and when just one of the
        // two versions is given it fills both places.
        uint32_t words[4];  // file MS, LS, product MS, LS
    } cases[] = {
        {"1.2.3.4", "5.6", {0x10002, 0x30004, 0x50006, 0}},
        {"2.5.1.7 beta", nullptr, {0x20005, 0x10007, 0x20005, 0x10007}},
        {nullptr, "3", {0x30000, 0, 0x30000, 0}},
        {"1.2.3.4.5", "65535.0", {0x10002, 0x30004, 0xFFFF0000, 0}},
        {"7.", "8.x", {0x70000, 0, 0x80000, 0}},
    };
    for (const Case& c : cases) {
        std::vector<VersionSetting> settings;
        if (c.file)
            settings.push_back(ParseVersionSetting(std::string("FileVersion=") + c.file));
        if (c.product)
            settings.push_back(ParseVersionSetting(std::string("ProductVersion=") + c.product));
        Bytes version = VersionResource(settings);
        // The fixed part follows the key "VS_VERSION_INFO" and its padding, at 40.
        ASSERT_EQ(zipfmt::Le32(&version[40]), 0xFEEF04BDu);
        // The words start 8 bytes after the signature, past the structure's own version number at
        // 44.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(zipfmt::Le32(&version[48 + 4 * i]), c.words[i]) << (c.file ? c.file : "-") << " " << i;
    }
    // A version must begin with a digit, and each number must fit 16 bits, which 65536 does not.
    for (const char* bad : {"FileVersion=beta", "FileVersion=65536.1", "ProductVersion=", "FileVersion=.1"})
        EXPECT_THROW(ParseVersionSetting(bad), ToolError) << bad;
}

}  // namespace
