// The command line of a test program past its own name.
#pragma once

#include <windows.h>

// GetCommandLineW() with the program name, quoted or not, and the blanks after it removed.
inline const wchar_t* ProgramArguments()
{
    const wchar_t* p = GetCommandLineW();
    if (*p == L'"') {
        for (++p; *p && *p != L'"'; ++p) {
        }
        if (*p)
            ++p;
    } else {
        while (*p && *p != L' ' && *p != L'\t')
            ++p;
    }
    while (*p == L' ' || *p == L'\t')
        ++p;
    return p;
}
