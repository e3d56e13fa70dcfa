/*
 * Narrows the DLL search, then loads the common controls at run time and registers the progress
 * bar class.
 */
#include "system_libraries.h"

#include <windows.h>

#include <commctrl.h>

void RestrictDllSearch()
{
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    SetDllDirectoryA("");
}

void RegisterProgressBarClass()
{
    // The module is not freed, because the registered class has its window procedure there.
    HMODULE controls = LoadLibraryExA("comctl32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!controls)
        return;
    using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    auto init = reinterpret_cast<InitFunction>(GetProcAddress(controls, "InitCommonControlsEx"));
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_PROGRESS_CLASS};
    if (init)
        init(&classes);
}
