/*
 * Holds one log handle for the run and appends a time-stamped line to the file with each LogLine
 * call. OpenRunLog has to succeed first, or LogLine returns at once.
 */
#include "run_log.h"

#include <windows.h>

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "../zip/platform/win32/wide_text.h"

static HANDLE logFile;

bool OpenRunLog(const char* path)
{
    // Appended: runs on many machines may share one file. No BOM, which would land mid-file.
    HANDLE file = CreateFileW(Wide<MAX_PATH>(path), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Failure is stored as null so that LogLine's single test covers both a failed and an absent
    // log.
    logFile = file == INVALID_HANDLE_VALUE ? nullptr : file;
    return logFile;
}

void LogLine(const char* format, ...)
{
    if (!logFile)
        return;
    // One static buffer serves every call, so calls from several threads must not overlap.
    static char line[Utf8Capacity(4096)];
    SYSTEMTIME t;
    GetLocalTime(&t);
    int n = snprintf(line, sizeof line, "%04u-%02u-%02u %02u:%02u:%02u ", t.wYear, t.wMonth, t.wDay, t.wHour,
                     t.wMinute, t.wSecond);
    va_list arguments;
    va_start(arguments, format);
    // The 2 bytes held back leave room for CR LF, which overwrites the NUL; longer text is cut.
    vsnprintf(line + n, sizeof line - n - 2, format, arguments);
    va_end(arguments);
    char* end = line;
    for (; *end; ++end)
        if (*end == '\n' || *end == '\r')
            *end = ' ';
    memcpy(end, "\r\n", 2);
    DWORD written;
    WriteFile(logFile, line, static_cast<DWORD>(end + 2 - line), &written, nullptr);
}
