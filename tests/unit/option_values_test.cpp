// How the stub cuts an option value to its field: whole UTF-8 characters, counted in UTF-16 units.
#include <gtest/gtest.h>

#include <string>

#include "option_keys.h"

namespace {

std::string Repeat(const char* text, int times)
{
    std::string out;
    while (times-- > 0)
        out += text;
    return out;
}

TEST(OptionValues, CutToWholeCharactersInUtf16Units)
{
    const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16
    struct Case {
        std::string text;
        unsigned size;
        size_t kept;  // bytes
    } cases[] = {
        {"", 10, 0},
        {"short", 10, 5},
        {"123456789", 10, 9},
        {"TwelveChars!", 10, 9},
        {"x", 1, 0},
        {Repeat("\xC3\x84", 10), 10, 18},        // two bytes, one unit each
        {Repeat("\xE6\x97\xA5", 10), 10, 27},    // three bytes, one unit
        {Repeat(emoji.c_str(), 5), 10, 16},      // four bytes, two units: 4 fit in 9
        {"abcdefg" + emoji, 10, 11},             // the pair takes units 8 and 9
        {"abcdefgh" + emoji, 10, 8},             // it would need 9 and 10: never split
        {"e\xCC\x81" + Repeat("e", 8), 10, 10},  // a combining accent counts as a character
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8CutLength(c.text.c_str(), c.size), c.kept) << c.text << " in " << c.size;
}

TEST(OptionValues, Utf16Length)
{
    EXPECT_EQ(Utf16Length(""), 0u);
    EXPECT_EQ(Utf16Length("a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80"), 5u);  // a é 日 and a pair
}

}  // namespace
