// The rules by which the stub and mksfx pass over entries or refuse their names.
#include <gtest/gtest.h>

#include <string>

#include "entry_names.h"
#include "stub_settings.h"

namespace {

// A true result means the name must be refused, and climbing out is just one cause: device names,
// drive or stream colons and parts ending in a dot or blank count too. No depth is reckoned, so
// "a\\.." is refused although it would resolve to the destination itself.
TEST(NameLeadsOut, RefusesEveryWayOutAndKeepsOrdinaryNames)
{
    // A device name is recognised in the text before a part's first dot, with blanks at its end
    // ignored: "docs\\aux  .log" gives "aux". The extension therefore saves nothing, and neither
    // does a folder in front.
    const char* refused[] = {
        "..\\notes.txt",
        "docs\\..\\..\\notes.txt",
        "\\notes.txt",
        "/notes.txt",
        "C:\\notes.txt",
        "C:notes.txt",
        "a\\..",
        "..",
        "\\\\server\\share\\x",
        "a/../b",
        "file.txt:stream",
        "CON",
        "con.txt",
        "docs\\NUL",
        "aux.tar.gz",
        "COM1",
        "lpt9.log",
        "dir.\\x",
        "dir \\x",
        "name.",
        "name ",
        "...\\x",
        "CONIN$",
        "conout$.txt",
        "COM0",
        "lpt0.txt",
        "CON .txt",
        "nul..txt",
        "docs\\aux  .log",
        // UTF-8: superscript port numbers, a final dot or blank, the ways out
        "COM\xC2\xB9",
        "lpt\xC2\xB3.log",
        "docs\\Com\xC2\xB2",
        "caf\xC3\xA9.",
        "\xE6\x97\xA5\xE6\x9C\xAC \\x",
        "..\\\xE6\x97\xA5.txt",
        "\xD0\x9F:stream",
        // "." parts are dropped, the rest is judged as ever
        ".\\..\\x",
        "a\\.\\..\\..\\x",
        ".\\CON",
        ".\\dir.\\x",
        ".\\C:x",
    };
    for (const char* name : refused)
        EXPECT_TRUE(NameLeadsOut(name)) << name;
    // Near misses that keep the rules from growing too broad. COM takes exactly one port
    // character, so "COM10" and "com00" pass. C2 B4 shares its lead byte with the superscripts, so
    // both bytes must be compared, and "LPT\xC2" ends before there is a second one.
    const char* kept[] = {
        "notes.txt",
        "docs\\notes.txt",
        "docs\\",
        "a..b",
        "..a",
        "a\\.hidden",
        "COM10",
        "CONSOLE.txt",
        "com00",
        "CON_.txt",
        "LPT",
        "x\\y\\z.txt",
        "CONIN",
        // UTF-8: other characters after COM and LPT, a final no-break space, ordinary names
        "COM\xC2\xB4",
        "COM\xC2\xB9\xC2\xB9",
        "COM\xE2\x81\xB4",
        "LPT\xC2",
        "a\xC2\xA0",
        "caf\xC3\xA9.txt",
        "\xE6\x97\xA5\xE6\x9C\xAC\\\xCE\x95\xCE\xBB.txt",
        "\xF0\x9F\x98\x80",
        // "." names the folder it stands in: bsdtar -C dir . writes every name so
        ".\\a.txt",
        "./a.txt",
        "a\\.\\b.txt",
        "a/./././b.txt",
        ".\\",
        ".",
        "a\\.",
        "a\\.\\.hidden",
    };
    for (const char* name : kept)
        EXPECT_FALSE(NameLeadsOut(name)) << name;
}

// Splits the refusals into three texts, with null for a name that may be used.
TEST(NameRefusal, SaysWhy)
{
    // In "docs\\CON .txt" the blank stands before the extension, not at the end of the part, so
    // the device name is the reason given.
    struct Case {
        const char* name;
        const char* refusal;
    } cases[] = {
        {"../up.txt", "leads out of the destination folder"},
        {"C:\\x", "leads out of the destination folder"},
        {"a\\..\\..\\x", "leads out of the destination folder"},
        {"docs\\CON .txt", "a device name in Windows"},
        {"COM0", "a device name in Windows"},
        {"name.\\x", "Windows would drop its final dot or blank"},
        {"ok\\name ", "Windows would drop its final dot or blank"},
        {"ok\\name.txt", nullptr},
        {"./../up.txt", "leads out of the destination folder"},
        {"./x/./name.", "Windows would drop its final dot or blank"},
    };
    // EXPECT_STREQ takes two null pointers as equal but null and "" as different, so an accepted
    // name must yield null, not an empty text.
    for (const Case& c : cases)
        EXPECT_STREQ(NameRefusal(c.name), c.refusal) << c.name;
}

// The program ends at the first slash, not at a blank, which lets its path contain blanks. One
// blank before the slash is left out: in "my tool.exe  /x" the slash has index 13 and the length
// is 12, so the other blank stays.
TEST(RunBeforeProgram, EndsBeforeTheParameters)
{
    struct Case {
        const char* runBefore;
        const char* program;
    } cases[] = {
        {"prep.exe", "prep.exe"},
        {"tools\\prep.exe /install /quiet", "tools\\prep.exe"},
        {"prep.exe/x", "prep.exe"},
        {"/x", ""},
        {"my tool.exe  /x", "my tool.exe "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.runBefore, RunBeforeProgramLength(c.runBefore)), c.program) << c.runBefore;
}

// Null means the entry is extracted. The bad name and the options file win over a matching Run
// value, as the rows for "../setup.exe" and "sfx.ini" with ExtractAll=0 show.
TEST(EntrySkipReason, ExtractAllRunAndTheOptionsFile)
{
    // Also the answer when Run is empty: with ExtractAll=0 nothing can match it, so "readme.txt"
    // is passed over.
    const char* const notRun = "not the Run entry (ExtractAll=0)";
    const char* const optionsFile = "the options file";
    const char* const leadsOut = "leads out of the destination folder";
    // Run must match the whole name, so "bin/inst.ex" does not select "bin/inst.exe". The options
    // file counts at the top of the archive, which is why "docs/sfx.ini" is extracted.
    struct Case {
        const char* name;
        bool extractAll;
        const char* run;
        const char* reason;
    } cases[] = {
        {"readme.txt", true, "setup.exe", nullptr},
        {"readme.txt", true, "", nullptr},
        {"readme.txt", false, "setup.exe", notRun},
        {"readme.txt", false, "", notRun},
        {"setup.exe", false, "setup.exe", nullptr},
        {"SETUP.exe", false, "Setup.EXE", nullptr},
        {"bin/inst.exe", false, "bin\\inst.exe", nullptr},  // either separator
        {"bin\\inst.exe", false, "BIN/inst.exe", nullptr},
        {"bin/inst.exe", false, "bin/inst.ex", notRun},
        {"sfx.ini", true, "", optionsFile},
        {"SFX.Ini", true, "", optionsFile},
        {"sfx.ini", false, "sfx.ini", optionsFile},
        {"docs/sfx.ini", true, "", nullptr},
        {"sfx.ini.bak", true, "", nullptr},
        {"../setup.exe", true, "", leadsOut},
        {"../setup.exe", false, "../setup.exe", leadsOut},
        {"\xE6\x97\xA5.exe", false, "\xE6\x97\xA5.EXE", nullptr},  // UTF-8, ASCII letters folded
        {"\xC3\xA9.exe", false, "\xC3\x89.exe", notRun},           // only those
        // "." parts dropped on either side
        {"./setup.exe", false, "setup.exe", nullptr},
        {".\\bin\\.\\inst.exe", false, "bin/inst.exe", nullptr},
        {"setup.exe", false, "./SETUP.EXE", nullptr},
        {"./setup.exe", false, "./setup.ex", notRun},
        {"setup.exe/.", false, "setup.exe", nullptr},
        {"./sfx.ini", true, "", optionsFile},  // "." names no folder
    };
    // The same name stands in several rows, so the message adds both settings to tell them apart.
    for (const Case& c : cases)
        EXPECT_STREQ(c.reason, EntrySkipReason(c.name, c.extractAll, c.run))
            << c.name << " ExtractAll=" << c.extractAll << " Run=" << c.run;
}

}  // namespace
