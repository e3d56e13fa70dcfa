// linger: runs a program, then waits for the programs it left behind to log their start.
//
//   linger LOG COUNT MS PROGRAM [ARGS...]
//
// Runs PROGRAM with ARGS (the rest of the command line, as given) and this
// console's handles, waits for it to end, then waits until the file LOG holds
// COUNT lines beginning with "start " or MS milliseconds have passed. The
// Wine wrapper ends every process of its prefix when its program ends, so a
// program started by the stub and not waited for would otherwise be cut off.
// Exit code: PROGRAM's, or 125 when it cannot be started.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The next blank-separated word of p (quotes group blanks), and p moved past it and the blanks.
std::string NextWord(const char *&p) {
    std::string word;
    bool quoted = false;
    for (; *p && (quoted || (*p != ' ' && *p != '\t')); ++p) {
        if (*p == '"') quoted = !quoted;
        else word += *p;
    }
    while (*p == ' ' || *p == '\t') ++p;
    return word;
}

int StartedCount(const std::string &log) {
    FILE *file = std::fopen(log.c_str(), "rb");
    if (!file) return 0;
    int count = 0;
    char line[4096];
    while (std::fgets(line, sizeof line, file))
        if (std::strncmp(line, "start ", 6) == 0) ++count;
    std::fclose(file);
    return count;
}

}  // namespace

int main() {
    const char *rest = GetCommandLineA();
    NextWord(rest);
    std::string log = NextWord(rest);
    int count = std::atoi(NextWord(rest).c_str());
    DWORD ms = std::strtoul(NextWord(rest).c_str(), nullptr, 10);
    std::string command = rest;

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (command.empty() ||
        !CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "linger: cannot start %s\n", command.c_str());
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
