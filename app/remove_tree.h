// Removing the run's folder with what Run left in it, never anything outside it.
#pragma once

#include <wchar.h>

#include <cstddef>

constexpr size_t kTreePathSize = 32768;  // units: the longest \\?\ path

// Removes folder (a \\?\ path ending in a backslash, in a buffer of kTreePathSize units that it
// works in and gives back unchanged) and everything in it, as far as it can: what is still open
// stays, and so do its folders, but everything else in them goes. Its stack does not grow with
// the depth of the tree. A link is removed itself, never followed; under Wine, which follows a
// Unix symbolic link in every call, a link to a folder stays. A read-only file keeps its attribute
// when it has other names. stays (kTreePathSize units) gets what stays: a line break and a path
// without \\?\ for each entry that could not be removed, other than a folder that stays for what
// is in it, as many as fit; empty when everything went.
void RemoveTree(wchar_t* folder, wchar_t* stays);
