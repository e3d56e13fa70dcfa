#include "run_folder.h"

#include <windows.h>

#include <sddl.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "../extract/entry_writer.h"
#include "../rules/messages.h"
#include "../ui/message_box.h"
#include "../zip/platform/win32/wide_text.h"
#include "../zip/platform/win32/runtime_errors.h"
#include "remove_tree.h"

namespace {

wchar_t runFolder[MAX_PATH];  // with a trailing backslash; empty until made

void RemoveRunFolder()
{
    // A folder that is the current one cannot be removed.
    wchar_t temp[MAX_PATH];
    if (GetTempPathW(MAX_PATH, temp))
        SetCurrentDirectoryW(temp);
    // The \\?\ form reaches files below it whose paths pass MAX_PATH.
    static wchar_t path[kTreePathSize];
    wcscpy(path, L"\\\\?\\");
    wcscat(path, runFolder);
    // What Run started may hold a file or folder for a moment after Run ends (a console
    // program's console, a virus scanner): a few more tries, then what stays, stays, and is named.
    static wchar_t stays[kTreePathSize];
    for (int attempt = 0; attempt < 20; ++attempt) {
        RemoveTree(path, stays);
        if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
            break;
        Sleep(100);
    }
    if (stays[0]) {
        static char message[Utf8Capacity(kTreePathSize) + 256];
        size_t length = strlen(strcpy(message, Text(Message::kCannotRemove)));
        Narrow(stays, message + length, Utf8Capacity(kTreePathSize));
        ShowMessage(message);
    }
}

// Appends the digits of value in base 16.
void AppendHex(wchar_t* text, unsigned long value)
{
    wchar_t digits[16];
    int n = 0;
    do {
        digits[n++] = L"0123456789abcdef"[value & 15];
        value >>= 4;
    } while (value);
    text += wcslen(text);
    while (n)
        *text++ = digits[--n];
    *text = L'\0';
}

// Only this user, SYSTEM and Administrators, none of the temporary folder's entries, handed down to
// everything inside: the temporary folder may let other users in (C:\Windows\Temp for a program
// run as SYSTEM), who could plant a DLL beside Run. LocalFree it; null when it cannot be made.
PSECURITY_DESCRIPTOR OwnFolderSecurity()
{
    HANDLE token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return nullptr;
    union {
        TOKEN_USER user;
        unsigned char bytes[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    } buffer;
    DWORD size;
    BOOL known = GetTokenInformation(token, TokenUser, &buffer, sizeof buffer, &size);
    CloseHandle(token);
    wchar_t* user;
    if (!known || !ConvertSidToStringSidW(buffer.user.User.Sid, &user))
        return nullptr;
    // A SID's text has at most 184 characters.
    wchar_t text[256] = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FA;;;";
    wcscat(text, user);
    wcscat(text, L")");
    LocalFree(user);
    PSECURITY_DESCRIPTOR security = nullptr;
    ConvertStringSecurityDescriptorToSecurityDescriptorW(text, SDDL_REVISION_1, &security, nullptr);
    return security;
}

// Making a folder that exists fails, so the first name this process makes is its own; the
// process id keeps the names of runs at the same time apart, the counter those of leftovers.
// False when no name fits.
bool MakeRunFolder()
{
    wchar_t folder[MAX_PATH];
    DWORD length = GetTempPathW(MAX_PATH - 32, folder);
    if (!length || length >= MAX_PATH - 32)
        return false;
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, OwnFolderSecurity(), FALSE};
    if (!attributes.lpSecurityDescriptor)
        throw ZipError(RuntimeErrorNumber(GetLastError(), kErrnoIo));
    for (unsigned attempt = 0;; ++attempt) {
        folder[length] = L'\0';
        wcscat(folder, L"sfx-");
        AppendHex(folder, GetCurrentProcessId());
        wcscat(folder, L"-");
        AppendHex(folder, attempt);
        if (CreateDirectoryW(folder, &attributes)) {
            LocalFree(attributes.lpSecurityDescriptor);
            wcscpy(runFolder, folder);
            wcscat(runFolder, L"\\");
            atexit(RemoveRunFolder);
            return true;
        }
        DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS || attempt == 0xFFFF) {
            LocalFree(attributes.lpSecurityDescriptor);
            throw ZipError(RuntimeErrorNumber(error, kErrnoIo));
        }
    }
}

// A read-only copy could not be deleted at the end.
DWORD CopyAttributes(const ZipEntryInfo& info)
{
    DWORD attributes = info.attributes & ~FILE_ATTRIBUTE_READONLY;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

void ThrowFailure(const EntryWriteResult& result)
{
    if (result.failure == EntryWriteResult::kArchive)
        throw result.archiveError;
    if (result.failure != EntryWriteResult::kNone)
        throw ZipError(RuntimeErrorNumber(result.windowsError, kErrnoIo));
}

}  // namespace

bool TemporaryCopyPath(const char* name, wchar_t* path, unsigned size)
{
    if (!runFolder[0] && !MakeRunFolder())
        return false;
    size_t length = wcslen(runFolder);
    wcscpy(path, runFolder);
    return length < size && Widen(name, path + length, static_cast<unsigned>(size - length));
}

bool MakeCleanupDestination(char* path, unsigned size)
{
    wchar_t folder[MAX_PATH];
    if (!TemporaryCopyPath("files\\", folder, MAX_PATH) || !Narrow(folder, path, size))
        return false;
    CreateDirectoryW(folder, nullptr);
    return true;
}

void WriteTemporaryFile(const ZipEntryInfo& info, const std::string& bytes, const wchar_t* path)
{
    ThrowFailure(WriteEntryData(info, bytes.data(), bytes.size(), path, CopyAttributes(info)));
}
