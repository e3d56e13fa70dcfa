/*
 * Edits bounded 8-bit texts and makes folders from slash-separated paths. The folder functions cut
 * a path at a slash by writing NUL there, use the front part and go on behind it;
 * CreateAndEnterFolder does so in its own copy, CreateParentFolders in the caller's buffer, which
 * must therefore be writable. ShowMessage returns once the box is closed.
 */
#include "path_helpers.h"

#include <direct.h>
#include <string.h>
#include <windows.h>

void ShowMessage(const char* text)
{
    MessageBoxA(nullptr, text, "ZIP self-extractor", MB_OK);
}

void ReplaceChar(char* text, char from, char to)
{
    for (; *text; ++text)
        if (*text == from)
            *text = to;
}

bool FileExists(const char* path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

static bool IsBlank(char c)
{
    unsigned char byte = static_cast<unsigned char>(c);
    // NUL is no blank, which stops the forward scan at the end of an all-blank text.
    return byte >= 1 && byte <= 32;
}

void TrimBlanks(char* text)
{
    size_t start = 0;
    while (IsBlank(text[start]))
        ++start;
    if (start)
        memmove(text, text + start, strlen(text + start) + 1);
    size_t length = strlen(text);
    while (length && IsBlank(text[length - 1]))
        text[--length] = '\0';
}

bool CopyText(char* dst, const char* src, unsigned size)
{
    size_t length = strlen(src);
    if (length >= size)
        return false;
    memcpy(dst, src, length + 1);
    return true;
}

bool AppendText(char* dst, const char* src, unsigned size)
{
    size_t used = strlen(dst);
    // The first test keeps the subtraction from wrapping: with size 8 and 5 bytes used, 3 remain,
    // enough for 2 characters and the NUL.
    return used < size && CopyText(dst + used, src, size - static_cast<unsigned>(used));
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
    // One byte is held back for the slash added below.
    if (!CopyText(full, path, sizeof full - 1))
        return;
    size_t length = strlen(full);
    if (length && full[length - 1] != '/') {
        full[length++] = '/';
        full[length] = '\0';
    }
    strcpy(probe, full);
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

void CreateParentFolders(char* path)
{
    // For a/b/c.txt this makes a, then a/b; the last part has no slash after it and is left out.
    for (char* slash = strchr(path, '/'); slash; slash = strchr(slash + 1, '/')) {
        if (slash == path)
            return;
        *slash = '\0';
        _mkdir(path);
        *slash = '/';
    }
}
