// The option values mksfx shows must be those the stub's profile reader produces.
#include <gtest/gtest.h>

#include <string>

#include "stub_options.h"
#include "tool_error.h"

namespace {

// Looks a key up in the full list of option values, comparing it with case, so tests must spell it
// as StubOptionValues does even where the ini text does not. No ini at all (nullopt) is a
// different input from an ini without the key.
StubOption Shown(const std::optional<std::string>& ini, const char* key)
{
    for (const StubOption& option : StubOptionValues(ini))
        if (std::string(option.key) == key)
            return option;
    // Records the failure without stopping the test. The empty option returned next could
    // otherwise pass for an expected empty value.
    ADD_FAILURE() << "no key " << key;
    return {};
}

std::string Value(const std::optional<std::string>& ini, const char* key)
{
    return Shown(ini, key).value;
}

TEST(StubOptions, ProfileSyntax)
{
    // Section and key names ignore case and surrounding blanks. One matching pair of quotes is
    // removed and protects the blanks inside it, while a mismatched pair stays. The first of two
    // equal keys wins, and a second [Options] section is not read at all, so Caption falls back to
    // its default there. A key present with an empty value overrides the default.
    struct Case {
        const char* ini;
        const char* key;
        const char* expected;
    } cases[] = {
        {"[options]\nrun = setup.exe \n", "Run", "setup.exe"},
        {"[Options]\r\nTitle=\"  padded  \"\r\n", "Title", "  padded  "},
        {"[Options]\nTitle='single'\n", "Title", "single"},
        {"[Options]\nTitle=\"mismatched'\n", "Title", "\"mismatched'"},
        {"[Options]\nTitle=first\nTitle=second\n", "Title", "first"},
        {"[Options]\nTitle=one\n[Options]\nCaption=later\n", "Caption", "Choose destination folder"},
        {"[Other]\nCaption=elsewhere\n", "Caption", "Choose destination folder"},
        {"[Options]\nCaption=\n", "Caption", ""},
        {"\xEF\xBB\xBF[Options]\nOK=Go\n", "OK", "Go"},
        {"\xEF\xBB\xBF[Options]\nTitle=Ελλάδα\n", "Title", "Ελλάδα"},
        {"[ Options ]\n  Cancel  =  Stop\n", "Cancel", "Stop"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Value(std::string(c.ini), c.key), c.expected) << c.ini;
}

TEST(StubOptions, DefaultsBuiltInsAndCuts)
{
    // The built-in title applies only when there is no ini. Once an ini exists, even an empty one,
    // a missing Title is empty and a missing DoneBox becomes 0.
    EXPECT_EQ(Value(std::nullopt, "Title"), "ZIP self-extractor");
    EXPECT_EQ(Value(std::nullopt, "DoneBox"), "");
    EXPECT_EQ(Value(std::string("[Options]\n"), "Title"), "");
    EXPECT_EQ(Value(std::string("[Options]\n"), "DoneBox"), "0");
    EXPECT_EQ(Value(std::string("[Options]\n"), "ExtractAll"), "1");
    // Of 120 characters 99 are kept, and OK keeps 9 of 12.
    std::string title(120, 't');
    EXPECT_EQ(Value("[Options]\nTitle=" + title + "\n", "Title"), title.substr(0, 99));
    EXPECT_EQ(Value(std::string("[Options]\nOK=TwelveChars!\n"), "OK"), "TwelveCha");
}

TEST(StubOptions, CutsCountAsTheStubsFields)
{
    // Lengths in the notes are UTF-16 units. Eight letters and an emoji make 10; cutting at 9
    // would halve the pair, so 8 remain, while seven letters and the emoji are exactly 9 and fit.
    // In the last case each byte counts as one character, and two notes are joined with a
    // semicolon.
    struct Case {
        const char* ini;
        const char* value;  // of OK, a field of 10
        const char* note;
    } cases[] = {
        // UTF-8: whole characters in 9 UTF-16 units, a surrogate pair never split
        {"[Options]\nOK=中文中文中文中文中文\n", "中文中文中文中文中", "cut from 10 to 9 characters"},
        {"[Options]\nOK=abcdefgh😀\n", "abcdefgh", "cut from 10 to 8 characters"},
        {"[Options]\nOK=abcdefg😀\n", "abcdefg😀", ""},
        // Not UTF-8 (code page 1252): bytes, shown with U+FFFD for what is not known here
        {"[Options]\nOK=Caf\xE9 sans fin\nTitle=plain\n", "Caf\xEF\xBF\xBD sans",
         "cut from 13 to 9 characters; "
         "sfx.ini is not UTF-8: the stub reads it in the ANSI code page"},
    };
    for (const Case& c : cases) {
        StubOption shown = Shown(std::string(c.ini), "OK");
        EXPECT_EQ(shown.value, c.value) << c.ini;
        EXPECT_EQ(shown.note, c.note) << c.ini;
    }
    // Takes the row that is not UTF-8 by its index, so that row has to stay the fourth.
    StubOption title = Shown(std::string(cases[3].ini), "Title");
    EXPECT_EQ(title.value, "plain");
    EXPECT_EQ(title.note, "");  // ASCII reads the same in every code page
}

TEST(StubOptions, SilentRule)
{
    // Both options start at 1, so a 0 read back can only come from Silent. The value is not simply
    // parsed as a number: "yes" silences, whereas "0x", an empty value and a missing key do not.
    std::string loud = "AskOverwrite=1\nDoneBox=1\n";
    struct Case {
        const char* silent;
        const char* afterwards;
    } cases[] = {
        {"Silent=1\n", "0"}, {"Silent=yes\n", "0"}, {"Silent=0x\n", "1"}, {"Silent=\n", "1"}, {"", "1"}};
    for (const Case& c : cases) {
        std::string ini = "[Options]\n" + loud + c.silent;
        EXPECT_EQ(Value(ini, "AskOverwrite"), c.afterwards) << c.silent;
        EXPECT_EQ(Value(ini, "DoneBox"), c.afterwards) << c.silent;
    }
}

TEST(StubOptions, WrittenSettingsReadBackUnchanged)
{
    // Values that the reader's trimming and unquoting would alter if they were written bare, plus
    // one with an equals sign, which must be split at the first one only.
    const char* values[] = {
        "plain",  "  blanks around  ", "\"quoted\"",  "'single'", "", "a=b",
        "Ελλάδα", "中文.exe",          "e\xCC\x81 😀",  // a combining accent, a character past U+FFFF
    };
    EXPECT_EQ(WriteOptionsFile({}).substr(0, 3), "\xEF\xBB\xBF");
    // The setting is given as "note" and looked up as "Note", so the key's case must not matter on
    // the way through the file.
    for (const char* value : values)
        EXPECT_EQ(Value(WriteOptionsFile({ParseOptionSetting(std::string("note=") + value)}), "Note"), value);
}

TEST(StubOptions, SettingsAreChecked)
{
    struct Refused {
        const char* argument;
        const char* error;
    } refused[] = {
        {"Titel=x", "--set: unknown option key \"Titel\""},
        {"Title", "--set Title: expected Key=Value"},
        {"Note=two\nlines", "--set Note: a value cannot hold a line break"},
        {"Title=caf\xE9", "--set Title: the value is not UTF-8"},
    };
    for (const Refused& c : refused) {
        try {
            ParseOptionSetting(c.argument);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << c.argument << " accepted";
        } catch (const ToolError& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
    // An overlong value is accepted with a warning, unlike the settings above, and the warning
    // must foretell the same cut the reader makes: 8 digits and an emoji are 10 units, cut to 8.
    struct Warned {
        const char* argument;
        const char* warning;
    } warned[] = {
        {"OK=123456789", ""},
        {"OK=1234567890", "--set OK: the stub will cut the value from 10 to 9 characters"},
        {"OK=😀😀😀😀", ""},  // 8 UTF-16 units
        {"OK=12345678😀", "--set OK: the stub will cut the value from 10 to 8 characters"},
    };
    for (const Warned& c : warned)
        EXPECT_EQ(CutWarning(ParseOptionSetting(c.argument)), c.warning) << c.argument;
}

}  // namespace
