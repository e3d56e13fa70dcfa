// The C++ library keeps the exceptions in flight per thread, in emulated thread-local storage
// on MinGW, which brings a TLS allocator along. Only the stub's one thread throws: one record.
#include <cxxabi.h>

namespace {
// The layout the C++ library's exception handling reads (libsupc++'s __cxa_eh_globals).
struct ExceptionGlobals {
    void* caughtExceptions;
    unsigned int uncaughtExceptions;
};
ExceptionGlobals globals;
}  // namespace

namespace __cxxabiv1 {
extern "C" __cxa_eh_globals* __cxa_get_globals() noexcept
{
    return reinterpret_cast<__cxa_eh_globals*>(&globals);
}
extern "C" __cxa_eh_globals* __cxa_get_globals_fast() noexcept
{
    return reinterpret_cast<__cxa_eh_globals*>(&globals);
}
}  // namespace __cxxabiv1
