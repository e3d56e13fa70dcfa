// The self-extractor's command line: switches at its start for a run with nobody at the screen,
// else the whole line as before (the password, and the folder DefaultDir=PARAM stands for).
#pragma once

struct CommandLine {
    bool unattended;          // /S: no window and no question; errors end with their exit code
    bool help;                // /? or /help: the switches and the exit codes
    bool unknown;             // a word among the switches that is none of them
    const char* destination;  // /D=, the rest of the line; nullptr when not given
    const char* password;     // /P=, or the whole line when it starts with no switch; "" for none
    const char* param;        // what DefaultDir=PARAM stands for: the whole line then, else ""
};

// Reads line (UTF-8, what follows the program's name). Switches are words ending at a blank or
// the end of the line, in any letter case: /S, /?, /help, /P=password (up to the next blank, or
// "quoted" up to the closing quote) and /D=folder (the rest of the line, less the blanks at its
// end and one pair of surrounding quotes). A line whose first word is none of them keeps its old
// meaning, untouched; otherwise the switches' values are cut out of line in place. A switch may
// also be quoted whole, as programs quote an argument holding a blank ("/D=C:\Program Files\x").
CommandLine ReadCommandLine(char* line);
