#include "launch.h"

#include <windows.h>

#include <shellapi.h>
#include <string.h>

#include "../extract/text_helpers.h"
#include "extractor_state.h"

// Starts the program part of RunBefore, relative to the current folder, and waits for it.
static void RunAndWait()
{
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.nShow = SW_SHOWDEFAULT;
    char parameters[sizeof extractor.runBefore];
    if (char* slash = strchr(extractor.runBefore, '/')) {
        // "program /args": the program part ends before the blank in front of the first '/'
        // (or at the '/' itself). A value starting with '/' names no program at all.
        if (slash == extractor.runBefore)
            return;
        strcpy(parameters, slash);
        info.lpParameters = parameters;
        *(slash[-1] == ' ' ? slash - 1 : slash) = '\0';
    }
    char* path = extractor.modulePath;
    path[0] = '\0';
    if (!GetCurrentDirectoryA(255, path))
        return;
    size_t length = strlen(path);
    if ((length && path[length - 1] != '\\' && !AppendText(path, "\\", sizeof extractor.modulePath)) ||
        !AppendText(path, extractor.runBefore, sizeof extractor.modulePath))
        return;  // no such path could be started
    info.lpFile = path;
    if (ShellExecuteExA(&info) && info.hProcess)
        WaitForSingleObject(info.hProcess, INFINITE);
}

void LaunchPrograms()
{
    if (extractor.runBefore[0])
        RunAndWait();
    ShellExecuteA(nullptr, nullptr, extractor.run, nullptr, nullptr, SW_SHOWDEFAULT);
}
