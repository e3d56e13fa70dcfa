#include "run_folder.h"

#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include <string>

#include "../extract/entry_writer.h"
#include "../zip/win32/wide_text.h"
#include "../zip/win32/runtime_errors.h"

namespace {

wchar_t runFolder[MAX_PATH];  // with a trailing backslash; empty until made

// Removes folder (path units long, ending in a backslash; the buffer has room for 32768 units)
// and what is in it, as far as it can: a file still open stays, and so does its folder. A link
// to a folder elsewhere is removed, never followed.
void RemoveTree(wchar_t* folder, size_t length)
{
    wcscpy(folder + length, L"*");
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(folder, &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const wchar_t* name = found.cFileName;
            if (wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0)
                continue;
            size_t nameLength = wcslen(name);
            if (length + nameLength + 2 >= 32768)
                continue;
            wcscpy(folder + length, name);
            DWORD attributes = found.dwFileAttributes;
            if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                wcscpy(folder + length + nameLength, L"\\");
                RemoveTree(folder, length + nameLength + 1);
            } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveDirectoryW(folder);
            } else {
                if (attributes & FILE_ATTRIBUTE_READONLY)
                    SetFileAttributesW(folder, FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(folder);
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    folder[length - 1] = L'\0';  // \\?\ paths are taken as they are: no trailing separator
    RemoveDirectoryW(folder);
}

void RemoveRunFolder()
{
    // A folder that is the current one cannot be removed.
    wchar_t temp[MAX_PATH];
    if (GetTempPathW(MAX_PATH, temp))
        SetCurrentDirectoryW(temp);
    // The \\?\ form reaches files below it whose paths pass MAX_PATH.
    static wchar_t path[32768];
    wcscpy(path, L"\\\\?\\");
    wcscat(path, runFolder);
    // What Run started may hold a file or folder for a moment after Run ends (a console
    // program's console, a virus scanner): a few more tries, then what stays, stays.
    size_t length = wcslen(path);
    for (int attempt = 0; attempt < 20; ++attempt) {
        RemoveTree(path, length);
        path[length - 1] = L'\\';
        path[length] = L'\0';
        if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
            break;
        Sleep(100);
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

// Making a folder that exists fails, so the first name this process makes is its own; the
// process id keeps the names of runs at the same time apart, the counter those of leftovers.
// False when no name fits.
bool MakeRunFolder()
{
    wchar_t folder[MAX_PATH];
    DWORD length = GetTempPathW(MAX_PATH - 32, folder);
    if (!length || length >= MAX_PATH - 32)
        return false;
    for (unsigned attempt = 0;; ++attempt) {
        folder[length] = L'\0';
        wcscat(folder, L"sfx-");
        AppendHex(folder, GetCurrentProcessId());
        wcscat(folder, L"-");
        AppendHex(folder, attempt);
        if (CreateDirectoryW(folder, nullptr)) {
            wcscpy(runFolder, folder);
            wcscat(runFolder, L"\\");
            atexit(RemoveRunFolder);
            return true;
        }
        DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS || attempt == 0xFFFF)
            throw ZipError(RuntimeErrorNumber(error, kErrnoIo));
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

// The text in UTF-16 after its byte-order mark, in text (bytes.size() + 1 units); its length.
size_t DecodeText(const std::string& bytes, wchar_t* text)
{
    const char* data = bytes.data();
    int size = static_cast<int>(bytes.size());
    text[0] = 0xFEFF;
    if (size >= 2 && memcmp(data, "\xFF\xFE", 2) == 0) {
        memcpy(text, data, static_cast<size_t>(size & ~1));
        return static_cast<size_t>(size / 2);
    }
    UINT codePage = CP_UTF8;
    DWORD flags = MB_ERR_INVALID_CHARS;
    if (size >= 3 && memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
        data += 3;
        size -= 3;
        flags = 0;  // marked as UTF-8: a stray byte becomes U+FFFD
    } else if (size && !MultiByteToWideChar(CP_UTF8, flags, data, size, nullptr, 0)) {
        codePage = CP_ACP;
        flags = 0;
    }
    return 1 +
           static_cast<size_t>(size ? MultiByteToWideChar(codePage, flags, data, size, text + 1, size) : 0);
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

void WriteTemporaryCopy(ZipReader& archive, uint64_t index, const wchar_t* path)
{
    if (!archive.OpenFile(index))
        return;
    const ZipEntryInfo& info = archive.GetEntryInfo(index);
    ThrowFailure(WriteOpenEntry(archive, info, path, CopyAttributes(info), nullptr));
    archive.CloseFile();
}

void WriteTemporaryText(ZipReader& archive, uint64_t index, const wchar_t* path)
{
    if (!archive.OpenFile(index))
        return;
    std::string bytes;
    char chunk[2048];
    while (size_t n = archive.ReadFile(chunk, sizeof chunk))
        bytes.append(chunk, n);
    archive.CloseFile();
    // One unit for each byte and the mark is always enough.
    std::string text((bytes.size() + 1) * sizeof(wchar_t), '\0');
    size_t units = DecodeText(bytes, reinterpret_cast<wchar_t*>(&text[0]));
    const ZipEntryInfo& info = archive.GetEntryInfo(index);
    ThrowFailure(WriteEntryData(info, text.data(), units * sizeof(wchar_t), path, CopyAttributes(info)));
}
