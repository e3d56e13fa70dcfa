#include "command_line.h"

#include <string.h>

namespace {

enum Switch { kNoSwitch, kUnattended, kHelp, kDestination, kPassword };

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
    // Setting bit 0x20 lowers letters and leaves '/' (0x2F) and '?' (0x3F) as they are, since both
    // have it.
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
    // word[1] is tested first so that word[2] is not read past the end of a lone slash.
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
            // A destination may hold blanks, so the word's end gives way to the line's: in /D=C:\a
            // /S the /S is part of the folder.
            end = value + strlen(value);
            while (end > value && IsBlank(end[-1]))
                --end;
            if (quoted && end > value && end[-1] == '"') {
                --end;
            } else if (!quoted && end - value >= 2 && *value == '"' && end[-1] == '"') {
                // Two characters are required so that a lone quote is not taken for both ends of a
                // pair.
                ++value;
                --end;
            }
            *end = '\0';
            result.destination = value;
            // /D= with no folder counts as unknown; the |= keeps an earlier unknown word.
            result.unknown |= !*value;
            return result;
        }
        case kPassword:
            // In /P="a b" the word would end at the blank, so the end is searched again from
            // behind the opening quote.
            p += 3;
            if (!quoted && *p == '"')
                end = WordEnd(++p, true);
            result.password = p;
            break;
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
        // At the line's NUL the loop must stop here, since its own step would pass it.
        if (!*p)
            break;
        *p = '\0';
    }
    return result;
}
