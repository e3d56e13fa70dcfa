// signtool_standin: built as signtool.exe in a folder of its own, which a test puts on Wine's PATH.
// Writes its arguments, one a line in UTF-8, to arguments.txt beside itself, copies the file
// given after /f there as bundle.pfx, and appends "signed" to the file it signs (its last
// argument). Exit code 0.

#include <windows.h>

#include <string>

namespace {

void Append(const std::wstring& path, const std::string& bytes, DWORD disposition)
{
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, 0, nullptr, disposition, 0, nullptr);
    DWORD written;
    WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder(self, wcsrchr(self, L'\\'));
    std::string lines;
    for (int i = 1; i < argc; ++i) {
        char text[1024];
        WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, text, sizeof text, nullptr, nullptr);
        lines += std::string(text) + "\n";
        if (i + 1 < argc && wcscmp(argv[i], L"/f") == 0)
            CopyFileW(argv[i + 1], (folder + L"\\bundle.pfx").c_str(), FALSE);
    }
    Append(folder + L"\\arguments.txt", lines, CREATE_ALWAYS);
    if (argc > 1)
        Append(argv[argc - 1], "signed", OPEN_EXISTING);
    return 0;
}
