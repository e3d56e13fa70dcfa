// The C++ library keeps the exceptions in flight per thread, in emulated thread-local storage
// on MinGW, which brings a TLS allocator along. Here each thread's record sits in one slot of the
// system's thread-local storage instead, made on the thread's first exception.
#include <cxxabi.h>
#include <stdlib.h>
#include <windows.h>

namespace {
// The layout the C++ library's exception handling reads (libsupc++'s __cxa_eh_globals).
struct ExceptionGlobals {
    void* caughtExceptions;
    unsigned int uncaughtExceptions;
};
// Allocated by the static constructors, before any second thread starts.
const DWORD slot = TlsAlloc();
ExceptionGlobals mainGlobals;  // when the slot or memory runs out; the stub then has one thread

ExceptionGlobals* Globals()
{
    DWORD error = GetLastError();  // TlsGetValue clears it, and a throw may be reporting it
    void* record = TlsGetValue(slot);
    if (!record) {
        record = calloc(1, sizeof(ExceptionGlobals));
        if (!record || !TlsSetValue(slot, record))
            record = &mainGlobals;
    }
    SetLastError(error);
    return static_cast<ExceptionGlobals*>(record);
}
}  // namespace

namespace __cxxabiv1 {
extern "C" __cxa_eh_globals* __cxa_get_globals() noexcept
{
    return reinterpret_cast<__cxa_eh_globals*>(Globals());
}
extern "C" __cxa_eh_globals* __cxa_get_globals_fast() noexcept
{
    return reinterpret_cast<__cxa_eh_globals*>(Globals());
}
}  // namespace __cxxabiv1
