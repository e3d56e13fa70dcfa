#include "command_line.h"

#include <string.h>

const char kCommandLineHelp[] =
    "Switches, at the start of the command line, in any letter case:\n"
    "/S  unattended: no window, no question, existing files replaced; an error ends the run with "
    "its exit code\n"
    "/D=folder  the destination, the rest of the line (%NAME% is expanded)\n"
    "/P=password  the password, \"quoted\" when it holds a blank\n"
    "/? or /help  this list\n"
    "\n"
    "Exit codes:\n"
    "0  done (with Wait or Cleanup: Run's own code)\n"
    "1  cancelled\n"
    "2  a damaged archive or a wrong password\n"
    "3  a file could not be written\n"
    "4  entries skipped, nothing started\n"
    "5  the destination cannot be made or entered\n"
    "6  a word among the switches is none of them\n"
    "255  the archive has no entries\n"
    "9009  RunBefore or Run could not be started";

namespace {

enum Switch { kNoSwitch, kUnattended, kHelp, kDestination, kPassword };

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

char* WordEnd(char* p)
{
    while (*p && !IsBlank(*p))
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

Switch SwitchAt(char* word)
{
    char* end = WordEnd(word);
    if (WordIs(word, end, "/s"))
        return kUnattended;
    if (WordIs(word, end, "/?") || WordIs(word, end, "/help"))
        return kHelp;
    if (word[0] == '/' && word[1] && word[2] == '=')
        return (word[1] | 0x20) == 'd' ? kDestination : (word[1] | 0x20) == 'p' ? kPassword : kNoSwitch;
    return kNoSwitch;
}

}  // namespace

CommandLine ReadCommandLine(char* line)
{
    char* p = line;
    while (IsBlank(*p))
        ++p;
    if (SwitchAt(p) == kNoSwitch)
        return {false, false, false, nullptr, line, line};
    CommandLine result{false, false, false, nullptr, "", ""};
    for (; *p; ++p) {
        if (IsBlank(*p))
            continue;
        char* end;
        switch (SwitchAt(p)) {
        case kDestination: {
            char* value = p + 3;
            end = value + strlen(value);
            while (end > value && IsBlank(end[-1]))
                --end;
            if (end - value >= 2 && *value == '"' && end[-1] == '"') {
                ++value;
                --end;
            }
            *end = '\0';
            result.destination = value;
            result.unknown |= !*value;
            return result;
        }
        case kPassword:
            p += 3;
            if (*p == '"') {
                end = strchr(++p, '"');
                if (!end)
                    end = p + strlen(p);
            } else {
                end = WordEnd(p);
            }
            result.password = p;
            break;
        case kUnattended:
            result.unattended = true;
            end = WordEnd(p);
            break;
        case kHelp:
            result.help = true;
            end = WordEnd(p);
            break;
        default:
            result.unknown = true;
            end = WordEnd(p);
        }
        p = end;
        if (!*p)
            break;
        *p = '\0';
    }
    return result;
}
