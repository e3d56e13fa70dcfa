// Names reach the program as well-formed UTF-8: every invalid sequence becomes U+FFFD. Unmarked
// names are taken for UTF-8 when they are well formed and go beyond ASCII.
#include <gtest/gtest.h>

#include "utf8.h"

namespace {

#define FFFD "\xEF\xBF\xBD"

TEST(Utf8, WellFormedTextIsKept)
{
    const char* kept[] = {
        "",
        "plain.txt",  // this and the empty text: ASCII alone
        "na\xC3\xAFve.txt",
        "\xE6\x97\xA5\xE6\x9C\xAC.txt",
        "emoji\xF0\x9F\x98\x80",
        "e\xCC\x81",                                         // a combining acute accent
        "\xC2\x80\xDF\xBF",                                  // U+0080, U+07FF
        "\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF",  // U+0800, U+D7FF, U+E000, U+FFFF
        "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",                  // U+10000, U+10FFFF
        FFFD,                                                // a stored U+FFFD is text as well
    };
    for (const char* text : kept) {
        EXPECT_EQ(ReplaceInvalidUtf8(text), text) << text;
        EXPECT_EQ(IsUtf8BeyondAscii(text), text != kept[0] && text != kept[1]) << text;
    }
    EXPECT_EQ(ReplaceInvalidUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Utf8, InvalidSequencesBecomeReplacementCharacters)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"\x80", FFFD},  // continuation bytes without a lead
        {"a\xBF\x80z", "a" FFFD FFFD "z"},
        {"\xC0\xAF", FFFD FFFD},  // overlong '/'
        {"\xC1\xBF", FFFD FFFD},
        {"\xE0\x80\xAF", FFFD FFFD FFFD},
        {"\xF0\x80\x80\xAF", FFFD FFFD FFFD FFFD},
        {"\xED\xA0\x80", FFFD FFFD FFFD},  // surrogates U+D800, U+DFFF
        {"\xED\xBF\xBF", FFFD FFFD FFFD},
        {"\xF4\x90\x80\x80", FFFD FFFD FFFD FFFD},  // past U+10FFFF
        {"\xF5\x80\x80\x80", FFFD FFFD FFFD FFFD},
        {"\xF8\x88\x80\x80\x80", FFFD FFFD FFFD FFFD FFFD},
        {"\xFE\xFF", FFFD FFFD},
        {"a\xC3", "a" FFFD},  // cut off at the end: one for the start
        {"\xE6\x97", FFFD},
        {"\xF0\x9F\x98", FFFD},
        {"\xE6\x97"
         "a",
         FFFD "a"},             // cut off by another character
        {"\xC3/x", FFFD "/x"},  // ... which is kept, a '/' included
        {"\xE6\x97\xE6\x97\xA5", FFFD "\xE6\x97\xA5"},
        {"caf\x82.txt", "caf" FFFD ".txt"},  // code page 437 taken for UTF-8
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplaceInvalidUtf8(c.in), c.out) << c.in;
        EXPECT_FALSE(IsUtf8BeyondAscii(c.in)) << c.in;
    }
}

}  // namespace
