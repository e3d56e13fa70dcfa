// The hooks of the platform the tests run on.
#include <gtest/gtest.h>

#include "test_support.h"

#ifdef _WIN32
#include <windows.h>

// Its own ctest entry (tests/unit/CMakeLists.txt) shows the skip.
TEST(PlatformHooks, DosNamesInTheAnsiCodePage) {
    if (GetOEMCP() != 437 || GetACP() != 1252) GTEST_SKIP() << "needs code pages 437 and 1252";
    ZipReader reader;
    reader.Open(Fixture("names.zip").c_str());
    EXPECT_EQ(reader.GetEntryInfo(0).name, "caf\xE9.txt");
    EXPECT_EQ(reader.GetEntryInfo(1).name, "utf8-\xE9.txt");
    EXPECT_EQ(reader.GetEntryInfo(2).name, "unicode-\xE9.txt");
}

TEST(PlatformHooks, SystemTextWhileLastErrorIsSet) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    std::string text = ZipError(7777).Description();
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text, "Unspecified error");
    SetLastError(0);
    errno = 0;
    EXPECT_EQ(ZipError(7777).Description(), "Unspecified error");
}
#else
TEST(PlatformHooks, DosNamesShownAsUtf8) {
    ZipReader reader;
    reader.Open(Fixture("names.zip").c_str());
    EXPECT_EQ(reader.GetEntryInfo(0).name, "caf\xC3\xA9.txt");
    EXPECT_EQ(reader.GetEntryInfo(1).name, "utf8-\xC3\xA9.txt");
    EXPECT_EQ(reader.GetEntryInfo(2).name, "unicode-\xC3\xA9.txt");
}
#endif
