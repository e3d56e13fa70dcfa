// The binder of the delay-loaded imports (cmake/delay-import-lib): the first call of a function
// of user32, gdi32, shell32 or ole32 comes here, through the thunk dlltool wrote for it. It takes
// the place of MinGW's, which brings unloading and notification hooks the stub never uses, and
// loads the DLL from System32 only.
#include <windows.h>

#include <delayimp.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;

// The DLL loaded once, the function found by the name at the entry's place in the name table,
// the entry bound to it. A system DLL or function that is missing ends the program with the
// exception code Windows' own binder raises for it.
extern "C" FARPROC WINAPI __delayLoadHelper2(PCImgDelayDescr descriptor, FARPROC* entry)
{
    char* base = reinterpret_cast<char*>(&__ImageBase);
    auto* module = reinterpret_cast<HMODULE*>(base + descriptor->rvaHmod);
    if (!*module)
        *module = LoadLibraryExA(base + descriptor->rvaDLLName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!*module)
        RaiseException(0xC06D007E, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    auto* first = reinterpret_cast<FARPROC*>(base + descriptor->rvaIAT);
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->rvaINT);
    ULONGLONG name = names[entry - first].u1.AddressOfData;
    const char* which = IMAGE_SNAP_BY_ORDINAL(name)
                            ? reinterpret_cast<const char*>(IMAGE_ORDINAL(name))
                            : reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + name)->Name;
    FARPROC function = GetProcAddress(*module, which);
    if (!function)
        RaiseException(0xC06D007F, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    *entry = function;
    return function;
}
