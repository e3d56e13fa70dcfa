// LaunchPrograms: after a whole extraction, starts RunBefore from the current (destination)
// folder and waits for it, then starts Run.
#pragma once

#include "../rules/stub_settings.h"

// RunBefore's program part (RunBeforeProgramLength), and which of the two programs the
// extraction put in place (written, or kept at the user's word).
struct ProgramsInPlace {
    const char* runBeforeProgram;
    bool run;
    bool runBefore;
};

// Each program is the extracted file it names, by its full path, or else a program that the
// system finds outside the destination and the stub's own folder, never the stub itself; a
// RunBefore that names none is passed over. With wait, Run is waited for and its exit code
// returned (0 for a document the shell opens in a program it does not hand over); otherwise 0.
// Run gets RunParameters as its parameters.
// kRunNotStarted, after a message, when Run cannot be started.
int LaunchPrograms(bool wait, ProgramsInPlace inPlace);
