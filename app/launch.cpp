#include "launch.h"

#include <windows.h>

#include <shellapi.h>
#include <string.h>
#include <wchar.h>

#include "../zip/win32/wide_text.h"
#include "extractor_state.h"

// Hands file to the shell as a program to wait for: its exit code, kRunNotStarted when it cannot be
// started (the shell shows nothing then, as ShellExecute does), 0 when it gives no process.
static int StartAndWait(const wchar_t* file, const wchar_t* parameters)
{
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.lpFile = file;
    info.lpParameters = parameters;
    info.nShow = SW_SHOWDEFAULT;
    if (!ShellExecuteExW(&info))
        return kRunNotStarted;
    if (!info.hProcess)
        return 0;
    WaitForSingleObject(info.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hProcess);
    return static_cast<int>(code);
}

// Starts the program part of RunBefore, relative to the current folder, and waits for it.
static void RunBeforeAndWait()
{
    wchar_t program[256];
    if (!Widen(extractor.Option(kRunBefore), program, 256))
        return;
    wchar_t parameters[256];
    const wchar_t* arguments = nullptr;
    if (wchar_t* slash = wcschr(program, L'/')) {
        // "program /args": the program part ends before the blank in front of the first '/'
        // (or at the '/' itself). A value starting with '/' names no program at all.
        if (slash == program)
            return;
        wcscpy(parameters, slash);
        arguments = parameters;
        *(slash[-1] == L' ' ? slash - 1 : slash) = L'\0';
    }
    wchar_t path[MAX_PATH + 256];
    DWORD length = GetCurrentDirectoryW(MAX_PATH, path);
    if (!length || length >= MAX_PATH)
        return;
    if (path[length - 1] != L'\\')
        path[length++] = L'\\';
    wcscpy(path + length, program);
    StartAndWait(path, arguments);
}

int LaunchPrograms(bool wait)
{
    if (extractor.Option(kRunBefore)[0])
        RunBeforeAndWait();
    // A Run that names an extracted file is that file: the shell would look in the program's own
    // folder first, and a Run named like the self-extractor (setup.exe) would start it again.
    wchar_t run[MAX_PATH + 256];
    DWORD length = GetFullPathNameW(Wide<256>(extractor.Option(kRun)), MAX_PATH + 256, run, nullptr);
    if (!length || length >= MAX_PATH + 256 || GetFileAttributesW(run) == INVALID_FILE_ATTRIBUTES)
        Widen(extractor.Option(kRun), run, 256);
    if (wait)
        return StartAndWait(run, nullptr);
    ShellExecuteW(nullptr, nullptr, run, nullptr, nullptr, SW_SHOWDEFAULT);
    return 0;
}
