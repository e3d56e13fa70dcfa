// mksfx's entry point on Windows: the arguments in UTF-16, the console taking UTF-8.
#include <windows.h>

#include <stdlib.h>

#include "commands.h"
#include "wide_text.h"
#include "win32_hooks.h"

namespace {

UINT consolePage;

void RestoreConsolePage()
{
    SetConsoleOutputCP(consolePage);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    // DLLs loaded later (bcrypt.dll, bound on first call) come from System32 alone, never from
    // beside mksfx.exe or the current folder.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    // The program prints UTF-8 throughout; the console shows it in its code page, set back at exit.
    consolePage = GetConsoleOutputCP();
    if (consolePage && SetConsoleOutputCP(CP_UTF8))
        atexit(RestoreConsolePage);
    InstallWin32ZipHooks();
    Arguments args;
    for (int i = 1; i < argc; ++i)
        args.push_back(Utf8FromWide(argv[i], -1));
    return MksfxMain(args);
}
