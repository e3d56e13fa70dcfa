#include "launch.h"

#include <windows.h>

#include <shellapi.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>

#include "../ui/message_box.h"
#include "../zip/platform/win32/file_identity.h"
#include "../zip/platform/win32/wide_text.h"
#include "extractor_state.h"
#include "../rules/messages.h"

namespace {

const DWORD kPathUnits = MAX_PATH + 256;

bool IsOwnFile(const wchar_t* path)
{
    wchar_t own[kPathUnits];
    DWORD length = GetModuleFileNameW(nullptr, own, kPathUnits);
    return length && length < kPathUnits && SameFile(path, own);
}

// True when path lies in folder (a full path, with or without its final backslash) or below it.
bool InFolder(const wchar_t* path, const wchar_t* folder)
{
    size_t length = wcslen(folder);
    if (length && folder[length - 1] == L'\\')
        --length;
    return wcslen(path) > length && path[length] == L'\\' &&
           CompareStringOrdinal(path, static_cast<int>(length), folder, static_cast<int>(length), TRUE) ==
               CSTR_EQUAL;
}

// A program name that the system finds in its own folders or on PATH, outside the destination
// (the current folder) and the stub's folder, which a search would otherwise take first.
bool FindSystemProgram(const wchar_t* name, wchar_t* path)
{
    static wchar_t folders[32768];
    UINT length = GetSystemDirectoryW(folders, MAX_PATH);
    if (!length || length >= MAX_PATH)
        return false;
    folders[length++] = L';';
    UINT windows = GetWindowsDirectoryW(folders + length, MAX_PATH);
    if (!windows || windows >= MAX_PATH)
        return false;
    length += windows;
    folders[length++] = L';';
    DWORD room = 32768 - length;
    DWORD variable = GetEnvironmentVariableW(L"PATH", folders + length, room);
    if (variable >= room)
        folders[length] = L'\0';
    DWORD found = SearchPathW(folders, name, L".exe", kPathUnits, path, nullptr);
    if (!found || found >= kPathUnits)
        return false;
    wchar_t destination[kPathUnits], own[kPathUnits];
    DWORD current = GetCurrentDirectoryW(kPathUnits, destination);
    DWORD module = GetModuleFileNameW(nullptr, own, kPathUnits);
    if (!current || current >= kPathUnits || !module || module >= kPathUnits)
        return false;
    *wcsrchr(own, L'\\') = L'\0';
    return !InFolder(path, destination) && !InFolder(path, own) && !IsOwnFile(path);
}

// The full path of what `name` (UTF-8) starts, in path: the extracted file, a program the system
// finds, or an address for the shell as it is; false when there is none.
bool ResolveProgram(const char* name, bool extracted, wchar_t* path)
{
    wchar_t wide[256];
    if (!Widen(name, wide, 256) || !wide[0])
        return false;
    if (extracted) {
        DWORD length = GetFullPathNameW(wide, kPathUnits, path, nullptr);
        return length && length < kPathUnits && !IsOwnFile(path);
    }
    if (wcsstr(wide, L"://")) {
        wcscpy(path, wide);  // the shell opens an address in the user's browser
        return true;
    }
    // A path names a file, and only an extracted one is started.
    return !wcspbrk(wide, L"\\/:") && FindSystemProgram(wide, path);
}

int NotStarted(const char* name, DWORD error)
{
    char message[Utf8Capacity(600)];
    if (error) {
        snprintf(message, sizeof message, Text(Message::kCannotStart), name, SystemErrorText(error).c_str());
    } else {
        snprintf(message, sizeof message, Text(Message::kNoSuchProgram), name);
    }
    ShowMessage(message);
    return kRunNotStarted;
}

// Hands path to the shell; with wait, waits for the process it gives and returns its exit code.
// kRunNotStarted when it cannot be started, after a message naming `name` unless that is null.
int Start(const char* name, const wchar_t* path, const wchar_t* parameters, bool wait)
{
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = (wait ? SEE_MASK_NOCLOSEPROCESS : 0) | SEE_MASK_FLAG_NO_UI;
    info.lpFile = path;
    info.lpParameters = parameters;
    info.nShow = SW_SHOWDEFAULT;
    if (!ShellExecuteExW(&info))
        return name ? NotStarted(name, GetLastError()) : kRunNotStarted;
    if (!info.hProcess)
        return 0;
    WaitForSingleObject(info.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hProcess);
    return static_cast<int>(code);
}

// RunBefore's program, waited for, with the parameters from its first '/'. One that names no
// program, or none to be found, is passed over, as is one that cannot start.
void RunBeforeAndWait(const char* program, bool extracted)
{
    const char* slash = strchr(extractor.Option(kRunBefore), '/');
    wchar_t path[kPathUnits];
    if (ResolveProgram(program, extracted, path))
        Start(nullptr, path, slash ? static_cast<const wchar_t*>(Wide<256>(slash)) : nullptr, true);
}

}  // namespace

int LaunchPrograms(bool wait, ProgramsInPlace inPlace)
{
    if (extractor.Option(kRunBefore)[0])
        RunBeforeAndWait(inPlace.runBeforeProgram, inPlace.runBefore);
    const char* run = extractor.Option(kRun);
    wchar_t path[kPathUnits];
    if (!ResolveProgram(run, inPlace.run, path))
        return NotStarted(run, 0);
    const char* parameters = extractor.Option(kRunParameters);
    int code =
        Start(run, path, parameters[0] ? static_cast<const wchar_t*>(Wide<256>(parameters)) : nullptr, wait);
    return wait || code == kRunNotStarted ? code : 0;
}
