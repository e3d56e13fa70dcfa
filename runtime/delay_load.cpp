// The binder of the delay-loaded imports (cmake/delay-import-lib): the first call of a function
// of user32, gdi32, shell32, ole32 or advapi32 (bcrypt in mksfx.exe) comes here, through the
// thunk written for it, which calls its DLL's stub, and that stub, with the return address in rax
// and the DLL's descriptor in r10, jumps to the one at the end. It loads the DLL from System32
// only.
#include <windows.h>

#include <cstring>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

// What cmake/delay-import-lib writes for each DLL, as RVAs: the DLL's name, its module handle
// (zero until loaded), its first entry in the import address table, its functions' names one
// after another in the order of their entries, and its first thunk, the thunks 8 bytes apart in
// that order too.
struct DelayImports {
    DWORD dllName, module, entries, names, thunks;
};

}  // namespace

// The DLL loaded once, the function found by the name at the place of the thunk that called
// (`from` is the return address of its call), its entry bound to it. A system DLL or function
// that is missing ends the program with the exception code Windows' own binder raises for it.
extern "C" __attribute__((used)) FARPROC SfxBindDelayImport(const DelayImports* imports, const char* from)
{
    char* base = reinterpret_cast<char*>(&__ImageBase);
    auto* module = reinterpret_cast<HMODULE*>(base + imports->module);
    if (!*module)
        *module = LoadLibraryExA(base + imports->dllName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!*module)
        RaiseException(0xC06D007E, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    ptrdiff_t place = (from - (base + imports->thunks)) / 8;
    const char* name = base + imports->names;
    for (ptrdiff_t n = place; n > 0; --n)
        name += strlen(name) + 1;
    FARPROC function = GetProcAddress(*module, name);
    if (!function)
        RaiseException(0xC06D007F, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    reinterpret_cast<FARPROC*>(base + imports->entries)[place] = function;
    return function;
}

// The caller's register arguments kept across the binding, then on to the function bound.
asm(R"(
	.section .text$SfxDelayLoadThunk,"xr"
	.globl SfxDelayLoadThunk
	.seh_proc SfxDelayLoadThunk
SfxDelayLoadThunk:
	subq $0x48, %rsp
	.seh_stackalloc 0x48
	.seh_endprologue
	movq %rcx, 0x40(%rsp)
	movq %rdx, 0x38(%rsp)
	movq %r8, 0x30(%rsp)
	movq %r9, 0x28(%rsp)
	movq %r10, %rcx
	movq %rax, %rdx
	call SfxBindDelayImport
	movq 0x28(%rsp), %r9
	movq 0x30(%rsp), %r8
	movq 0x38(%rsp), %rdx
	movq 0x40(%rsp), %rcx
	addq $0x48, %rsp
	jmp *%rax
	.seh_endproc
)");
