#include "launch.h"

#include <windows.h>

#include <shellapi.h>
#include <string.h>
#include <wchar.h>

#include "../extract/wide_text.h"
#include "extractor_state.h"

// Starts the program part of RunBefore, relative to the current folder, and waits for it.
static void RunAndWait()
{
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.nShow = SW_SHOWDEFAULT;
    wchar_t program[256];
    if (!Widen(extractor.runBefore, program, 256))
        return;
    wchar_t parameters[256];
    if (wchar_t* slash = wcschr(program, L'/')) {
        // "program /args": the program part ends before the blank in front of the first '/'
        // (or at the '/' itself). A value starting with '/' names no program at all.
        if (slash == program)
            return;
        wcscpy(parameters, slash);
        info.lpParameters = parameters;
        *(slash[-1] == L' ' ? slash - 1 : slash) = L'\0';
    }
    wchar_t path[MAX_PATH + 256];
    DWORD length = GetCurrentDirectoryW(MAX_PATH, path);
    if (!length || length >= MAX_PATH)
        return;
    if (path[length - 1] != L'\\')
        path[length++] = L'\\';
    wcscpy(path + length, program);
    info.lpFile = path;
    if (ShellExecuteExW(&info) && info.hProcess)
        WaitForSingleObject(info.hProcess, INFINITE);
}

void LaunchPrograms()
{
    if (extractor.runBefore[0])
        RunAndWait();
    ShellExecuteW(nullptr, nullptr, Wide<256>(extractor.run), nullptr, nullptr, SW_SHOWDEFAULT);
}
