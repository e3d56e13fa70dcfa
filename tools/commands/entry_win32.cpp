// mksfx's entry point on Windows: the arguments in UTF-16, the console taking UTF-8.
#include <windows.h>

#include <stdlib.h>

#include <algorithm>

#include "commands.h"
#include "files.h"
#include "wide_text.h"
#include "win32_hooks.h"
#include "windows_arguments.h"

namespace {

UINT consolePage;

void RestoreConsolePage()
{
    SetConsoleOutputCP(consolePage);
}

// What a Windows program's C runtime makes of an argument it expands (ExpandsWildcards): the
// files and folders its last part matches, in its folder, in name order; the argument itself
// when nothing matches.
void AddExpanded(const WindowsArgument& arg, Arguments* args)
{
    size_t last = arg.text.find_last_of("\\/:") + 1;
    if (!ExpandsWildcards(arg)) {
        args->push_back(arg.text);
        return;
    }
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Wide<32768>(arg.text.c_str()), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = Utf8FromWide(found.cFileName, -1);
            if (name != "." && name != "..")
                names.push_back(name);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    if (names.empty())
        names.push_back(arg.text.substr(last));
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return AsciiLowered(a) < AsciiLowered(b); });
    for (const std::string& name : names)
        args->push_back(arg.text.substr(0, last) + name);
}

}  // namespace

int wmain(int, wchar_t**)
{
    // DLLs loaded later (bcrypt.dll, bound on first call) come from System32 alone, never from
    // beside mksfx.exe or the current folder.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    // The program prints UTF-8 throughout; the console shows it in its code page, set back at exit.
    consolePage = GetConsoleOutputCP();
    if (consolePage && SetConsoleOutputCP(CP_UTF8))
        atexit(RestoreConsolePage);
    InstallWin32ZipHooks();
    // From the command line itself, read as the C runtime reads it but for cmd's "folder\".
    Arguments args;
    for (const WindowsArgument& arg : SplitWindowsCommandLine(Utf8FromWide(GetCommandLineW(), -1)))
        AddExpanded(arg, &args);
    return MksfxMain(args);
}
