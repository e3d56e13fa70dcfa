// The descriptions the user reads for each condition.
#include <cerrno>
#include <gtest/gtest.h>

#include "test_support.h"

namespace {

TEST(ErrorText, TableTexts)
{
    // The codes below 100 are C runtime errno values, such as 2 for ENOENT and 13 for EACCES. The
    // whole text is compared, final full stop included.
    struct Row {
        int code;
        const char* text;
    } rows[] = {
        {1, "Not super-user."},
        {2, "No such file or directory."},
        {13, "Permission denied."},
        {30, "Read-only file system."},
        {101, "Damaged or not a zip file."},
        {102, "Crc is mismatched."},
        {103, "There is no spanned archive callback object set."},
        {113, "An incorrect password set for the file being decrypted."},
        {120, "The central directory was not found in the archive (or you were trying to open "
              "not the last volume of a segmented archive)."},
        {121, "The Zip64 central directory signature was not found in the archive where "
              "expected."},
        {123, "Mismatched authentication code in WinZip AEC decrypted data."},
        {503, "Zlib library error (stream error)."},
        {504, "Zlib library error (data error)."},
        {505, "Not enough memory."},
        {507, "Zlib library error (version error)."},
        {600, "Bzlib library sequence error."},
        {604, "Bzlib library error (invalid magic value)."},
        {608, "Bzlib library configuration error."},
        {609, "Bzlib library internal error."},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ZipError(row.code).Description(), row.text) << row.code;
}

// Lives outside the test because SystemText takes no argument through which a case could hand it
// the text.
std::string systemText;
std::string SystemText()
{
    return systemText;
}

// Codes without a text: the system's message first, then the runtime error's text.
TEST(ErrorText, OtherCodes)
{
    // Starting from the hooks in force changes this one and leaves the others as they are.
    ZipHooks hooks = GetZipHooks();
    hooks.systemErrorText = SystemText;
    ScopedHooks scoped(hooks);
    struct Case {
        // A system message wins even over errno 13 and keeps its line end. Without one, errno 13
        // gives the same text as code 13 in the table above; 0 and 3 have no text there and end in
        // the general one.
        const char* system;
        int runtimeError;
        const char* text;
    } cases[] = {
        {"The system cannot find the file specified.\r\n", 13,
         "The system cannot find the file specified.\r\n"},
        {"", 13, "Permission denied."},
        {"", 0, "Unspecified error"},
        {"", 3, "Unspecified error"},
    };
    for (const Case& c : cases) {
        systemText = c.system;
        errno = c.runtimeError;
        // Both errors must take their text while being constructed. If Description looked it up
        // later, it would find the handle message set below. Code 3 shows that a small code
        // without a text is treated like 7777.
        ZipError unknown(7777), untabled(3);
        // What happened after the error does not change what it says.
        systemText = "The handle is invalid.\r\n";
        errno = 2;
        EXPECT_EQ(unknown.Description(), c.text);
        EXPECT_EQ(untabled.Description(), c.text);
    }
}

}  // namespace
