// The stub's entry point, in place of the C runtime's start-up code, which also prepares what this
// program never uses (main's arguments, pseudo-relocations, floating-point error reports,
// thread-local storage callbacks) and costs it some 7 KB.
#include <stdlib.h>
#include <windows.h>

extern "C" void __set_app_type(int);

// The start-up code's atexit, which static destructors are registered with: the C runtime's
// exit table.
extern "C" int atexit(void (*function)())
{
    return _onexit(reinterpret_cast<_onexit_t>(function)) ? 0 : -1;
}

// The static constructors and destructors as the linker lists them, each list between a -1 and a
// null. The constructors run last to first, as GCC has them, the destructors at exit (in place of
// libmingw32's __main, 0.2 KB).
extern "C" void (*__CTOR_LIST__[])();
extern "C" void (*__DTOR_LIST__[])();

static void RunDestructors()
{
    for (auto* function = __DTOR_LIST__ + 1; *function; ++function)
        (*function)();
}

static void RunConstructors()
{
    auto* function = __CTOR_LIST__ + 1;
    while (*function)
        ++function;
    while (--function > __CTOR_LIST__)
        (*function)();
    atexit(RunDestructors);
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
    RunConstructors();
    STARTUPINFOW startup;
    GetStartupInfoW(&startup);
    int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT;
    exit(wWinMain(GetModuleHandleW(nullptr), nullptr, ArgumentsOf(GetCommandLineW()), show));
}
