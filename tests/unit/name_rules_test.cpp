// The rules by which the stub and mksfx pass over entries or refuse their names.
#include <gtest/gtest.h>

#include "entry_names.h"

namespace {

TEST(NameLeadsOut, RefusesEveryWayOutAndKeepsOrdinaryNames)
{
    const char* refused[] = {
        "..\\notes.txt", "docs\\..\\..\\notes.txt", "\\notes.txt", "/notes.txt", "C:\\notes.txt",
        "C:notes.txt", "a\\..", "..", "\\\\server\\share\\x", "a/../b", "file.txt:stream",
        "CON", "con.txt", "docs\\NUL", "aux.tar.gz", "COM1", "lpt9.log", "dir.\\x", "dir \\x",
        "name.", "name ", "...\\x", "CONIN$", "conout$.txt", "COM\xb9", "lpt\xb3.log",
    };
    for (const char* name : refused)
        EXPECT_TRUE(NameLeadsOut(name)) << name;
    const char* kept[] = {
        "notes.txt", "docs\\notes.txt", "docs\\", "a..b", "..a", "a\\.hidden", "COM10", "CONSOLE.txt",
        "com0", "LPT", "x\\y\\z.txt", "CONIN", "COM\xb4",
    };
    for (const char* name : kept)
        EXPECT_FALSE(NameLeadsOut(name)) << name;
}

TEST(EntrySkipReason, ExtractAllRunAndTheOptionsFile)
{
    const char* const notRun = "not the Run entry (ExtractAll=0)";
    const char* const optionsFile = "the options file";
    const char* const leadsOut = "leads out of the destination folder";
    struct Case {
        const char* name;
        const char* extractAll;
        const char* run;
        const char* reason;
    } cases[] = {
        {"readme.txt", "1", "setup.exe", nullptr},
        {"readme.txt", "", "", nullptr},  // no options file
        {"readme.txt", "0", "setup.exe", notRun},
        {"readme.txt", "0x", "", notRun},
        {"setup.exe", "0", "setup.exe", nullptr},
        {"SETUP.exe", "0", "Setup.EXE", nullptr},
        {"sfx.ini", "1", "", optionsFile},
        {"SFX.Ini", "1", "", optionsFile},
        {"sfx.ini", "0", "sfx.ini", optionsFile},
        {"docs/sfx.ini", "1", "", nullptr},
        {"sfx.ini.bak", "1", "", nullptr},
        {"../setup.exe", "1", "", leadsOut},
        {"../setup.exe", "0", "../setup.exe", leadsOut},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.reason, EntrySkipReason(c.name, c.extractAll, c.run))
            << c.name << " ExtractAll=" << c.extractAll << " Run=" << c.run;
}

}  // namespace
