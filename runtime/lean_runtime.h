// Included before everything else in the Windows build's C++ files (-include): keeps the
// stub clear of the parts of the C and C++ libraries that would double its size.
#pragma once

#include <bits/c++config.h>

// std::string's members are made where they are used (and dropped when unused) instead of being
// taken from the library's prebuilt copy, which brings in every member and wide strings besides.
#undef _GLIBCXX_EXTERN_TEMPLATE
#define _GLIBCXX_EXTERN_TEMPLATE -1

// The C runtime's own printf family (in msvcrt.dll) rather than MinGW's linked-in copy with its
// floating-point formatting, which libstdc++ turns on for C++; the stub formats %s and %d only.
#undef __USE_MINGW_ANSI_STDIO
#define __USE_MINGW_ANSI_STDIO 0
