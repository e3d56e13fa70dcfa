// Paths for the wide calls in the \\?\ form, which may pass MAX_PATH: the destination joined
// with a relative name. The name rules have refused every name with a ".." part, a drive or a
// device before a name gets here, and JoinPath drops "." parts: \\?\ would resolve none of them.
#pragma once

#include <wchar.h>

// The destination as the start of \\?\ paths, made once.
struct PathBase {
    wchar_t text[300];    // "\\?\C:\dest\" or "\\?\UNC\server\share\dest\"
    unsigned length = 0;  // units, the trailing backslash included
};

// The full path `folder` (UTF-8) as base; false when it does not fit.
bool MakePathBase(const char* folder, PathBase& base);
// base followed by the UTF-8 name's parts (NextNamePart: "." ones dropped) between backslashes,
// and one after them when the name ends in a separator, in path of capacity size units; false
// when it does not fit.
bool JoinPath(const PathBase& base, const char* name, wchar_t* path, unsigned size);
