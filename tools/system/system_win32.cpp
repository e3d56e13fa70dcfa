// The system calls of mksfx on Windows: the wide calls throughout, with paths in the \\?\ form
// so that they may pass MAX_PATH.
#include <windows.h>

#include <errno.h>
#include <fcntl.h>
#include <io.h>

#include "file_identity.h"
#include "runtime_errors.h"
#include "system.h"
#include "wide_text.h"

const char kPathSeparators[] = "/\\";

namespace {

constexpr DWORD kLongPathUnits = 32768;

std::wstring Widened(const std::string& utf8)
{
    // A byte of UTF-8 never takes more than one unit.
    std::wstring wide(utf8.size() + 1, L'\0');
    Widen(utf8.c_str(), &wide[0], unsigned(wide.size()));
    wide.resize(wcslen(wide.c_str()));
    return wide;
}

// The full path in the \\?\ form (\\?\UNC\server\share\... for a share), '/' read as '\'.
std::wstring LongPath(const std::string& path)
{
    std::wstring wide = Widened(path);
    if (wide.rfind(L"\\\\?\\", 0) == 0)
        return wide;
    std::wstring full(kLongPathUnits, L'\0');
    DWORD n = GetFullPathNameW(wide.c_str(), kLongPathUnits, &full[0], nullptr);
    if (n == 0 || n >= kLongPathUnits)
        return wide;
    full.resize(n);
    if (full.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

bool FailWithLastError()
{
    errno = RuntimeErrorNumber(GetLastError(), EIO);
    return false;
}

constexpr int64_t kTicksPerSecond = 10000000;            // FILETIME counts 100 ns
constexpr int64_t kUnixEpochTicks = 116444736000000000;  // 1970 in 100 ns since 1601

int64_t UnixSeconds(const FILETIME& time)
{
    int64_t ticks = int64_t(uint64_t(time.dwHighDateTime) << 32 | time.dwLowDateTime);
    return (ticks - kUnixEpochTicks) / kTicksPerSecond;
}

// Quoted for CommandLineToArgvW and the C runtime: backslashes doubled before a quote.
std::wstring Quoted(const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos)
        return arg;
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

}  // namespace

PathInfo GetPathInfo(const std::string& path)
{
    PathInfo info;
    std::wstring wide = LongPath(path);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) {
        FailWithLastError();
        return info;
    }
    DWORD attributes = data.dwFileAttributes;
    FILETIME written = data.ftLastWriteTime;
    uint64_t size = uint64_t(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    info.link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (info.link) {
        // What the link leads to: opening follows it.
        HANDLE handle = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        BY_HANDLE_FILE_INFORMATION target;
        bool found = handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &target);
        if (!found)
            FailWithLastError();
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
        if (!found)
            return info;
        attributes = target.dwFileAttributes;
        written = target.ftLastWriteTime;
        size = uint64_t(target.nFileSizeHigh) << 32 | target.nFileSizeLow;
    }
    bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    info.kind = folder                                 ? PathInfo::kFolder
                : (attributes & FILE_ATTRIBUTE_DEVICE) ? PathInfo::kOther
                                                       : PathInfo::kFile;
    info.readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    info.unixMode = folder ? 040755 : 0100644;
    if (info.readOnly)
        info.unixMode &= ~0222u;
    info.modified = UnixSeconds(written);
    info.size = size;
    return info;
}

bool ListFolder(const std::string& path, std::vector<std::string>* names)
{
    std::wstring pattern = LongPath(path);
    // \\?\ paths take no doubled separator.
    pattern += pattern.back() == L'\\' ? L"*" : L"\\*";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                     FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return FailWithLastError();
    do {
        std::string name = Utf8FromWide(found.cFileName, -1);
        if (name != "." && name != "..")
            names->push_back(name);
    } while (FindNextFileW(search, &found));
    DWORD error = GetLastError();
    FindClose(search);
    SetLastError(error);
    return error == ERROR_NO_MORE_FILES || FailWithLastError();
}

bool SameFile(const std::string& a, const std::string& b)
{
    return ::SameFile(LongPath(a).c_str(), LongPath(b).c_str());
}

FILE* OpenStream(const std::string& path, const char* mode)
{
    return _wfopen(LongPath(path).c_str(), Widened(mode).c_str());
}

bool SeekFile(FILE* file, uint64_t offset)
{
    return _fseeki64(file, int64_t(offset), SEEK_SET) == 0;
}

FILE* CreateUniqueFile(const std::string& prefix, std::string* path)
{
    static unsigned counter;
    for (int attempt = 0; attempt < 100; ++attempt) {
        wchar_t suffix[16];
        unsigned value = GetTickCount() * 31 + GetCurrentProcessId() * 7919 + counter++;
        for (int i = 0; i < 6; ++i, value /= 36)
            suffix[i] = L"0123456789abcdefghijklmnopqrstuvwxyz"[value % 36];
        suffix[6] = L'\0';
        // Whole, since the full path of the prefix alone would lose a final dot.
        std::wstring name = LongPath(prefix + Utf8FromWide(suffix, -1));
        HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS)
                continue;
            FailWithLastError();
            return nullptr;
        }
        int fd = _open_osfhandle(intptr_t(handle), _O_BINARY);
        FILE* stream = fd < 0 ? nullptr : _fdopen(fd, "wb");
        if (!stream) {
            fd < 0 ? CloseHandle(handle) : _close(fd);
            DeleteFileW(name.c_str());
            errno = EIO;
            return nullptr;
        }
        *path = prefix + Utf8FromWide(suffix, -1);
        return stream;
    }
    errno = EEXIST;
    return nullptr;
}

