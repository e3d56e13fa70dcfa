#include "command_line.h"

#include <stdio.h>
#include <string.h>

const char kCommandLineHelp[] =
    "Switches, at the start of the command line, in any letter case:\n"
    "/S  unattended: no window, no question, existing files replaced; an error ends the run with "
    "its exit code\n"
    "/D=folder  the destination, the rest of the line (%NAME% is expanded)\n"
    "/P=password  the password, \"quoted\" when it holds a blank\n"
    "/LOG=file  what the run does, appended to file (UTF-8), \"quoted\" when it holds a blank "
    "(%NAME% is expanded)\n"
    "/? or /help  this list\n"
    "\n"
    "Exit codes:\n"
    "0  done (with Wait or Cleanup: Run's own code)\n"
    "1  cancelled\n"
    "2  a damaged archive\n"
    "3  a file could not be written\n"
    "4  entries skipped, nothing started\n"
    "5  the destination cannot be made or entered\n"
    "6  a word among the switches is none of them\n"
    "7  sfx.ini or the banner is too large\n"
    "8  a wrong or missing password\n"
    "9  the log cannot be opened\n"
    "255  the archive has no entries\n"
    "9009  RunBefore or Run could not be started";

namespace {

enum Switch { kNoSwitch, kUnattended, kHelp, kDestination, kPassword, kLog };

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The end of the word at p: a blank, or for a quoted one its closing quote; else the line's end.
char* WordEnd(char* p, bool quoted)
{
    while (*p && (quoted ? *p != '"' : !IsBlank(*p)))
        ++p;
    return p;
}

// True when [word, end) is name in any letter case (name in lower case).
bool WordIs(const char* word, const char* end, const char* name)
{
    for (; word < end && *name; ++word, ++name)
        if ((*word | 0x20) != *name)
            return false;
    return word == end && !*name;
}

Switch SwitchAt(char* word, bool quoted)
{
    char* end = WordEnd(word, quoted);
    if (WordIs(word, end, "/s"))
        return kUnattended;
    if (WordIs(word, end, "/?") || WordIs(word, end, "/help"))
        return kHelp;
    if (WordIs(word, end - word > 5 ? word + 5 : end, "/log="))
        return kLog;
    if (word[0] == '/' && word[1] && word[2] == '=')
        return (word[1] | 0x20) == 'd' ? kDestination : (word[1] | 0x20) == 'p' ? kPassword : kNoSwitch;
    return kNoSwitch;
}

// A word in quotes as a whole, as programs quote an argument that holds a blank: "/D=C:\a b".
bool QuotedWord(const char* p)
{
    return p[0] == '"' && p[1] == '/';
}

}  // namespace

CommandLine ReadCommandLine(char* line)
{
    char* p = line;
    while (IsBlank(*p))
        ++p;
    if (SwitchAt(p + QuotedWord(p), QuotedWord(p)) == kNoSwitch)
        return {false, false, false, nullptr, line, line};
    CommandLine result{false, false, false, nullptr, "", ""};
    for (; *p; ++p) {
        if (IsBlank(*p))
            continue;
        bool quoted = QuotedWord(p);
        p += quoted;
        char* end = WordEnd(p, quoted);
        switch (SwitchAt(p, quoted)) {
        case kDestination: {
            char* value = p + 3;
            end = value + strlen(value);
            while (end > value && IsBlank(end[-1]))
                --end;
            if (quoted && end > value && end[-1] == '"') {
                --end;
            } else if (!quoted && end - value >= 2 && *value == '"' && end[-1] == '"') {
                ++value;
                --end;
            }
            *end = '\0';
            result.destination = value;
            result.unknown |= !*value;
            return result;
        }
        case kPassword:
        case kLog: {
            bool log = (p[1] | 0x20) == 'l';
            p += log ? 5 : 3;
            if (!quoted && *p == '"')
                end = WordEnd(++p, true);
            (log ? result.log : result.password) = p;
            result.unknown |= log && p == end;
            break;
        }
        case kUnattended:
            result.unattended = true;
            break;
        case kHelp:
            result.help = true;
            break;
        default:
            result.unknown = true;
        }
        p = end;
        if (!*p)
            break;
        *p = '\0';
    }
    return result;
}

const char* ExitCodeMeaning(int code, int* length)
{
    char head[16];
    snprintf(head, sizeof head, "\n%d  ", code);
    const char* row = strstr(kCommandLineHelp, head);
    if (!row)
        return nullptr;
    row += strlen(head);
    *length = static_cast<int>(strcspn(row, "\n"));
    return row;
}
