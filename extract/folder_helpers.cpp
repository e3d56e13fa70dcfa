/*
 * Tests, creates and enters folders through the 8-bit Windows and C runtime calls.
 * CreateAndEnterFolder shortens a copy of the path until a folder can be entered, then makes the
 * rest one folder at a time; CreateParentFolders works on a copy too and leaves the current folder
 * alone. The results of _mkdir are dropped, since the call also fails for a folder that already
 * exists.
 */
#include "folder_helpers.h"

#include <direct.h>
#include <string.h>
#include <windows.h>

#include "text_helpers.h"

bool FileExists(const char* path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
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

void CreateAndEnterFolder(const char* path)
{
    char full[260];
    char probe[260];
    if (!CopyText(full, path, sizeof full - 1))
        return;
    size_t length = strlen(full);
    if (length && full[length - 1] != '/') {
        full[length++] = '/';
        full[length] = '\0';
    }
    strcpy(probe, full);
    // For C:/a/b/c/ with only C:/a present, the probe ends as C:/a/ and the component below starts
    // at b/.
    while (!SetCurrentDirectoryA(probe) && probe[0])
        DropLastFolder(probe);

    // The folders behind the probe, outermost first, up to the first empty component.
    char* component = full + strlen(probe);
    while (*component && *component != '/') {
        char* slash = strchr(component, '/');
        *slash = '\0';
        _mkdir(component);
        SetCurrentDirectoryA(component);
        component = slash + 1;
    }
}

void CreateParentFolders(const char* path)
{
    char folders[2048];
    if (!CopyText(folders, path, sizeof folders))
        return;
    ReplaceChar(folders, '\\', '/');
    for (char* slash = strchr(folders, '/'); slash; slash = strchr(slash + 1, '/')) {
        if (slash == folders)
            return;
        *slash = '\0';
        _mkdir(folders);
        *slash = '/';
    }
}
