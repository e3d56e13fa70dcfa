// Where DefaultDir and the typed folder lead: the rules on a system of the test's own.
#include <gtest/gtest.h>

#include <string.h>

#include <map>
#include <string>

#include "destination.h"

namespace {

// Checks how a destination folder is worked out from DefaultDir and PARAM, and how a typed one is
// tidied, without touching the real machine. FakeSystem answers the questions ProposeDestination
// asks about variables, the temporary folder and the current folder, from plain members that a
// test may change first. Propose wraps that call and turns its buffers into strings the tables can
// compare. TypedDestination needs no system and is tested directly on a buffer.
class FakeSystem final : public DestinationSystem {
public:
    // EMPTY is set but holds nothing, which must give kFound with an empty value; a name not in
    // the map gives kUnset. Names are matched here with their letter case.
    std::map<std::string, std::string> variables{{"ProgramFiles", "C:\\Program Files"}, {"EMPTY", ""}};
    std::string temp = "C:\\Users\\me\\AppData\\Local\\Temp\\";
    std::string current = "C:\\Work";

    Lookup Variable(const char* name, char* value, unsigned size) const override
    {
        auto found = variables.find(name);
        if (found == variables.end())
            return kUnset;
        // The size includes the terminating zero, so a value of exactly size characters is already
        // too long.
        if (found->second.size() >= size)
            return kTooLong;
        strcpy(value, found->second.c_str());
        return kFound;
    }
    bool TempFolder(char* folder, unsigned size) const override { return Copy(temp, folder, size); }
    bool CurrentFolder(char* folder, unsigned size) const override { return Copy(current, folder, size); }

private:
    // Refuses a text that does not fit and leaves the buffer alone, so the caller never gets a
    // shortened path.
    static bool Copy(const std::string& text, char* folder, unsigned size)
    {
        if (text.size() >= size)
            return false;
        strcpy(folder, text.c_str());
        return true;
    }
};

// The refusal text the tests expect. The kTooLong that Variable returns is a Lookup value, not
// this string.
const char kTooLong[] = "Error: destination path is too long.";

struct Proposed {
    std::string folder;
    std::string refusal;  // empty: none
};

// The default system is a temporary that lives until the call's full expression ends, long enough
// because the result holds its own copies. On a refusal the folder buffer is ignored.
Proposed Propose(const std::string& defaultDir, const std::string& param,
                 const FakeSystem& system = FakeSystem())
{
    char folder[kDestinationSize], message[kDestinationMessageSize];
    const char* refusal = ProposeDestination(defaultDir.c_str(), param.c_str(), system, folder, message);
    return refusal ? Proposed{"", refusal} : Proposed{folder, ""};
}

TEST(Destination, ProposedFromDefaultDir)
{
    // The limit is 254: 3 characters of "C:\" plus 251 letters just fit, and one more does not.
    // The emoji row has 3 + 126 * 2 = 255 UTF-16 units, though only 129 code points, so counting
    // code points would wrongly accept it.
    std::string at254 = "C:\\" + std::string(251, 'a'), at255 = at254 + "b", emoji;
    for (int i = 0; i < 126; ++i)
        emoji += "\xF0\x9F\x98\x80";  // two units each
    // The join row passes the limit by one: 7 characters of "C:\Work", a backslash and 247 letters
    // make 255.
    struct Case {
        const char* label;
        std::string defaultDir, param;
        Proposed expected;
    } cases[] = {
        {"empty: the current folder", "", "", {"C:\\Work", ""}},
        {"a bare name joins the current folder", "Data", "", {"C:\\Work\\Data", ""}},
        {"a path as it is", "sub/dir", "", {"sub/dir", ""}},
        {"an absolute path", "D:\\Out", "", {"D:\\Out", ""}},
        {"TEMP in any case", "temp", "D:\\Out", {"C:\\Users\\me\\AppData\\Local\\Temp\\", ""}},
        {"PARAM", "Param", "D:\\Out", {"D:\\Out", ""}},
        {"PARAM without a line", "PARAM", "", {"C:\\Work", ""}},
        {"a variable", "%ProgramFiles%\\Acme", "", {"C:\\Program Files\\Acme", ""}},
        {"an empty variable", "C:\\x%EMPTY%y", "", {"C:\\xy", ""}},
        {"%% and a lone % stay", "C:\\50%%\\a%b", "", {"C:\\50%%\\a%b", ""}},
        {"an unset variable", "%NoSuchThing%\\Acme", "", {"", "Error: %NoSuchThing% is not set."}},
        {"254 characters fit", at254, "", {at254, ""}},
        {"255 do not", at255, "", {"", kTooLong}},
        {"nor a long line for PARAM", "PARAM", "C:\\" + std::string(297, 'p'), {"", kTooLong}},
        {"nor a join past 254", std::string(247, 'j'), "", {"", kTooLong}},
        {"nor a long variable", "%ProgramFiles%\\" + std::string(240, 'v'), "", {"", kTooLong}},
        {"characters count in UTF-16 units", "C:\\" + emoji, "", {"", kTooLong}},
    };
    for (const Case& c : cases) {
        Proposed got = Propose(c.defaultDir, c.param);
        EXPECT_EQ(got.folder, c.expected.folder) << c.label;
        EXPECT_EQ(got.refusal, c.expected.refusal) << c.label;
    }
}

TEST(Destination, TheCurrentFolderIsJoinedOnce)
{
    FakeSystem root;
    // This folder already ends with a backslash, so the join must not add a second one.
    root.current = "C:\\";
    EXPECT_EQ(Propose("Data", "", root).folder, "C:\\Data");
    FakeSystem deep;
    // At 263 characters it is past the limit, which matters only when DefaultDir needs the current
    // folder; an absolute path is still accepted.
    deep.current = "C:\\" + std::string(260, 'c');
    EXPECT_EQ(Propose("", "", deep).refusal, kTooLong);  // never a shorter folder in its place
    EXPECT_EQ(Propose("D:\\Out", "", deep).folder, "D:\\Out");
}

TEST(Destination, TypedFolder)
{
    // The row with bytes such as 0xE9 guards the trimming: where char is signed they are negative,
    // and a plain comparison with a space would take them for blanks.
    struct Case {
        const char* label;
        std::string typed;
        std::string folder;
        const char* refusal;
    } cases[] = {
        {"blanks trimmed, backslashes as slashes", "  C:\\A\\B \t", "C:/A/B", nullptr},
        {"control bytes are blanks", "\x01\tC:\\Out\\Dir\n\x1f", "C:/Out/Dir", nullptr},
        {"blanks inside stay", "C:\\My Files", "C:/My Files", nullptr},
        {"ANSI and UTF-8 letters are no blanks", "\xe9t\xe9 \xC3\xA9", "\xe9t\xe9 \xC3\xA9", nullptr},
        {"every backslash, and slashes as they are", "a\\\\b/c\\", "a//b/c/", nullptr},
        {"only blanks", " \t ", "", "Error: destination path is not entered."},
        {"nothing", "", "", "Error: destination path is not entered."},
        {"254 characters", std::string(254, 't'), std::string(254, 't'), nullptr},
        {"255 characters", std::string(255, 't'), std::string(255, 't'), kTooLong},
    };
    for (const Case& c : cases) {
        // TypedDestination edits this buffer in place. The longest row needs 256 bytes with its
        // terminating zero, so kDestinationSize must not be smaller.
        char folder[kDestinationSize];
        strcpy(folder, c.typed.c_str());
        const char* refusal = TypedDestination(folder);
        // EXPECT_STREQ accepts null pointers and treats null as equal only to null, so accepted
        // rows are checked here too.
        EXPECT_STREQ(refusal, c.refusal) << c.label;
        // After a refusal the buffer's content is not checked, so the folder given in such a row
        // has no effect.
        if (!refusal)
            EXPECT_EQ(std::string(folder), c.folder) << c.label;
    }
}

}  // namespace
