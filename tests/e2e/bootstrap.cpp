// bootstrap: a stand-in for what Cleanup's Run does to its folder. It appends lines to the file
// named by the environment variable BOOTSTRAP_LOG and acts on mode.txt beside it:
//   child  starts itself again with "child" and exits at once, as a bootstrapper does; the
//          child waits 1.5 s, then logs whether data/payload.txt is still there and whether it
//          belongs to a job.
//   wait   logs its folder, makes hardlink.txt beside it to the file named by BOOTSTRAP_OUTSIDE,
//          logs "starter" and the process id of the program that started it, then waits (60 s
//          at most) until a file called go appears beside it.
// Started by a test as "bootstrap holder PID FOLDER", it makes FOLDER its current folder (which
// Windows holds without sharing deletion), logs "holding" and keeps it until process PID ends.
// Either way it first logs its folder and the security descriptor of the folder above it, the
// run's folder, and exits with the number in code.txt (0 without one).
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::wstring folder;

std::string Utf8(const std::wstring& text)
{
    char utf8[4096];
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8, sizeof utf8, nullptr, nullptr);
    return utf8;
}

void Log(const std::string& line)
{
    wchar_t log[MAX_PATH];
    if (!GetEnvironmentVariableW(L"BOOTSTRAP_LOG", log, MAX_PATH))
        return;
    if (FILE* out = _wfopen(log, L"ab")) {
        std::fprintf(out, "%s\n", line.c_str());
        std::fclose(out);
    }
}

std::string ReadFirstLine(const std::wstring& path)
{
    char line[256] = "";
    if (FILE* in = _wfopen(path.c_str(), L"rb")) {
        if (!std::fgets(line, sizeof line, in))
            line[0] = '\0';
        std::fclose(in);
    }
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

std::string Dacl(const std::wstring& path)
{
    PSECURITY_DESCRIPTOR security;
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                              nullptr, nullptr, &security) != ERROR_SUCCESS)
        return "unreadable";
    wchar_t* text;
    std::string out = "unconvertible";
    if (ConvertSecurityDescriptorToStringSecurityDescriptorW(security, SDDL_REVISION_1,
                                                             DACL_SECURITY_INFORMATION, &text, nullptr)) {
        out = Utf8(text);
        LocalFree(text);
    }
    LocalFree(security);
    return out;
}

void Child()
{
    Sleep(1500);
    std::string payload = ReadFirstLine(folder + L"data\\payload.txt");
    Log("child found " + (payload.empty() ? std::string("nothing") : payload));
    BOOL inJob = FALSE;
    IsProcessInJob(GetCurrentProcess(), nullptr, &inJob);
    Log(inJob ? "child in a job" : "child in no job");
}

// The process id of this process's parent, 0 when unknown.
DWORD ParentId()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {sizeof entry};
    DWORD parent = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (entry.th32ProcessID == GetCurrentProcessId())
            parent = entry.th32ParentProcessID;
    CloseHandle(snapshot);
    return parent;
}

void Holder(DWORD starter, const char* path)
{
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, starter);
    if (!process || !SetCurrentDirectoryA(path)) {
        Log("not holding");
        return;
    }
    Log("holding");
    WaitForSingleObject(process, INFINITE);
}

}  // namespace

int main(int argc, char** argv)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    folder = self;
    folder.resize(folder.rfind(L'\\') + 1);
    if (argc > 1 && std::string(argv[1]) == "child") {
        Child();
        return 0;
    }
    if (argc > 3 && std::string(argv[1]) == "holder") {
        Holder(std::strtoul(argv[2], nullptr, 10), argv[3]);
        return 0;
    }
    std::wstring runFolder = folder.substr(0, folder.rfind(L'\\', folder.size() - 2));
    Log("folder " + Utf8(folder));
    Log("dacl " + Dacl(runFolder));
    std::string mode = ReadFirstLine(folder + L"mode.txt");
    if (mode == "child") {
        std::wstring command = L"\"" + std::wstring(self) + L"\" child";
        STARTUPINFOW startup = {sizeof startup};
        PROCESS_INFORMATION process;
        if (CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                           &process)) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    } else if (mode == "wait") {
        wchar_t outside[MAX_PATH];
        if (GetEnvironmentVariableW(L"BOOTSTRAP_OUTSIDE", outside, MAX_PATH))
            Log(CreateHardLinkW((folder + L"hardlink.txt").c_str(), outside, nullptr) ? "linked"
                                                                                      : "not linked");
        Log("starter " + std::to_string(ParentId()));
        for (int i = 0; i < 600 && GetFileAttributesW((folder + L"go").c_str()) == INVALID_FILE_ATTRIBUTES;
             ++i)
            Sleep(100);
    }
    std::string code = ReadFirstLine(folder + L"code.txt");
    return code.empty() ? 0 : std::atoi(code.c_str());
}
