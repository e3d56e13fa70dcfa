#include "long_path.h"

#include <windows.h>

#include <wchar.h>

#include "../zip/win32/wide_text.h"

bool ReadCurrentFolder(PathBase& base)
{
    wchar_t folder[MAX_PATH];
    DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
    if (!length || length >= MAX_PATH)
        return false;
    // A share's folder, \\server\share\..., takes the UNC form.
    bool unc = folder[0] == L'\\' && folder[1] == L'\\';
    wcscpy(base.text, unc ? L"\\\\?\\UNC\\" : L"\\\\?\\");
    wcscat(base.text, unc ? folder + 2 : folder);
    base.length = static_cast<unsigned>(wcslen(base.text));
    if (base.text[base.length - 1] != L'\\') {
        base.text[base.length++] = L'\\';
        base.text[base.length] = L'\0';
    }
    return true;
}

bool JoinPath(const PathBase& base, const char* name, wchar_t* path, unsigned size)
{
    if (size <= base.length)
        return false;
    wmemcpy(path, base.text, base.length);
    if (!Widen(name, path + base.length, size - base.length))
        return false;
    // \\?\ paths are taken as they are: a doubled separator would name an empty component.
    wchar_t* out = path + base.length;
    for (const wchar_t* in = out; *in; ++in) {
        wchar_t c = *in == L'/' ? L'\\' : *in;
        if (c != L'\\' || (out[-1] != L'\\'))
            *out++ = c;
    }
    *out = L'\0';
    return true;
}
