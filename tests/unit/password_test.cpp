// Which bytes of a non-ASCII password open the archives that zip and 7-Zip made with it, typed in
// a UTF-8 locale (make_fixtures.py). The encodings the stub tries for a typed password rest on it.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "test_support.h"

namespace {

struct Password {
    const char* tag;  // of the fixtures' names
    const char* utf8;
    std::vector<const char*> others;  // the same text in other encodings
};

const Password kPasswords[] = {
    {"latin",
     "p\xC3\xA4ssw\xC3\xB6rd",  // pässwörd
     {"p\xE4ssw\xF6rd",         // code page 1252
      "p\x84ssw\x94rd"}},       // code pages 437 and 850
    {"cyrillic",
     "\xD0\xBF\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C",     // пароль
     {"\xEF\xE0\xF0\xEE\xEB\xFC",                            // code page 1251
      "\xAF\xA0\xE0\xAE\xAB\xEC",                            // code page 866
      "\x3F\x04\x30\x04\x40\x04\x3E\x04\x3B\x04\x4C\x04"}},  // UTF-16LE
    {"cjk",
     "\xE5\xAF\x86\xE7\xA0\x81",  // 密码
     {"\xC3\xDC\xC2\xEB",         // code page 936
      "\xC6\x5B\x01\x78"}},       // UTF-16LE
};

// True when hello.txt reads back whole and unchanged under `password`. A wrong password fails
// the check of the encryption header or, past it by chance, the CRC at the end.
bool Opens(const std::string& file, const char* password)
{
    ZipReader reader;
    reader.Open(Fixture(file).c_str());
    reader.SetPassword(password);
    try {
        return ReadEntry(reader, IndexOf(reader, "hello.txt")) == SourceFile("hello.txt");
    } catch (const ZipError&) {
        return false;
    }
}

bool Exists(const std::string& file)
{
    return std::ifstream(Fixture(file)).good();
}

void ExpectOnlyUtf8Opens(const std::string& file, const Password& password)
{
    SCOPED_TRACE(file);
    EXPECT_TRUE(Opens(file, password.utf8));
    for (const char* other : password.others)
        EXPECT_FALSE(Opens(file, other)) << other;
}

TEST(Passwords, ZipTakesTheBytesAsTyped)
{
    for (const Password& password : kPasswords)
        ExpectOnlyUtf8Opens(std::string("zip_pkware_") + password.tag + ".zip", password);
}

// 7-Zip 26 refuses every password outside printable ASCII for ZIP archives, traditional and
// AES alike; a 7-Zip that takes one must take it as UTF-8, the form it reads back.
TEST(Passwords, SevenZipRefusesThemOrTakesUtf8)
{
    for (const char* cipher : {"zipcrypto", "aes256"}) {
        for (const Password& password : kPasswords) {
            std::string file = std::string("7z_") + cipher + "_" + password.tag + ".zip";
            if (Exists(file + ".refused"))
                EXPECT_FALSE(Exists(file)) << file;
            else
                ExpectOnlyUtf8Opens(file, password);
        }
    }
}

}  // namespace
