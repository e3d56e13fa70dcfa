// linger: runs a program, then waits for the programs it left behind to log their start.
//
//   linger LOG COUNT MS PROGRAM [ARGS...]
//
// Runs PROGRAM with ARGS (the rest of the UTF-16 command line, as given) and this
// console's handles, waits for it to end, then waits until the file LOG holds
// COUNT lines beginning with "start " or MS milliseconds have passed. The
// Wine wrapper ends every process of its prefix when its program ends, so a
// program started by the stub and not waited for would otherwise be cut off.
// Exit code: PROGRAM's, or 125 when it cannot be started.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// The next blank-separated word of p (quotes group blanks), and p moved past it and the blanks.
std::wstring NextWord(const wchar_t*& p)
{
    std::wstring word;
    bool quoted = false;
    for (; *p && (quoted || (*p != L' ' && *p != L'\t')); ++p) {
        if (*p == L'"')
            quoted = !quoted;
        else
            word += *p;
    }
    while (*p == L' ' || *p == L'\t')
        ++p;
    return word;
}

int StartedCount(const std::wstring& log)
{
    FILE* file = _wfopen(log.c_str(), L"rb");
    if (!file)
        return 0;
    int count = 0;
    char line[4096];
    while (std::fgets(line, sizeof line, file))
        if (std::strncmp(line, "start ", 6) == 0)
            ++count;
    std::fclose(file);
    return count;
}

}  // namespace

int main()
{
    const wchar_t* rest = GetCommandLineW();
    NextWord(rest);
    std::wstring log = NextWord(rest);
    int count = std::wcstol(NextWord(rest).c_str(), nullptr, 10);
    DWORD ms = std::wcstoul(NextWord(rest).c_str(), nullptr, 10);
    std::wstring command = rest;

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (command.empty() || !CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                           &startup, &process)) {
        std::fprintf(stderr, "linger: cannot start its program (%lu)\n", GetLastError());
        return 125;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 125;
    GetExitCodeProcess(process.hProcess, &code);
    std::fflush(stdout);

    DWORD waited = 0;
    while (StartedCount(log) < count && waited < ms) {
        Sleep(50);
        waited += 50;
    }
    return static_cast<int>(code);
}
