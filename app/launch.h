// LaunchPrograms: after a completed extraction, starts RunBefore from the current (destination)
// folder and waits for it, then hands Run to the shell.
#pragma once

#include "../rules/stub_settings.h"

// With wait, Run is waited for too and its exit code returned: kRunNotStarted when it cannot be
// started, 0 for a document the shell opens in a program it does not hand over. Otherwise 0.
int LaunchPrograms(bool wait);
