// The C++ library raises its containers' errors through these; its own versions sit in one object
// together with every standard exception class, each holding a reference-counted string, and
// random_device. In the stub every one of these errors, and a failed new, means memory ran out:
// they are raised as the kit's "Not enough memory." condition, which the one handler reports.
#include <stdlib.h>

#include <new>

#include "../zip/base/zip_error.h"

[[noreturn]] static void OutOfMemory()
{
    throw ZipError(kZipNoMemory);
}

void* operator new(size_t size)
{
    if (void* block = malloc(size ? size : 1))
        return block;
    OutOfMemory();
}

void* operator new[](size_t size)
{
    return operator new(size);
}

namespace std {
void __throw_bad_alloc()
{
    OutOfMemory();
}
void __throw_bad_array_new_length()
{
    OutOfMemory();
}
void __throw_length_error(const char*)
{
    OutOfMemory();
}
void __throw_logic_error(const char*)
{
    OutOfMemory();
}
void __throw_out_of_range(const char*)
{
    OutOfMemory();
}
void __throw_out_of_range_fmt(const char*, ...)
{
    OutOfMemory();
}
}  // namespace std
