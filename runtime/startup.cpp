// The stub's entry point, in place of the C runtime's start-up code, which also prepares what this
// program never uses (main's arguments, pseudo-relocations, floating-point error reports,
// thread-local storage callbacks) and costs it some 7 KB.
#include <stdlib.h>
#include <windows.h>

extern "C" void __main();  // runs the static constructors
extern "C" void __set_app_type(int);

// The start-up code's atexit, which static destructors are registered with: the C runtime's
// exit table.
extern "C" int atexit(void (*function)())
{
    return _onexit(reinterpret_cast<_onexit_t>(function)) ? 0 : -1;
}

// The command line after the program's name, as wWinMain receives it. The name ends at the
// first blank outside double quotes.
static wchar_t* ArgumentsOf(wchar_t* line)
{
    bool quoted = false;
    while (*line && (quoted || *line > L' ')) {
        if (*line == L'"')
            quoted = !quoted;
        ++line;
    }
    while (*line && *line <= L' ')
        ++line;
    return line;
}

extern "C" void WinMainCRTStartup()
{
    __set_app_type(2);  // a GUI program: the C runtime reports its own failures in message boxes
    __main();
    STARTUPINFOW startup;
    GetStartupInfoW(&startup);
    int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT;
    exit(wWinMain(GetModuleHandleW(nullptr), nullptr, ArgumentsOf(GetCommandLineW()), show));
}
