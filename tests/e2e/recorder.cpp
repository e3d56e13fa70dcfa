// recorder: a stand-in for the programs an archive starts after extraction.
// Appends to the file named by the environment variable RECORDER_LOG the lines
//   start PROGRAM|ARGUMENTS|CURRENT FOLDER|TIME
//   end PROGRAM|TIME
// in UTF-8, around a sleep of RECORDER_SLEEP_MS milliseconds (default 0).
// PROGRAM is its own full path, ARGUMENTS the command line after the program
// name, TIME the system time as a 64-bit FILETIME count. No window, exit code 0.

#include <windows.h>

#include <cstdlib>
#include <string>

#include "program_arguments.h"

namespace {

unsigned long long Now()
{
    FILETIME t;
    GetSystemTimeAsFileTime(&t);
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

std::string Utf8(const wchar_t* text)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], n, nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

// One write per line, so that records of programs running side by side do not interleave.
void Append(const std::string& line)
{
    wchar_t log[MAX_PATH];
    if (!GetEnvironmentVariableW(L"RECORDER_LOG", log, MAX_PATH))
        return;
    HANDLE file = CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    unsigned long long started = Now();
    wchar_t program[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    wchar_t folder[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, folder);
    std::string name = Utf8(program);
    Append("start " + name + "|" + Utf8(ProgramArguments()) + "|" + Utf8(folder) + "|" +
           std::to_string(started) + "\n");
    wchar_t sleep[16];
    if (GetEnvironmentVariableW(L"RECORDER_SLEEP_MS", sleep, 16))
        Sleep(static_cast<DWORD>(std::wcstoul(sleep, nullptr, 10)));
    Append("end " + name + "|" + std::to_string(Now()) + "\n");
    return 0;
}
