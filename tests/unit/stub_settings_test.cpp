// From option text to what the stub does: the dialog, the questions, the count, Run's wait.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "stub_settings.h"

namespace {

// The settings for the built-in values with the given keys changed.
StubSettings Interpret(const std::map<OptionSlot, const char*>& changed)
{
    // Every slot is filled from its built-in value first, so InterpretOptions gets a whole table
    // however few options a case names. The changed values replace entries by slot number.
    const char* values[kOptionCount];
    for (int i = 0; i < kOptionCount; ++i)
        values[i] = kOptionKeys[i].builtIn;
    for (const auto& [slot, value] : changed)
        values[slot] = value;
    return InterpretOptions(values);
}

// Joins the names of the settings that are on, in a fixed order, so that one string comparison
// covers all eight, including those that have to be off. With kDoneBox at "0" the count drops out
// and the rest stays: "dialog waitForOk report all". A new setting needs a line here, or no case
// would notice it.
std::string Describe(const StubSettings& s)
{
    std::string text;
    auto add = [&text](bool on, const char* name) {
        if (on)
            text += std::string(text.empty() ? "" : " ") + name;
    };
    add(s.showDialog, "dialog");
    add(s.waitForOk, "waitForOk");
    add(s.askOverwrite, "askOverwrite");
    add(s.countMessage, "count");
    add(s.skipReport, "report");
    add(s.extractAll, "all");
    add(s.waitForRun, "waitForRun");
    add(s.cleanup, "cleanup");
    return text;
}

TEST(StubSettings, FromOptionText)
{
    // An option a case leaves out keeps its built-in value, so the first case, with none, fixes
    // what the built-in values mean together.
    struct Case {
        std::map<OptionSlot, const char*> options;
        const char* settings;
    } cases[] = {
        {{}, "dialog waitForOk count report all"},
        // Silent: "0..." shows everything, empty hides the dialog only, anything else all three.
        {{{kSilent, "0"}, {kAskOverwrite, "1"}}, "dialog waitForOk askOverwrite count report all"},
        {{{kSilent, "0x"}, {kAskOverwrite, "1"}}, "dialog waitForOk askOverwrite count report all"},
        {{{kSilent, ""}, {kAskOverwrite, "1"}}, "waitForOk askOverwrite count report all"},
        {{{kSilent, "1"}, {kAskOverwrite, "1"}, {kDoneBox, "1"}}, "waitForOk all"},
        {{{kSilent, "yes"}, {kAskOverwrite, "1"}}, "waitForOk all"},
        // Switches by their first character; empty is neither.
        {{{kPromptDir, "0"}}, "dialog count report all"},
        {{{kPromptDir, ""}}, "dialog waitForOk count report all"},
        {{{kAskOverwrite, "yes"}}, "dialog waitForOk count report all"},
        {{{kAskOverwrite, "1x"}}, "dialog waitForOk askOverwrite count report all"},
        {{{kDoneBox, "0"}}, "dialog waitForOk report all"},
        {{{kDoneBox, "no"}}, "dialog waitForOk count report all"},
        {{{kExtractAll, "0x"}}, "dialog waitForOk count report"},
        {{{kExtractAll, ""}}, "dialog waitForOk count report all"},
        {{{kWait, "1"}}, "dialog waitForOk count report all waitForRun"},
        {{{kWait, "yes"}}, "dialog waitForOk count report all"},
        // Cleanup asks for no destination and waits for Run.
        {{{kCleanup, "1"}}, "waitForOk count report all waitForRun cleanup"},
    };
    // The failure message lists the case's options as key="value", in slot order because the map
    // is sorted.
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& [slot, value] : c.options)
            shown += std::string(kOptionKeys[slot].key) + "=\"" + value + "\" ";
        EXPECT_EQ(Describe(Interpret(c.options)), c.settings) << shown;
    }
}

TEST(StubSettings, OnlyTheExactNameIsTheOptionsFile)
{
    // A leading "./" or ".\" makes no difference, with either separator.
    for (const char* name : {"sfx.ini", "./sfx.ini", ".\\sfx.ini"})
        EXPECT_TRUE(IsOptionsFile(name)) << name;
    // Case, a trailing space, a folder in front, or anything after the name each make it an
    // ordinary file.
    for (const char* name :
         {"SFX.INI", "Sfx.ini", "sfx.ini ", "setup/sfx.ini", "sfx.ini.bak", "sfx.ini/x", "./"})
        EXPECT_FALSE(IsOptionsFile(name)) << name;
}

}  // namespace
