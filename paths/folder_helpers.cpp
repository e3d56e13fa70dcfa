#include "folder_helpers.h"

#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include "text_helpers.h"
#include "../zip/platform/win32/wide_text.h"

// The folders the run made, by their full paths, the last one made first: a folder comes before
// the one it is in.
struct MadeFolder {
    MadeFolder* before;
    wchar_t path[1];
};
static MadeFolder* lastMade;

static bool MakeFolder(const wchar_t* path)
{
    if (!CreateDirectoryW(path, nullptr))
        return false;
    DWORD units = GetFullPathNameW(path, 0, nullptr, nullptr);
    auto* made = static_cast<MadeFolder*>(malloc(sizeof(MadeFolder) + units * sizeof(wchar_t)));
    if (made && GetFullPathNameW(path, units, made->path, nullptr) < units) {
        made->before = lastMade;
        lastMade = made;
    }
    return true;
}

void RemoveMadeFolders()
{
    // Out of the destination, which cannot go while it is the current folder.
    SetCurrentDirectoryW(L"\\");
    for (; lastMade; lastMade = lastMade->before)
        RemoveDirectoryW(lastMade->path);  // only an empty one goes
}

bool FileExists(const wchar_t* path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// Drops the last folder of a slash-terminated probe; an empty result means nothing is left to try.
static void DropLastFolder(char* probe)
{
    size_t length = strlen(probe);
    if (length)
        probe[--length] = '\0';
    char* lastSlash = strrchr(probe, '/');
    if (lastSlash)
        lastSlash[1] = '\0';
    else
        probe[0] = '\0';
}

static bool EnterFolder(const char* path)
{
    return SetCurrentDirectoryW(Wide<MAX_PATH>(path));
}

bool CreateAndEnterFolder(const char* path)
{
    char full[Utf8Capacity(MAX_PATH)];
    char probe[sizeof full];
    if (!CopyText(full, path, sizeof full - 1))
        return false;
    size_t length = strlen(full);
    if (length && full[length - 1] != '/') {
        full[length++] = '/';
        full[length] = '\0';
    }
    strcpy(probe, full);
    while (!EnterFolder(probe) && probe[0])
        DropLastFolder(probe);

    // The folders behind the probe, relative to it, outermost first; entered once all are made.
    // One that cannot be made (a file or a device of that name, an empty name) ends it, and the
    // folders made before it are taken back, innermost first.
    Wide<MAX_PATH> rest(full + strlen(probe));
    wchar_t* end = rest.text;  // behind the folders made
    for (wchar_t* slash; (slash = wcschr(end, L'/')) && slash > end; end = slash + 1) {
        *slash = L'\0';
        bool made = MakeFolder(rest);
        *slash = L'/';
        if (!made)
            break;
    }
    if (!*end && (!rest.text[0] || SetCurrentDirectoryW(rest)))
        return true;
    for (wchar_t* p = end; p-- > rest.text;) {
        if (*p == L'/') {
            *p = L'\0';
            RemoveDirectoryW(rest);
        }
    }
    return false;
}

bool TakesNewFiles()
{
    if (!CreateDirectoryW(kShortLivedFile, nullptr))
        return false;
    RemoveDirectoryW(kShortLivedFile);
    return true;
}

void CreateParentFolders(wchar_t* path, unsigned start)
{
    for (wchar_t* slash = wcschr(path + start, L'\\'); slash; slash = wcschr(slash + 1, L'\\')) {
        *slash = L'\0';
        MakeFolder(path);
        *slash = L'\\';
    }
}

void CreateNewParentFolders(wchar_t* path, unsigned start, FolderTrail& trail)
{
    unsigned known = start;
    for (unsigned i = start; i < trail.length && path[i] == trail.text[i]; ++i) {
        if (path[i] == L'\\')
            known = i + 1;
    }
    CreateParentFolders(path, known);
    const wchar_t* lastSlash = wcsrchr(path, L'\\');
    trail.length = lastSlash ? static_cast<unsigned>(lastSlash - path + 1) : 0;
    // No NUL is copied; length alone bounds the text.
    wmemcpy(trail.text, path, trail.length);
}