void MakeShareable(const std::string&) {}

bool RemoveFile(const std::string& path)
{
    return DeleteFileW(LongPath(path).c_str()) || FailWithLastError();
}

bool RenameOver(const std::string& from, const std::string& to)
{
    return MoveFileExW(LongPath(from).c_str(), LongPath(to).c_str(), MOVEFILE_REPLACE_EXISTING) ||
           FailWithLastError();
}

bool MakeFolder(const std::string& path)
{
    std::wstring wide = LongPath(path);
    if (CreateDirectoryW(wide.c_str(), nullptr))
        return true;
    DWORD attributes = GetFileAttributesW(wide.c_str());
    return (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) ||
           FailWithLastError();
}

void StampFile(const std::string& path, bool timed, int64_t seconds, uint32_t nanoseconds, bool readOnly)
{
    std::wstring wide = LongPath(path);
    if (timed) {
        // Creation, access and write time alike, as the stub stamps a file.
        uint64_t ticks = uint64_t(seconds * kTicksPerSecond + kUnixEpochTicks + nanoseconds / 100);
        FILETIME time = {DWORD(ticks), DWORD(ticks >> 32)};
        HANDLE handle = CreateFileW(wide.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            SetFileTime(handle, &time, &time, &time);
            CloseHandle(handle);
        }
    }
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (readOnly && attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW(wide.c_str(), attributes | FILE_ATTRIBUTE_READONLY);
}

std::string LibraryPath(const std::string& path)
{
    std::wstring wide = LongPath(path);
    return Utf8FromWide(wide.c_str(), -1);
}

std::string ProgramPath()
{
    std::wstring self(kLongPathUnits, L'\0');
    DWORD n = GetModuleFileNameW(nullptr, &self[0], kLongPathUnits);
    return n == 0 || n >= kLongPathUnits ? std::string() : Utf8FromWide(self.c_str(), int(n));
}

std::string TemporaryFolder()
{
    wchar_t folder[MAX_PATH + 2];
    DWORD n = GetTempPathW(MAX_PATH + 2, folder);
    return n == 0 || n > MAX_PATH + 1 ? std::string(".\\") : Utf8FromWide(folder, int(n));
}

bool IsTerminal(FILE* stream)
{
    return _isatty(_fileno(stream));
}

bool ReadHiddenLine(const char* prompt, std::string* line)
{
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD shown;
    if (!GetConsoleMode(input, &shown))
        return false;
    SetConsoleMode(input, (shown & ~DWORD(ENABLE_ECHO_INPUT)) | ENABLE_LINE_INPUT);
    fputs(prompt, stderr);
    std::wstring typed;
    wchar_t buffer[256];
    DWORD n = 0;
    while (typed.find(L'\n') == std::wstring::npos && ReadConsoleW(input, buffer, 256, &n, nullptr) && n)
        typed.append(buffer, n);
    SetConsoleMode(input, shown);
    fputc('\n', stderr);
    size_t end = typed.find_first_of(L"\r\n");
    if (end == std::wstring::npos)
        return false;
    *line = Utf8FromWide(typed.c_str(), int(end));
    return true;
}

int RunProgram(const std::vector<std::string>& args, std::string* output)
{
    std::wstring line;
    for (const std::string& arg : args)
        line += (line.empty() ? L"" : L" ") + Quoted(Widened(arg));
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd, writeEnd;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return -1;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    HANDLE nothing = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                 OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW start = {};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = nothing;
    start.hStdOutput = writeEnd;
    start.hStdError = writeEnd;
    PROCESS_INFORMATION process;
    bool started = CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                  nullptr, &start, &process);
    CloseHandle(writeEnd);
    if (nothing != INVALID_HANDLE_VALUE)
        CloseHandle(nothing);
    char buffer[4096];
    DWORD n;
    while (started && ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) && n > 0)
        output->append(buffer, n);
    CloseHandle(readEnd);
    if (!started)
        return -1;
    DWORD status = 256;
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return int(status);
}

bool OnPath(const std::string& program)
{
    wchar_t found[MAX_PATH];
    return SearchPathW(nullptr, Widened(program).c_str(), L".exe", MAX_PATH, found, nullptr) != 0;
}
