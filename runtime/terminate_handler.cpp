// The C++ library's default terminate handler prints the exception's demangled type name and so
// links in the whole demangler; the stub has no console to print to, and ends at once instead.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler()
{
    std::abort();
}
}  // namespace __gnu_cxx
