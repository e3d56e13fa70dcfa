// mksfx.exe's command line: split as the C runtime splits it, but for cmd's "folder\".
#include <gtest/gtest.h>

#include "windows_arguments.h"

namespace {

std::vector<std::string> Texts(const std::string& line)
{
    std::vector<std::string> texts;
    for (const WindowsArgument& arg : SplitWindowsCommandLine(line))
        texts.push_back(arg.text + (arg.quoted ? " (quoted)" : ""));
    return texts;
}

TEST(WindowsArguments, AsTheRuntimeSplitsThem)
{
    struct Case {
        const char* line;
        std::vector<std::string> args;
    } cases[] = {
        {"mksfx.exe", {}},
        {"\"C:\\Program Files\\mksfx.exe\" list  a.exe\t", {"list", "a.exe"}},
        {"mksfx build -o \"My Setup.exe\" src", {"build", "-o", "My Setup.exe (quoted)", "src"}},
        {"x a\\b\\c \\\\server\\share", {"a\\b\\c", "\\\\server\\share"}},
        {"x a\\\"b \"c\\\\\" d", {"a\"b", "c\\ (quoted)", "d"}},
        {"x \"say \"\"hi\"\"\"", {"say \"hi\" (quoted)"}},
        {"x \"--set=Title=A B\" *.txt", {"--set=Title=A B (quoted)", "*.txt"}},
        {"x \"\"", {" (quoted)"}},
        // cmd's completion of a folder: the quote closes the argument, the backslash stays.
        {"x build -o s.exe \"C:\\Work\\My Files\\\" --admin",
         {"build", "-o", "s.exe", "C:\\Work\\My Files\\ (quoted)", "--admin"}},
        {"x \"C:\\Work\\My Files\\\"", {"C:\\Work\\My Files\\ (quoted)"}},
        // Inside a word the runtime's rule stands.
        {"x \"a\\\"b\" c", {"a\"b (quoted)", "c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(c.line), c.args) << c.line;
}

TEST(WindowsArguments, WildcardsExpandedAsTheRuntimeExpandsThem)
{
    struct Case {
        WindowsArgument arg;
        bool expands;
    } cases[] = {
        {{"*.txt", false}, true},
        {{"C:\\Work\\x?.dat", false}, true},
        {{"*.txt", true}, false},             // quoted
        {{"C:\\W*rk\\a.txt", false}, false},  // only the last part's
        {{"/?", false}, false},               // the help switch, whatever the root holds
        {{"-?", false}, false},
        {{"--set=Note=why?", false}, false},
        {{"plain", false}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandsWildcards(c.arg), c.expands) << c.arg.text;
}

}  // namespace
