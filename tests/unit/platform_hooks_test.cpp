// The hooks of the platform the tests run on.
#include <gtest/gtest.h>

#include "test_support.h"

#ifdef _WIN32
#include <windows.h>
#endif

// On Windows its own ctest entry (tests/unit/CMakeLists.txt) shows the skip.
TEST(PlatformHooks, DosNamesThroughTheOemCodePage)
{
#ifdef _WIN32
    if (GetOEMCP() != 437)
        GTEST_SKIP() << "needs OEM code page 437";
#endif
    ZipReader reader;
    reader.Open(Fixture("names.zip").c_str());
    EXPECT_EQ(reader.GetEntryInfo(0).name, "caf\xC3\xA9.txt");
}

#ifdef _WIN32
TEST(PlatformHooks, SystemTextWhileLastErrorIsSet)
{
    SetLastError(ERROR_FILE_NOT_FOUND);
    ZipError error(7777);
    SetLastError(0);
    errno = 0;
    std::string text = error.Description();
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text, "Unspecified error");
    EXPECT_EQ(ZipError(7777).Description(), "Unspecified error");
}
#endif
