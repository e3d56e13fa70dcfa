// Test helpers and the test program's main: fixture folder from the command line, platform hooks.
#include "test_support.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

#ifdef _WIN32
#include "win32_hooks.h"
#else
#include "posix_hooks.h"
#endif

namespace {
// Filled by main before the tests run; Fixture must not be called from static initialisers, which
// run earlier.
std::string fixtureDir;
}

std::string Fixture(const std::string& name)
{
    return fixtureDir + "/" + name;
}

// Takes its own copy of the name to change it: "docs\text.txt" gives src/docs/text.txt below the
// fixture folder, so entry names can be passed as the reader returns them.
static std::string SourcePath(std::string name)
{
    for (char& c : name)
        if (c == '\\')
            c = '/';
    return Fixture("src/" + name);
}

// An unreadable file marks the test as failed and gives empty bytes, so the caller goes on to its
// comparison.
Bytes SourceFile(const std::string& name)
{
    Bytes bytes;
    FILE* f = std::fopen(SourcePath(name).c_str(), "rb");
    if (!f) {
        ADD_FAILURE() << "cannot read source file " << name;
        return bytes;
    }
    uint8_t chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    return bytes;
}

int64_t SourceTime(const std::string& name)
{
    struct stat st;
    if (stat(SourcePath(name).c_str(), &st) != 0)
        ADD_FAILURE() << "cannot stat " << name;
    return int64_t(st.st_mtime);
}

Bytes ReadEntry(ZipReader& reader, uint64_t index)
{
    Bytes bytes;
    EXPECT_TRUE(reader.OpenFile(index));
    uint8_t chunk[2048];
    size_t n;
    // An entry above 2048 bytes takes several calls; 0 ends the loop.
    while ((n = reader.ReadFile(chunk, sizeof chunk)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    reader.CloseFile();
    return bytes;
}

uint64_t IndexOf(const ZipReader& reader, const char* name)
{
    uint64_t index = reader.FindFile(name);
    EXPECT_NE(index, kZipNoEntry) << "no entry " << name;
    return index;
}

int main(int argc, char** argv)
{
    // Comes first because it removes GoogleTest's own flags from argv.
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; i++)
        if (std::strncmp(argv[i], "--fixtures=", 11) == 0)
            fixtureDir = argv[i] + 11;
    if (fixtureDir.empty()) {
        std::fprintf(stderr, "usage: %s --fixtures=DIR [gtest options]\n", argv[0]);
        return 2;
    }
#ifdef _WIN32
    InstallWin32ZipHooks();
#else
    InstallPosixZipHooks();
#endif
    return RUN_ALL_TESTS();
}
