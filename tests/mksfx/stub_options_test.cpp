// The option values mksfx shows must be those the stub's profile reader produces.
#include <gtest/gtest.h>

#include <string>

#include "stub_options.h"

namespace {

std::string Value(const std::optional<std::string>& ini, const char* key)
{
    for (const StubOption& option : StubOptionValues(ini))
        if (std::string(option.key) == key)
            return option.value;
    ADD_FAILURE() << "no key " << key;
    return "";
}

TEST(StubOptions, ProfileSyntax)
{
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
        {"[ Options ]\n  Cancel  =  Stop\n", "Cancel", "Stop"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Value(std::string(c.ini), c.key), c.expected) << c.ini;
}

TEST(StubOptions, DefaultsBuiltInsAndCuts)
{
    EXPECT_EQ(Value(std::nullopt, "Title"), "ZIP self-extractor");
    EXPECT_EQ(Value(std::nullopt, "DoneBox"), "");
    EXPECT_EQ(Value(std::string("[Options]\n"), "Title"), "");
    EXPECT_EQ(Value(std::string("[Options]\n"), "DoneBox"), "0");
    EXPECT_EQ(Value(std::string("[Options]\n"), "ExtractAll"), "1");
    std::string title(120, 't');
    EXPECT_EQ(Value("[Options]\nTitle=" + title + "\n", "Title"), title.substr(0, 99));
    EXPECT_EQ(Value(std::string("[Options]\nOK=TwelveChars!\n"), "OK"), "TwelveCha");
}

TEST(StubOptions, SilentRule)
{
    std::string loud = "AskOverwrite=1\nDoneBox=1\n";
    struct Case {
        const char* silent;
        const char* afterwards;
    } cases[] = {{"Silent=1\n", "0"}, {"Silent=yes\n", "0"}, {"Silent=0x\n", "1"},
                 {"Silent=\n", "1"}, {"", "1"}};
    for (const Case& c : cases) {
        std::string ini = "[Options]\n" + loud + c.silent;
        EXPECT_EQ(Value(ini, "AskOverwrite"), c.afterwards) << c.silent;
        EXPECT_EQ(Value(ini, "DoneBox"), c.afterwards) << c.silent;
    }
}

TEST(StubOptions, WrittenSettingsReadBackUnchanged)
{
    const char* values[] = {"plain", "  blanks around  ", "\"quoted\"", "'single'", "", "a=b"};
    for (const char* value : values) {
        std::string error, warning;
        auto setting = ParseOptionSetting(std::string("note=") + value, &error, &warning);
        ASSERT_TRUE(setting) << error;
        EXPECT_EQ(Value(WriteOptionsFile({*setting}), "Note"), value);
    }
}

TEST(StubOptions, SettingsAreChecked)
{
    std::string error, warning;
    EXPECT_FALSE(ParseOptionSetting("Titel=x", &error, &warning));
    EXPECT_NE(error.find("unknown option key \"Titel\""), std::string::npos);
    EXPECT_FALSE(ParseOptionSetting("Title", &error, &warning));
    EXPECT_FALSE(ParseOptionSetting("Note=two\nlines", &error, &warning));
    ASSERT_TRUE(ParseOptionSetting("OK=123456789", &error, &warning));
    EXPECT_EQ(warning, "");
    ASSERT_TRUE(ParseOptionSetting("OK=1234567890", &error, &warning));
    EXPECT_NE(warning.find("cut to 9"), std::string::npos) << warning;
}

} // namespace
