#include "long_path.h"

#include <windows.h>

#include <wchar.h>

#include "../rules/entry_names.h"
#include "../zip/platform/win32/wide_text.h"

bool MakePathBase(const char* path, PathBase& base)
{
    wchar_t folder[MAX_PATH];
    if (!Widen(path, folder, MAX_PATH) || !folder[0])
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
    wchar_t* start = path + base.length;
    if (!Widen(name, start, size - base.length))
        return false;
    // \\?\ paths are taken as they are: a doubled separator would name an empty part and "." a
    // file of that name. The parts move forward over what is dropped.
    size_t length = wcslen(start);
    bool folder = length && (start[length - 1] == L'\\' || start[length - 1] == L'/');
    wchar_t* out = start;
    for (const wchar_t* part = NextNamePart(start, &length); part;
         part = NextNamePart(part + length, &length)) {
        if (out != start)
            *out++ = L'\\';
        wmemmove(out, part, length);
        out += length;
    }
    if (folder && out != start)
        *out++ = L'\\';
    *out = L'\0';
    return true;
}
