// A signed program's certificate table: found where the PE's security directory says, only when
// it ends the file; the archive in front of it is read whatever the table's size.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "certificate_table.h"
#include "format.h"
#include "memory_file.h"
#include "records.h"
#include "test_support.h"

namespace {

constexpr size_t kPeAt = 0x80;
constexpr size_t kOptionalAt = kPeAt + 24;

void Put16(Bytes& b, size_t at, uint16_t v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

void Put32(Bytes& b, size_t at, uint32_t v)
{
    zipfmt::PutLe32(&b[at], v);
}

// Where the security directory lies: the fifth data directory.
size_t SecurityAt(uint16_t magic)
{
    return kOptionalAt + (magic == 0x20B ? 112 : 96) + 32;
}

// Headers of a program with no sections, then `body`, then (when tableSize > 0) a certificate
// table at the next multiple of 8, as signing tools place it, filled with `fill`.
Bytes SignedProgram(const Bytes& body, uint32_t tableSize, uint16_t magic = 0x20B, uint8_t fill = 0)
{
    Bytes b(0x200);
    b[0] = 'M';
    b[1] = 'Z';
    Put32(b, 60, kPeAt);
    std::memcpy(&b[kPeAt], "PE\0\0", 4);
    Put16(b, kPeAt + 4, magic == 0x20B ? 0x8664 : 0x14C);
    Put16(b, kPeAt + 20, magic == 0x20B ? 240 : 224);
    Put16(b, kOptionalAt, magic);
    Put32(b, SecurityAt(magic) - 36, 16);  // NumberOfRvaAndSizes
    b.insert(b.end(), body.begin(), body.end());
    if (tableSize == 0)
        return b;
    b.resize((b.size() + 7) / 8 * 8);
    Put32(b, SecurityAt(magic), uint32_t(b.size()));
    Put32(b, SecurityAt(magic) + 4, tableSize);
    b.resize(b.size() + tableSize, fill);
    return b;
}

Bytes FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

ZipCertificateTable Probe(const Bytes& bytes)
{
    ZipMemoryFile file(bytes);
    return FindCertificateTable(file);
}

TEST(CertificateTable, FoundWhenItEndsTheFile)
{
    for (uint16_t magic : {uint16_t(0x20B), uint16_t(0x10B)}) {
        Bytes b = SignedProgram(Bytes(13, 'x'), 1544, magic);
        ZipCertificateTable table = Probe(b);
        EXPECT_EQ(table.start, 0x210u) << magic;
        EXPECT_EQ(table.size, 1544u) << magic;
    }
}

struct Lie {
    const char* what;
    void (*apply)(Bytes& b);
};

void PrintTo(const Lie& l, std::ostream* os)
{
    *os << l.what;
}

const size_t kSecurity = SecurityAt(0x20B);

// Each leaves a file that is no signed program, or whose table does not end it: no table.
const Lie kLies[] = {
    {"no MZ", [](Bytes& b) { b[0] = 'Z'; }},
    {"PE header beyond the file", [](Bytes& b) { Put32(b, 60, uint32_t(b.size() - 8)); }},
    {"PE header offset all ones", [](Bytes& b) { Put32(b, 60, 0xFFFFFFFF); }},
    {"no PE signature", [](Bytes& b) { b[kPeAt + 1] = 'X'; }},
    {"ROM image magic", [](Bytes& b) { Put16(b, kOptionalAt, 0x107); }},
    {"optional header too short", [](Bytes& b) { Put16(b, kPeAt + 20, 150); }},
    {"four data directories", [](Bytes& b) { Put32(b, kSecurity - 36, 4); }},
    {"empty table", [](Bytes& b) { Put32(b, kSecurity + 4, 0); }},
    {"table short of the end", [](Bytes& b) { Put32(b, kSecurity + 4, 1000); }},
    {"table past the end", [](Bytes& b) { Put32(b, kSecurity + 4, 2000); }},
    {"table start past the end", [](Bytes& b) { Put32(b, kSecurity, 0xFFFFFF00); }},
    {"table inside the headers",
     [](Bytes& b) {
         Put32(b, kSecurity, 0x40);
         Put32(b, kSecurity + 4, uint32_t(b.size() - 0x40));
     }},
    {"data after the table", [](Bytes& b) { b.push_back(0); }},
    {"file cut inside the headers", [](Bytes& b) { b.resize(kPeAt + 100); }},
};

class CertificateTableLies : public testing::TestWithParam<Lie> {};

TEST_P(CertificateTableLies, NoTable)
{
    Bytes b = SignedProgram(Bytes(13, 'x'), 1544);
    GetParam().apply(b);
    EXPECT_EQ(Probe(b).size, 0u);
}

INSTANTIATE_TEST_SUITE_P(Lies, CertificateTableLies, testing::ValuesIn(kLies));

// An archive behind the program, then a table of more than the 64 KB that the end record search
// covers, full of end record signatures that must not be taken for the archive's.
TEST(CertificateTable, TheArchiveEndsWhereALargeTableBegins)
{
    Bytes archive = FileBytes(Fixture("zip_deflate.zip"));
    ASSERT_FALSE(archive.empty());
    Bytes b = SignedProgram(archive, 200000, 0x20B, 0);
    size_t tableStart = b.size() - 200000;
    for (size_t at = tableStart + 8; at + 22 <= b.size(); at += 4096)
        Put32(b, at, zipfmt::kEndSig);

    ZipMemoryFile file(b);
    ZipEndRecords end = FindZipEndRecords(file);
    EXPECT_EQ(end.fileEnd, tableStart);
    EXPECT_EQ(end.prefix, 0x200u);

    ZipReader reader;
    reader.Open(std::unique_ptr<ZipFile>(new ZipMemoryFile(b)));
    ZipReader plain;
    plain.Open(Fixture("zip_deflate.zip").c_str());
    ASSERT_EQ(reader.GetCount(), plain.GetCount());
    for (uint64_t i = 0; i < plain.GetCount(); i++)
        EXPECT_EQ(ReadEntry(reader, i), ReadEntry(plain, i)) << i;
}

TEST(CertificateTable, ATableThatDoesNotEndTheFileHidesNothing)
{
    // A stale security directory names fewer bytes than follow the archive: the search runs to
    // the file's end, and finds none of the table's signatures when it holds none.
    Bytes b = SignedProgram(FileBytes(Fixture("zip_deflate.zip")), 200000);
    Put32(b, kSecurity + 4, 100000);
    ZipMemoryFile file(b);
    try {
        FindZipEndRecords(file);
        FAIL() << "an end record was found";
    } catch (const ZipError& e) {
        EXPECT_EQ(e.Code(), kZipNoCentralDir);
    }
}

}  // namespace
