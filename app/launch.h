// LaunchPrograms: after a completed extraction, starts RunBefore from the current (destination)
// folder and waits for it, then hands Run to the shell.
#pragma once

void LaunchPrograms();
