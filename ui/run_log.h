// The run's log (/LOG=): one line per event, each starting with the local time, appended to a
// file in UTF-8 for an administrator to read. Every line does nothing while no log is open.
#pragma once

// Opens path (UTF-8) to append to, made when missing; false when it cannot be.
bool OpenRunLog(const char* path);
// A line of the log, as printf words it; its line breaks become blanks.
void LogLine(const char* format, ...);
