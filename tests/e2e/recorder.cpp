// recorder: a stand-in for the programs an archive starts after extraction.
// Appends to the file named by the environment variable RECORDER_LOG the lines
//   start PROGRAM|ARGUMENTS|CURRENT FOLDER|TIME
//   end PROGRAM|TIME
// around a sleep of RECORDER_SLEEP_MS milliseconds (default 0). PROGRAM is its
// own full path, ARGUMENTS the command line after the program name, TIME the
// system time as a 64-bit FILETIME count. No window, exit code 0.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

unsigned long long Now() {
    FILETIME t;
    GetSystemTimeAsFileTime(&t);
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

// The command line with the program name, quoted or not, and the blanks after it removed.
const char *Arguments() {
    const char *p = GetCommandLineA();
    if (*p == '"') {
        for (++p; *p && *p != '"'; ++p) {}
        if (*p) ++p;
    } else {
        while (*p && *p != ' ' && *p != '\t') ++p;
    }
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}

// One write per line, so that records of programs running side by side do not interleave.
void Append(const std::string &line) {
    char log[MAX_PATH];
    if (!GetEnvironmentVariableA("RECORDER_LOG", log, sizeof log)) return;
    HANDLE file = CreateFileA(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    unsigned long long started = Now();
    char program[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, program, sizeof program);
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof folder, folder);
    Append("start " + std::string(program) + "|" + Arguments() + "|" + folder + "|" +
           std::to_string(started) + "\n");
    char sleep[16];
    if (GetEnvironmentVariableA("RECORDER_SLEEP_MS", sleep, sizeof sleep))
        Sleep(static_cast<DWORD>(std::strtoul(sleep, nullptr, 10)));
    Append("end " + std::string(program) + "|" + std::to_string(Now()) + "\n");
    return 0;
}
