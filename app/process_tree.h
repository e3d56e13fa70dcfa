// With Cleanup the run's folder waits for everything Run started: a bootstrapper often starts the
// real installer and ends at once.
#pragma once

// Puts this process into a new job, which the processes it starts from now on join (but for those
// that ask to break away); nothing when the system refuses.
void JoinRunJob();

// Waits until this process is the last one in that job; at once without one.
void WaitForRunJob();
