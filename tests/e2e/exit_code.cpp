// exit_code: a stand-in installer for the installer-mode tests. Writes marker.txt into its own
// folder, appends that folder to the file named by the environment variable EXIT_CODE_LOG, and
// exits with the number in code.txt beside it (0 without one).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main()
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder(self);
    folder.resize(folder.rfind(L'\\') + 1);

    if (FILE* marker = _wfopen((folder + L"marker.txt").c_str(), L"wb")) {
        std::fputs("left behind by the installer\n", marker);
        std::fclose(marker);
    }
    wchar_t log[MAX_PATH];
    if (GetEnvironmentVariableW(L"EXIT_CODE_LOG", log, MAX_PATH)) {
        if (FILE* out = _wfopen(log, L"ab")) {
            char utf8[4 * MAX_PATH];
            WideCharToMultiByte(CP_UTF8, 0, folder.c_str(), -1, utf8, sizeof utf8, nullptr, nullptr);
            std::fprintf(out, "%s\n", utf8);
            std::fclose(out);
        }
    }
    int code = 0;
    if (FILE* in = _wfopen((folder + L"code.txt").c_str(), L"rb")) {
        if (std::fscanf(in, "%d", &code) != 1)
            code = 0;
        std::fclose(in);
    }
    return code;
}
