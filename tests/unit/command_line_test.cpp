// The command line: switches for unattended runs, or the whole line as the password and PARAM.
#include <gtest/gtest.h>

#include <string>

#include "command_line.h"

namespace {

std::string Shown(const char* text)
{
    return text ? std::string("\"") + text + "\"" : "none";
}

// The reading of a line, in a line: the flags set, then destination, password and PARAM, and the
// log when one is given.
std::string Describe(const char* line)
{
    std::string copy = line;
    CommandLine c = ReadCommandLine(&copy[0]);
    std::string text = c.unattended ? "S " : "";
    text += c.help ? "help " : "";
    text += c.unknown ? "unknown " : "";
    text += "D=" + Shown(c.destination) + " P=" + Shown(c.password) + " PARAM=" + Shown(c.param);
    return c.log ? text + " LOG=" + Shown(c.log) : text;
}

TEST(CommandLine, SwitchesOrTheOldMeaning)
{
    struct Case {
        const char* line;
        const char* reading;
    } cases[] = {
        // No switch first: the whole line, untouched, is the password and PARAM's folder.
        {"", "D=none P=\"\" PARAM=\"\""},
        {"s3cret", "D=none P=\"s3cret\" PARAM=\"s3cret\""},
        {"C:\\My Apps /S", "D=none P=\"C:\\My Apps /S\" PARAM=\"C:\\My Apps /S\""},
        {"/Sx", "D=none P=\"/Sx\" PARAM=\"/Sx\""},
        {"/helpme /S", "D=none P=\"/helpme /S\" PARAM=\"/helpme /S\""},
        {"/X=1", "D=none P=\"/X=1\" PARAM=\"/X=1\""},
        {"-y", "D=none P=\"-y\" PARAM=\"-y\""},
        // Switches, in any letter case.
        {"/S", "S D=none P=\"\" PARAM=\"\""},
        {"/s /d=C:\\Apps\\Acme", "S D=\"C:\\Apps\\Acme\" P=\"\" PARAM=\"\""},
        {"  /S\t/D=C:\\Apps", "S D=\"C:\\Apps\" P=\"\" PARAM=\"\""},
        {"/D=C:\\Apps", "D=\"C:\\Apps\" P=\"\" PARAM=\"\""},
        // /D= takes the rest of the line: blanks and what looks like switches.
        {"/S /D=C:\\Program Files\\Acme Tools  ", "S D=\"C:\\Program Files\\Acme Tools\" P=\"\" PARAM=\"\""},
        {"/D=\"C:\\Program Files\\Acme\"", "D=\"C:\\Program Files\\Acme\" P=\"\" PARAM=\"\""},
        {"/D=C:\\x /S", "D=\"C:\\x /S\" P=\"\" PARAM=\"\""},
        {"/D=%ProgramFiles%\\Acme", "D=\"%ProgramFiles%\\Acme\" P=\"\" PARAM=\"\""},
        {"/S /D=", "S unknown D=\"\" P=\"\" PARAM=\"\""},
        // /P= up to a blank, or quoted.
        {"/S /P=pw /D=C:\\x", "S D=\"C:\\x\" P=\"pw\" PARAM=\"\""},
        {"/p=\"a b\" /s", "S D=none P=\"a b\" PARAM=\"\""},
        {"/P=\"a b", "D=none P=\"a b\" PARAM=\"\""},
        {"/P=/S", "D=none P=\"/S\" PARAM=\"\""},
        {"/P=", "D=none P=\"\" PARAM=\"\""},
        // Quoted whole, as programs quote an argument holding a blank.
        {"/S \"/D=C:\\Program Files\\Acme\"", "S D=\"C:\\Program Files\\Acme\" P=\"\" PARAM=\"\""},
        {"\"/S\" \"/P=a b\" /D=C:\\x", "S D=\"C:\\x\" P=\"a b\" PARAM=\"\""},
        {"\"s3cret\"", "D=none P=\"\"s3cret\"\" PARAM=\"\"s3cret\"\""},
        // Help.
        {"/?", "help D=none P=\"\" PARAM=\"\""},
        {"/HELP", "help D=none P=\"\" PARAM=\"\""},
        {"/S /?", "S help D=none P=\"\" PARAM=\"\""},
        // A word among the switches that is none of them.
        {"/S C:\\x", "S unknown D=none P=\"\" PARAM=\"\""},
        {"/S /D C:\\x", "S unknown D=none P=\"\" PARAM=\"\""},
        {"/P=\"a\"b", "unknown D=none P=\"a\" PARAM=\"\""},
        // The log: anywhere among the switches, up to a blank or quoted, never empty.
        {"/LOG=C:\\x.log", "D=none P=\"\" PARAM=\"\" LOG=\"C:\\x.log\""},
        {"/s /log=%TEMP%\\x.log /P=pw", "S D=none P=\"pw\" PARAM=\"\" LOG=\"%TEMP%\\x.log\""},
        {"/S /LOG=\"C:\\My Logs\\Ελλάδα.log\" /D=C:\\x",
         "S D=\"C:\\x\" P=\"\" PARAM=\"\" LOG=\"C:\\My Logs\\Ελλάδα.log\""},
        {"\"/LOG=C:\\a b\\日本.log\" /S", "S D=none P=\"\" PARAM=\"\" LOG=\"C:\\a b\\日本.log\""},
        {"/D=C:\\x /LOG=y.log", "D=\"C:\\x /LOG=y.log\" P=\"\" PARAM=\"\""},
        {"/S /LOG=", "S unknown D=none P=\"\" PARAM=\"\" LOG=\"\""},
        {"/S /LOG=\"\"", "S unknown D=none P=\"\" PARAM=\"\" LOG=\"\""},
        {"/LOGS=x", "D=none P=\"/LOGS=x\" PARAM=\"/LOGS=x\""},
        {"/S /LOG", "S unknown D=none P=\"\" PARAM=\"\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(c.line), c.reading) << c.line;
}

// The log gives each exit code the meaning /? shows, from the one table.
TEST(CommandLine, ExitCodesHaveTheHelpsMeanings)
{
    struct Case {
        int code;
        const char* meaning;
    } cases[] = {
        {0, "done (with Wait or Cleanup: Run's own code)"},
        {2, "a damaged archive"},
        {5, "the destination cannot be made or entered"},
        {8, "a wrong or missing password"},
        {9, "the log cannot be opened"},
        {255, "the archive has no entries"},
        {9009, "RunBefore or Run could not be started"},
    };
    for (const Case& c : cases) {
        int length = 0;
        const char* meaning = ExitCodeMeaning(c.code, &length);
        ASSERT_TRUE(meaning) << c.code;
        EXPECT_EQ(std::string(meaning, length), c.meaning) << c.code;
    }
    int length = 0;
    for (int unknown : {10, 25, 42, 900})
        EXPECT_FALSE(ExitCodeMeaning(unknown, &length)) << unknown;
}

}  // namespace
